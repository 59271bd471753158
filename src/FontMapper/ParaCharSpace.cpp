/*
 * Finds one letter spacing for a whole paragraph, so that its text in the chosen fonts keeps the
 * lines and widths that it had. CalcCharSpaceInPara gathers the lines and runs, and ParaSpacer
 * works out the spacing: by arithmetic for a single line, by a search over simulated line breaks
 * for several. When the result is too tight, the runs are narrowed once and the spacing is worked
 * out again before it goes into every run.
 */
#include "FontMapper/ParaCharSpace.h"

#include "FontMapper/FontMapperData.h"
#include "FontMapper/SpacingSearch.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/geometry/Units.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "Nupa/physical/NupaPFont.h"

namespace {

// Twips.
constexpr int32_t kMaxSlack = 99;
constexpr int32_t kNearlyFullWithin = 132;
constexpr int32_t kMinTolerance = 66;
constexpr int32_t kAsianLastLineReserve = 333;

constexpr int32_t kWidthsPerSlack = 10;
constexpr int32_t kWidthsPerTolerance = 5;
constexpr double kNonWesternSlackFactor = 2.25;
constexpr int32_t kMinVisibleLetters = 2;
// Font units for each twip of squeezing that a stretched run may need before it is unstretched instead.
constexpr int32_t kSizePerSqueeze = 60;

// Per mille.
constexpr int32_t kNarrowingStep = 50;
constexpr int32_t kNarrowestScale = 600;

constexpr int32_t FourFifths(int32_t length) { return length * 4 / 5; }

// The debug drawing shows twentieths; the odd one marks a bound that is not the line's own edge.
constexpr int32_t MarkedBound(int32_t bound) { return (bound * kTwipsPerPoint) | 1; }

bool HasNonWesternFont(const NupaNodePtr& node) {
  const Ref<NupaTextRun> run = node.As<NupaTextRun>();
  const Ref<NupaLFont> font = run ? run->m_font.As<NupaLFont>() : nullptr;
  return font && font->m_pFont && IsNonWesternLanguage(font->m_pFont->m_pFont.language);
}

class ParaSpacer {
 public:
  // There must be at least one line. `m_axis` reads the first element of `m_lines`, so `m_lines`
  // has to stay declared before it.
  ParaSpacer(NupaLPara& para, std::vector<Ref<NupaLTextLine>> lines, LineExtent room)
      : m_para(para),
        m_lines(std::move(lines)),
        m_area(para.FindAncestor<NupaLArea>()),
        m_axis{m_lines.front()->Flow().horizontal},
        m_room(room) {}

  // May run twice for a paragraph; the second result replaces the first. `m_csCount` gets the
  // measured width for a single line, but the last try of the search for several.
  int32_t FindSpacing() { return m_para.m_csSpacing = m_lines.size() == 1 ? FitSingleLine() : FitSeveralLines(); }

 private:
  bool HasTabs() const { return !m_para.m_Format.Tabs().empty(); }
  bool HasBulletTabs() const { return HasTabs() && m_para.m_Format.bullets.type != L_BULT_NONE; }
  bool HasAlignedTabs() const {
    return std::ranges::any_of(m_para.m_Format.Tabs(),
                               [](const _LS_TAB& tab) { return tab.alignment != L_ALIGN_LEFT; });
  }
  bool InNonWesternArea() const { return m_area && IsNonWesternLanguage(m_area->m_language); }

  // The part of the box between `start` and the end of the room: a box from 100 to 900 with start
  // 200 and room end 800 gives 600. Negative when they do not overlap.
  int32_t LengthWithin(const tagRECT& box, int32_t start) const {
    const LineExtent extent = m_axis.Along(box);
    return std::min(extent.end, m_room.end) - std::max(extent.start, start);
  }

  tagRECT AreaRectAt(const NupaLTextLine& line) const {
    if (!m_area) return {};
    const int32_t middle = CenterY(line.Box());
    for (const tagRECT& rect : m_area->m_shape.rects) {
      // Half open, so a line centred on the border of two rectangles belongs to the lower one.
      if (rect.top <= middle && middle < rect.bottom) return rect;
    }
    return {};
  }

  int32_t FitSingleLine() {
    const NupaLTextLine& line = *m_lines.front();
    const FlowMeasure flow = MeasureFlow(m_para, 0, FlowMode::Fit);
    m_para.m_csCount = flow.lastLineWidth;
    if (flow.lineCount != 1) return 0;

    const int32_t start = m_axis.horizontal ? flow.firstLineStart : m_room.start;
    const LineExtent ink = m_axis.Along(line.Box());
    // With equal edges at 100, the start becomes 2001 and the end 2000: the marked bound wins a
    // tie at the start, the line's own edge at the end.
    m_para.m_csLow = std::max(ink.start * kTwipsPerPoint, MarkedBound(start));
    m_para.m_csHigh = std::min(ink.end * kTwipsPerPoint, MarkedBound(m_room.end));
    // The second test also keeps SpacingToFill from dividing by zero.
    if (line.m_letterCount < kMinVisibleLetters || line.m_letters.empty()) return 0;

    const int32_t spacing =
        SpacingToFill(line, flow, LengthWithin(line.Box(), start), LengthWithin(AreaRectAt(line), start));
    // With such tabs the line may be tightened but not widened.
    return HasAlignedTabs() || HasBulletTabs() ? std::min(spacing, 0) : spacing;
  }

  // The line should get the width that it had, and keep some slack in its area so that it is never wrapped.
  int32_t SpacingToFill(const NupaLTextLine& line, const FlowMeasure& flow, int32_t width, int32_t areaWidth) const {
    const int32_t letters = line.m_letters.Count();
    const int32_t slack = std::min(width / kWidthsPerSlack, kMaxSlack);
    // The extra twip per letter makes up for the division, which truncates toward zero. With area
    // 3000, slack 99, 50 letters, text 3100 and no bearings, -249 / 50 gives -4 and the text
    // shrinks to 2900, within 2901. Without that twip it would be -3 and 2950, which eats into the
    // slack.
    const int32_t withinArea = (areaWidth - slack - letters - flow.lastLineWidth - flow.outerBearings) / letters;
    if (m_para.m_Parent.Is(NodeType::Cell)) return areaWidth > flow.lastLineWidth ? 0 : withinArea;

    int32_t spacing = (width - flow.lastLineWidth) / letters;
    if (InNonWesternArea() &&
        (line.m_list.size() > 1 || (!line.m_list.empty() && HasNonWesternFont(line.m_list.front())))) {
      const double margin = slack * kNonWesternSlackFactor;
      // The margin may take at most a fifth of the area. An area of 3000 with slack 99 leaves
      // 2777; one of 500 with slack 48 would leave 392, so 400 is used.
      const auto usable = static_cast<int32_t>(std::max<double>(FourFifths(areaWidth), areaWidth - margin));
      if (width + margin > areaWidth) spacing = (usable - flow.lastLineWidth - flow.outerBearings) / letters;
      spacing = UnstretchRatherThanSqueeze(line, flow, usable, spacing);
    } else if (m_area && width + slack + letters / 2 > areaWidth) {
      spacing = withinArea;
    }
    // Text of 2800 in a width of 2900 is not widened, as it is above 2768. Tightening is
    // unaffected.
    return spacing > 0 && flow.lastLineWidth > width - kNearlyFullWithin ? 0 : spacing;
  }

  static int32_t UnstretchRatherThanSqueeze(const NupaLTextLine& line, const FlowMeasure& flow, int32_t usable,
                                            int32_t spacing) {
    const std::vector<Ref<NupaTextRun>> runs = NodesOf<NupaTextRun>(line.m_list);
    if (runs.empty()) return spacing;
    // A copy, because the loop below resets this run's scale and the old one is still needed to
    // convert the width.
    const NupaCharFormat format = runs.front()->m_charFormat;
    // For size 1200 the limit is 20 twips: a stretched line stays stretched until it needs more
    // squeezing than that per letter.
    if (format.scale <= FontChoice::kUnscaled || spacing >= -(format.fontSize / kSizePerSqueeze)) return spacing;
    for (const Ref<NupaTextRun>& run : runs) run->m_charFormat.scale = FontChoice::kUnscaled;
    const int32_t unstretched = flow.lastLineWidth * FontChoice::kUnscaled / format.scale;
    return (usable - unstretched - flow.outerBearings) / line.m_letters.Count();
  }

  int32_t LastLineTarget() const {
    const Ref<NupaLTextLine>& last = m_para.m_lastLine;
    if (!last) return Width(m_para.Box());
    const int32_t width = m_axis.LengthOf(last->Box());
    if (!m_area || !kernel_language::IsAsian(m_area->m_language)) return width;
    const int32_t room = LengthWithin(AreaRectAt(*last), m_room.start);
    // The fixed reserve decides in narrow rooms and the four fifths in wide ones: a room of 1000
    // allows 667, one of 3000 allows 2400.
    return std::min({width, room - kAsianLastLineReserve, FourFifths(room)});
  }

  int32_t FitSeveralLines() {
    const SpacingGoal goal{.lineCount = static_cast<int32_t>(m_lines.size()),
                           .lastLineWidth = LastLineTarget(),
                           .tolerance = std::max(Width(m_para.Box()) / kWidthsPerTolerance, kMinTolerance),
                           .nonWestern = InNonWesternArea(),
                           .hasBulletTabs = HasBulletTabs(),
                           .hasAlignedTabs = HasAlignedTabs()};
    LineLimits limits;
    // Without tabs, the limits and segments are built once and each try only counts lines; with
    // tabs, each try measures the whole flow. Building them on every call matters, since narrowing
    // changes the widths between calls.
    if (!HasTabs()) {
      limits = BuildLineLimits(m_para);
      BuildSegmentTable(m_para);
    }
    const FoundSpacing found = SearchSpacing(goal, [&](int32_t spacing) -> FlowResult {
      if (HasTabs()) return MeasureFlow(m_para, spacing, FlowMode::Wrap);
      return CountFlowLines(m_para.m_segments, spacing, limits);
    });
    m_para.m_csLow = found.low;
    m_para.m_csHigh = found.high;
    m_para.m_csCount = found.lastTry;
    return found.spacing;
  }

  NupaLPara& m_para;
  std::vector<Ref<NupaLTextLine>> m_lines;
  Ref<NupaLArea> m_area;
  TextFlow m_axis;  // never reversed
  LineExtent m_room;
};

}  // namespace

void CalcCharSpaceInPara(NupaLPara& para, LineExtent room) {
  std::vector<Ref<NupaLTextLine>> lines = CollectNodes<NupaLTextLine>(para);
  if (lines.empty()) return;
  std::vector<Ref<NupaTextRun>> runs;
  for (const Ref<NupaLTextLine>& line : lines)
    std::ranges::copy(NodesOf<NupaTextRun>(line->m_list), std::back_inserter(runs));

  ParaSpacer spacer(para, std::move(lines), room);
  int32_t spacing = spacer.FindSpacing();
  // For 12-point text this means tighter than -12 twips. Narrowing happens only once, and the
  // second spacing is taken whatever it is.
  if (spacing < -(para.mostFontSize / kFontUnitsPerPoint)) {
    for (const Ref<NupaTextRun>& run : runs) {
      run->m_charFormat.set |= L_CF_SCALE;
      run->m_charFormat.scale = std::max(run->m_charFormat.scale - kNarrowingStep, kNarrowestScale);
    }
    spacing = spacer.FindSpacing();
  }
  for (const Ref<NupaTextRun>& run : runs) run->m_charSpace = spacing;
}
