/*
 * Sets a paragraph's words against the limits of its lines and reports how many lines they take
 * and how wide the last one is. BuildLineLimits gives the limits, LineWords cuts the text into
 * words, and a Pen carries them along the limits. On the quick path BuildSegmentTable stores one
 * measurement per word, and CountFlowLines tries a spacing by arithmetic alone. MeasureFlow
 * instead writes the spacing into the runs and measures each word where the pen stands.
 */
#include "FontMapper/ParagraphFlow.h"

#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/logical/LineMeasurer.h"
#include "Nupa/logical/NupaLTextLine.h"

namespace {

using Lines = std::vector<Ref<NupaLTextLine>>;

constexpr int32_t kUnknownPosition = -1;

struct WordSegment {
  LineMeasurer* measurer;
  _LS_COUNTRANGE range;

  // Holds only for the word that reaches the end of its line's letters, and only when that line
  // ends in a soft new line.
  bool ForcesBreak() const { return measurer->Line().SoftNewLine && range.high >= measurer->Line().m_letters.Count(); }
  LetterRangeMeasure MeasureAt(int32_t position) const { return measurer->Measure(range, position); }
};

// The words of some lines in reading order. The words of a line share its measurer, so that each run's font is looked
// up once, not once for every word.
struct LineWords {
  explicit LineWords(const Lines& lines) {
    // The reserve is required: each segment keeps the address of a measurer, and a vector that
    // grew would move them and leave those addresses dangling.
    measurers.reserve(lines.size());
    for (const Ref<NupaLTextLine>& line : lines) {
      LineMeasurer& measurer = measurers.emplace_back(*line);
      for (auto range = line->FirstRotatableSegment(); range.low < range.high;
           range = line->NextRotatableSegment(range)) {
        segments.push_back({&measurer, range});
      }
    }
  }
  // The segments point into the measurers.
  LineWords(const LineWords&) = delete;
  LineWords& operator=(const LineWords&) = delete;

  std::vector<LineMeasurer> measurers;
  std::vector<WordSegment> segments;
};

TextFlow FlowOf(const NupaLPara& para) { return TextFlowOf(EffectiveDirection(para), para.m_orientation); }

int32_t FirstRectLeft(const NupaNode& node) {
  return node.m_shape.rects.empty() ? node.Box().left : node.m_shape.rects.front().left;
}

// Gives how far the text beside the capital stands in: with the capital at 1000 and the next run
// at 1600 it is 600. An unset `m_dropCapLine` is filled from the paragraph's first node on the
// way. The result is 0 unless the line opens with a drop cap of exactly `m_NumDropped` characters
// and another text run follows.
int32_t DropCapIndent(NupaLPara& para) {
  if (!para.m_dropCapLine && !para.m_list.empty()) para.m_dropCapLine = para.m_list.front().As<NupaLTextLine>();
  const Ref<NupaLTextLine>& line = para.m_dropCapLine;
  if (!line || line->m_list.empty()) return 0;
  const Ref<NupaTextRun> capital = line->m_list.front().As<NupaTextRun>();
  if (!capital || capital->m_charFormat.subSuperScript != L_SU_DROPCAP || capital->m_charNumber != line->m_NumDropped) {
    return 0;
  }
  const NupaNodePtr next = FindNextSiblingOfType(*line, *capital, NodeType::TextRun);
  return next ? FirstRectLeft(*next) - FirstRectLeft(*capital) : 0;
}

// The place where the next word goes. Lengths count in the direction of the text.
class Pen {
 public:
  // The limits must hold at least one line and must outlive the pen, which keeps a reference to
  // them.
  explicit Pen(const LineLimits& limits) : m_limits(limits), m_extent(limits.lines.front()) {}

  // The used length counts up in both directions, so on a reversed line that starts at 9000 the
  // pen stands at 8500 after 500 twips.
  int32_t Position() const { return m_extent.start + Directed(m_used); }
  int32_t Used() const { return m_used; }
  bool Fits(int32_t length) const { return m_used + length <= Directed(m_extent.end - m_extent.start); }
  int32_t LineCount() const { return m_used > 0 ? m_line + 1 : m_line; }

  void Advance(int32_t length) { m_used += length; }
  void NewLine() {
    if (static_cast<size_t>(++m_line) < m_limits.lines.size()) m_extent = m_limits.lines[m_line];
    m_used = 0;
  }
  // For a word that is longer than a line.
  void CountExtraLine() { ++m_line; }

 private:
  int32_t Directed(int32_t length) const { return m_limits.reversed ? -length : length; }

  const LineLimits& m_limits;
  LineExtent m_extent;
  int32_t m_line = 0;
  int32_t m_used = 0;
};

void SetSpacing(const NupaLPara& para, int32_t spacing) {
  for (const Ref<NupaTextRun>& run : CollectNodes<NupaTextRun>(para)) {
    run->m_charFormat.charSpacing = spacing;
    run->m_charFormat.set |= L_CF_CHARSPACING;
  }
}

void SetWords(const std::vector<WordSegment>& segments, const LineLimits& limits, int32_t tabOrigin, FlowMode mode,
              FlowMeasure& result) {
  Pen pen(limits);
  const auto measure = [&](const WordSegment& segment) {
    return segment.MeasureAt(limits.reversed ? tabOrigin - pen.Position() : pen.Position() - tabOrigin);
  };
  LetterRangeMeasure word;
  int32_t firstLead = 0, lastBearing = 0;
  bool mustBreak = false;
  for (const WordSegment& segment : segments) {
    word = measure(segment);
    // The blanks behind a word may run over the end of the line. With room for 5000 and 4200 used,
    // a word of 900 that includes 120 of blanks still fits, since 4200 + 780 is 4980.
    if (mustBreak || (mode == FlowMode::Wrap && !pen.Fits(word.width - word.breakWidth))) {
      pen.NewLine();
      // The pen has moved, and a tab's width depends on where it stands, so the first measurement
      // no longer holds.
      word = measure(segment);
      if (!limits.reversed && !pen.Fits(word.width - word.breakWidth)) pen.CountExtraLine();
    }
    pen.Advance(word.width);
    if (firstLead == 0) firstLead = word.leadingBearing;
    if (word.breakWidth == 0) lastBearing = word.trailingBearing;
    // The break waits for a next word, so a forced break behind the last word adds no line.
    mustBreak = !limits.reversed && segment.ForcesBreak();
  }
  result.lineCount = pen.LineCount();
  if (pen.Used() > 0) result.lastLineWidth = pen.Used() + (limits.reversed ? word.breakWidth : -word.breakWidth);
  result.outerBearings = firstLead + lastBearing;
}

}  // namespace

LineLimits BuildLineLimits(NupaLPara& para) {
  if (!para.m_Parent) return {};
  const TextFlow flow = FlowOf(para);
  const ParaExtent room = para.GetContainerExtent();
  const int32_t dropLines = para.HasDropCap() ? para.m_Format.dropCap.sizeInLine : 0;
  const int32_t dropIndent = para.HasDropCap() ? DropCapIndent(para) : 0;

  LineLimits limits{.reversed = flow.reversed};
  for (const Ref<NupaLTextLine>& line : NodesOf<NupaLTextLine>(para.m_list)) {
    LineExtent extent = line->GetContainerExtent();
    // `limits.lines` holds the lines already done, so a capital of 3 lines indents just the first
    // 3.
    if (std::ssize(limits.lines) < dropLines) extent.start += dropIndent;
    const int32_t start = limits.lines.empty() ? room.firstLineStart : room.start;
    // The line keeps what its own container and the paragraph's room have in common. Reversed
    // lines start at the high end, so min and max change places: 9000 to 1000 in a room of 8800 to
    // 1200 becomes 8800 to 1200.
    limits.lines.push_back(flow.reversed ? LineExtent{std::min(extent.start, start), std::max(extent.end, room.end)}
                                         : LineExtent{std::max(extent.start, start), std::min(extent.end, room.end)});
  }
  if (limits.lines.empty()) limits.lines.push_back(TextFlow{flow.horizontal}.Along(para.m_Parent->Box()));
  return limits;
}

void BuildSegmentTable(NupaLPara& para) {
  const LineWords words(NodesOf<NupaLTextLine>(para.m_list));
  para.m_segments.clear();
  para.m_segments.reserve(words.segments.size());
  for (const WordSegment& segment : words.segments) {
    const LetterRangeMeasure word = segment.MeasureAt(kUnknownPosition);
    para.m_segments.push_back({.width = word.width,
                               .lead = word.leadingBearing,
                               .bearing = word.trailingBearing,
                               .breakWidth = word.breakWidth,
                               .letterCount = segment.range.high - segment.range.low,
                               .forcedBreak = segment.ForcesBreak()});
  }
}

// Adds the spacing once for each letter instead of measuring again: a word of 600 with 5 letters
// takes 650 at a spacing of 10.
FlowResult CountFlowLines(std::span<const FlowSegment> segments, int32_t spacing, const LineLimits& limits) {
  if (segments.empty() || limits.lines.empty()) return {};
  const auto blanksOf = [&](const FlowSegment& word) { return word.breakWidth != 0 ? word.breakWidth + spacing : 0; };
  Pen pen(limits);
  int32_t firstLead = 0;
  bool mustBreak = false;
  for (const FlowSegment& word : segments) {
    const int32_t width = word.width + word.letterCount * spacing;
    if (mustBreak || !pen.Fits(limits.reversed ? width + blanksOf(word) : width)) {
      pen.NewLine();
      if (!limits.reversed && !pen.Fits(width)) pen.CountExtraLine();
      // Only the last line's width is reported, so the lead must come from a word on that line.
      firstLead = 0;
    }
    pen.Advance(width);
    if (firstLead == 0) firstLead = word.lead;
    mustBreak = word.forcedBreak;
  }

  if (pen.Used() <= 0) return {pen.LineCount(), 0};
  if (limits.reversed) return {pen.LineCount(), pen.Used()};
  const FlowSegment& last = segments.back();
  // Leaves out the lead, the spacing behind the last letter, and the last word's blanks or, if it
  // has none, its trailing bearing. With 5000 used, a lead of 20, a spacing of 10 and blanks of
  // 120, the line is 4850 wide.
  return {pen.LineCount(), pen.Used() - firstLead - spacing - (last.breakWidth != 0 ? last.breakWidth : last.bearing)};
}

FlowMeasure MeasureFlow(NupaLPara& para, int32_t spacing, FlowMode mode) {
  const LineLimits limits = BuildLineLimits(para);
  if (limits.lines.empty()) return {};
  FlowMeasure result;
  result.firstLineStart = limits.lines.front().start;

  Lines lines = NodesOf<NupaLTextLine>(para.m_list);
  if (mode == FlowMode::Fit && para.m_numLines >= 2 && !lines.empty()) {
    result.measuredLine = *std::ranges::max_element(lines, {}, [](const auto& line) { return Width(line->Box()); });
    lines = {result.measuredLine};
  }
  SetSpacing(para, spacing);
  // The spacing must be in the runs before the words are measured. The temporary LineWords lives
  // until SetWords returns, which keeps the measurers behind the segments alive.
  SetWords(LineWords(lines).segments, limits, FlowOf(para).Along(para.m_Parent->Box()).start, mode, result);
  SetSpacing(para, 0);
  return result;
}
