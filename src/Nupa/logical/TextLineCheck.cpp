// The consistency check of a text line. With the character-spacing switch it also colours the runs, so that an exported
// page shows where runs and lines end and which of them are at fault.
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <optional>

#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/diag/NodeCheck.h"
#include "Nupa/logical/LineInParagraph.h"
#include "Nupa/logical/NupaLPara.h"
#include "Nupa/physical/NupaPhysPage.h"

namespace {

// In parts of a run's pitch, and per mille.
constexpr int32_t kCondensedPitchDivisor = 4;
constexpr int32_t kExpandedPitchFactor = 2;
constexpr int32_t kMinScale = 700;
constexpr int32_t kMaxScale = 1300;

// Neighbouring lines get different shades.
struct Shades {
  uint32_t odd;
  uint32_t even;
};
constexpr uint32_t kAlternateRunColor = 0xFF;
constexpr uint32_t kAlternateLineColor = 0xFFFFA0;
constexpr Shades kBadSpacingShades{0xFFFF, 0xAFAF};
constexpr Shades kOverflowShades{0xFF, 0xAF};
constexpr Shades kSlippingWordShades{0xFF00FF, 0xAF00AF};

// Both counters run on from line to line and page to page, which makes the shades alternate. They
// are atomic, so checks on several threads can't tear a count, though the turns may then
// interleave.
std::atomic<uint32_t> g_checkedLines;
std::atomic<uint32_t> g_checkedRuns;

bool IsOddTurn(std::atomic<uint32_t>& counter) { return ++counter % 2 != 0; }

// The result is a reference into the page or the line, while the local Ref to the page ends here.
// The tree must therefore keep the page alive as long as the check uses the letters. Without a
// page above the line, its own letters serve even with the page setting.
const LetterArray& LettersToCheck(const NupaLTextLine& line, const NodeCheckSetting& setting) {
  const Ref<NupaPhysPage> page = setting.pageLetterRanges ? line.FindAncestor<NupaPhysPage>() : nullptr;
  return page ? page->m_letterArray : line.m_letters;
}

// Such a letter has no place on the page; its empty rectangle would read as position 0 and upset
// the order and edge tests. A tab isn't among them.
bool IsBlankWithoutBox(const _LS_LETTER& letter) {
  const char16_t code = letter.charCode;
  return letter.Rect() == tagRECT{} && (code == u'\n' || code == u'\r' || code == u' ');
}

// Where the recognised letters stand.
struct LetterSurvey {
  int32_t tabs = 0;
  int32_t summedLength = 0;
  std::optional<int32_t> startEdge;  // behind a drop capital; never known in reversed text
  int32_t endEdge = 0;
};

// Where the paragraph's format lets them stand.
struct TextSpace {
  float start = 0;
  float end = 0;
  int32_t tabOrigin = 0;
};

class LineCheck {
 public:
  LineCheck(NupaLTextLine& line, const NodeCheckSetting& setting, CheckList& findings)
      : m_line(line),
        m_setting(setting),
        m_findings(findings),
        m_place(line),
        m_flow(m_place.flow),
        m_letters(LettersToCheck(line, setting)),
        m_runs(NodesOf<NupaTextRun>(line.m_list)),
        m_oddLine(IsOddTurn(g_checkedLines)) {}

  // The first checks need only the line, its letters and its runs. From the completeness test on,
  // the paragraph, container and area are used without further tests, so nothing that needs them
  // may move above it. The space starts as the format gives it, is then narrowed by a drop capital
  // and the area's shape, and only then serves the fit and indent checks.
  void Run() {
    CheckLettersAndDirection();
    if (m_setting.lineRunCheck) CheckRunsCoverLine();
    for (const Ref<NupaTextRun>& run : m_runs) CheckRun(*run);
    const LetterSurvey survey = SurveyLetters();
    if (!m_place.IsComplete()) return;

    TextSpace space = SpaceByFormat();
    if (RoomIn(space) <= 0) Report("Empty space for text");
    CheckLeadingBlank();
    if (m_place.para->HasDropCap() && m_place.IsFirst()) CheckDropCapRun();
    // Only the start moves; tabOrigin stays, so the room beside the drop capital counts as part of
    // the line's position when CheckFit measures it.
    if (m_place.IsBesideDropCap(/*linesGoLeft=*/false)) space.start += static_cast<float>(m_place.DropCapRoom());
    NarrowToAreaShape(space);
    if (m_setting.charSpacingCheck) CheckFit(space);
    CheckTabsAndIndents(survey, space);
  }

 private:
  void Report(const char* message) { ReportCheckError(m_findings, message, &m_line); }
  float RoomIn(const TextSpace& space) const {
    // Reversed text starts at the larger coordinate, so the difference is turned round to stay
    // positive where there is room.
    return m_flow.reversed ? space.start - space.end : space.end - space.start;
  }

  void Shade(NupaTextRun& run, Shades shades) const {
    if (m_setting.charSpacingCheck) run.SetBackgroundColor(m_oddLine ? shades.odd : shades.even);
  }

  void ReportAndShadeLine(const char* message, Shades shades) {
    Report(message);
    for (const Ref<NupaTextRun>& run : m_runs) Shade(*run, shades);
  }

  void CheckLettersAndDirection() {
    if (m_setting.pageLetterRanges) {
      if (m_line.m_Range.high <= m_line.m_Range.low) Report("Empty Range");
    } else if (m_line.m_letters.empty()) {
      Report("No Letter in Textline");
    }
    const _LE_TEXTDIRECTION direction = m_line.m_lineDirection;
    if (direction == L_TD_NOSET || direction == L_TD_RIGHT_TO_LEFT || direction == L_TD_UPSIDE_DOWN ||
        direction == L_TD_UNKNOWN) {
      Report("Wrong Text Direction");
    }
  }

  void CheckRunsCoverLine() {
    // Holds the end of the run before. In a line of 9 letters, runs 0 to 5 and 5 to 9 pass; if the
    // second began at 4, it would be reported as overlapping.
    int32_t covered = std::max(m_line.m_Range.low, 0);
    for (const Ref<NupaTextRun>& run : m_runs) {
      if (run->m_Range.low < covered) Report("Overlapped TextRuns");
      covered = run->m_Range.high;
    }
    // With page ranges the last run must end where the line's range does, otherwise at the count
    // of the line's own letters. A line without runs is compared by its starting value.
    if (covered != (m_setting.pageLetterRanges ? m_line.m_Range.high : m_line.m_letters.Count())) {
      Report("TextRuns doesn't overlap line");
    }
  }

  void CheckRun(NupaTextRun& run) {
    // Comes before the range test, so that a run with a wrong range still takes its turn and its
    // colour.
    ColorAlternately(run);
    const auto [low, high] = run.m_Range;
    // Slice gets these bounds, so a wrong range has to end the check of this run here.
    if (low < 0 || high <= low || high > m_letters.Count()) {
      Report("Wrong Text Run Range");
      return;
    }
    const std::span<const _LS_LETTER> letters = m_letters.Slice(low, high);
    if (const int32_t pitch = PitchOf(letters); pitch != 0) {
      CheckSpacingAndScale(run, pitch);
    } else if (letters.size() != 1 || letters.front().charCode != u' ') {
      Report("Zero letter width");
    }
  }

  void ColorAlternately(NupaTextRun& run) const {
    // The turn is taken even when no colours are wanted, so the counter advances once for each
    // checked run.
    const bool oddRun = IsOddTurn(g_checkedRuns);
    if (!m_setting.charSpacingCheck) return;
    if (oddRun) {
      run.m_charFormat.set |= L_CF_FOREGROUNDCOLOR;
      run.m_charFormat.foregroundColor = kAlternateRunColor;
    }
    if (m_oddLine) run.SetBackgroundColor(kAlternateLineColor);
  }

  // The mean advance from the first letter that takes room to the last.
  int32_t PitchOf(std::span<const _LS_LETTER> letters) const {
    const auto takesRoom = [this](const _LS_LETTER& letter) { return m_flow.LengthOf(letter.Rect()) != 0; };
    const auto first = std::ranges::find_if(letters, takesRoom);
    // Without a letter that takes room there is nothing to divide by; 0 tells the caller so.
    if (first == letters.end()) return 0;
    const auto last = std::find_if(letters.rbegin(), letters.rend(), takesRoom);
    const int32_t length = m_flow.Along(last->Rect()).end - m_flow.Along(first->Rect()).start;
    // The base of the reverse iterator points one behind the last such letter, so the difference
    // counts both ends. Letters from 100 to 400 with three in the span give 300 / 3 = 100;
    // zero-width letters outside the two don't count. The length is negative in reversed text,
    // hence the absolute value.
    return std::abs(length) / static_cast<int32_t>(last.base() - first);
  }

  void CheckSpacingAndScale(NupaTextRun& run, int32_t pitch) {
    const NupaCharFormat& format = run.m_charFormat;
    // Scale is tested only along with character spacing: a format without that flag skips all
    // three limits.
    if (!format.Has(L_CF_CHARSPACING)) return;
    const auto report = [&](const char* message) {
      Report(message);
      Shade(run, kBadSpacingShades);
    };
    // At a pitch of 100, spacing from -25 to 200 passes, and -26 or 201 is reported. Scale passes
    // from 700 to 1300, both included.
    if (format.charSpacing < -(pitch / kCondensedPitchDivisor)) report("Condensed charspace is too small");
    if (format.charSpacing > kExpandedPitchFactor * pitch) report("Expanded charspace is too big");
    if (format.scale < kMinScale || format.scale > kMaxScale) report("Scale is too big or small");
  }

  LetterSurvey SurveyLetters() {
    const bool startsWithDropCap = m_place.IsComplete() && m_place.IsFirst() && m_place.para->FormatHasDropCap();
    // Letters of a drop capital, which stand before the indented text, must not set the start
    // edge. The count is asked for only when the place is complete, as the paragraph is needed for
    // it.
    const int32_t dropped = startsWithDropCap ? m_place.para->m_Format.dropCap.charNumber : 0;
    const auto [low, high] = m_line.m_Range;

    LetterSurvey survey;
    int32_t previous = 0;
    // Clamped at both ends, because a wrong range has at most been reported by now and must not
    // lead outside the letters.
    for (int32_t index = std::max(low, 0); index < std::min(high, m_letters.Count()); ++index) {
      const _LS_LETTER& letter = m_letters[index];
      if (IsBlankWithoutBox(letter)) continue;
      const LineExtent extent = m_flow.Along(letter.Rect());
      if (index > low && m_flow.Forward(extent.start - m_flow.Along(m_letters[previous].Rect()).start) < 0) {
        Report("Wrong letter order");
      }
      previous = index;

      if (letter.charCode == u'\t') ++survey.tabs;
      survey.summedLength += m_flow.LengthOf(letter.Rect());
      // Reversed text leaves startEdge empty, which later makes CheckTabsAndIndents return before
      // the indent tests.
      if (m_flow.reversed) continue;
      // A letter that starts at 0 doesn't count, or it would win the minimum over the real edge.
      if (index - low >= dropped && extent.start != 0) {
        survey.startEdge = std::min(survey.startEdge.value_or(extent.start), extent.start);
      }
      survey.endEdge = std::max(survey.endEdge, extent.end);
    }
    return survey;
  }

  TextSpace SpaceByFormat() {
    const NupaLPara& para = *m_place.para;
    if (m_place.IsFirst() && para.HasBullet() && para.m_Format.bullets.distance < 1) Report("No distance at bullet");

    const LineExtent edges = m_flow.Along(m_place.container->Box());
    const LineExtent insets = ContainerInsets(*m_place.container, m_flow);
    // In a forward line with a container from 1000 to 9000, insets of 100, a start indent of 300
    // and a right indent of 200, the origin is 1100, the start 1400 and the end 8700. Tab
    // positions count from the origin, without the indent.
    const int32_t origin = edges.start + insets.start;
    return {static_cast<float>(origin + m_place.StartIndent()),
            static_cast<float>(edges.end - insets.end - para.m_Format.rightIndent), origin};
  }

  void CheckLeadingBlank() {
    const Ref<NupaLTextLine> previous = m_place.Previous();
    // A blank is accepted at the start of the first line and behind a line with SoftNewLine.
    if (!previous || previous->SoftNewLine || m_letters.empty()) return;
    const char16_t first = m_letters.front().charCode;
    if (first == u' ' || first == u'\t') Report("Unnecessary space at begining of the line");
  }

  void CheckDropCapRun() {
    const Ref<NupaTextRun> run = FindFirstNode<NupaTextRun>(m_line);
    if (!run) {
      Report("Missing DropCap TextRun");
      return;
    }
    if (run->m_Range != _LS_COUNTRANGE{0, m_line.m_NumDropped}) Report("Wrong DropCap Range");
    const NupaCharFormat& format = run->m_charFormat;
    if (!format.Has(L_CF_SUBSUPERSCRIPT) || format.subSuperScript != L_SU_DROPCAP) {
      Report("Wrong DropCap TextRun");
    }
  }

  void NarrowToAreaShape(TextSpace& space) const {
    const std::vector<tagRECT>& rects = m_place.area->m_shape.rects;
    // The shape applies only to text that stands directly in the area; in another container, or
    // with a single rectangle, the box already tells the edges.
    if (m_place.container != m_place.area || rects.size() < 2) return;
    const int32_t baseLine = m_line.m_BaseLine;
    const auto band = std::ranges::find_if(
        rects, [=](const tagRECT& rect) { return rect.top <= baseLine && baseLine < rect.bottom; });
    if (band == rects.end()) return;

    const LineExtent own = m_flow.Along(*band);
    const LineExtent whole = m_flow.Along(m_place.area->Box());
    // An edge moves only where the rectangle lies inside the area's whole box, so a full-width
    // band leaves the format's edges as they are.
    if (m_flow.Forward(own.start - whole.start) > 0) space.start = static_cast<float>(own.start);
    if (m_flow.Forward(whole.end - own.end) > 0) space.end = static_cast<float>(own.end);
  }

  // Set anew in its fonts, the line must break where it did on the page.
  void CheckFit(const TextSpace& space) {
    // Tab stops count from tabOrigin, so measuring needs the distance from there: a start of 1500
    // with the origin at 1200 gives 300.
    const auto position = static_cast<int32_t>(space.start - static_cast<float>(space.tabOrigin));
    const LetterRangeMeasure own = m_line.MeasureLine(position);
    // Equality counts as too wide: a line that fills its room exactly is reported.
    if (static_cast<float>(own.width) >= RoomIn(space)) {
      ReportAndShadeLine("Text doesn't fit into area", kOverflowShades);
    }

    const Ref<NupaLTextLine> next = m_place.Next();
    // A line with SoftNewLine ends there however much room is left, so the next word says nothing
    // about it.
    if (!next || m_line.SoftNewLine) return;
    const LetterRangeMeasure word = next->MeasureFirstSegment(position);
    // The bearings between the two count as soon as a word follows: a line of 4000 with a trailing
    // bearing of 20 and a word of 500 with a leading one of 10 need 4530.
    const int32_t withWord = own.trailingBearing + own.width + word.leadingBearing + word.width;
    if (static_cast<float>(withWord) <= space.end - space.start) {
      ReportAndShadeLine("Next word slip to this line", kSlippingWordShades);
    }
  }

  void CheckTabsAndIndents(const LetterSurvey& survey, const TextSpace& space) {
    // A line without tabs passes whatever stops its paragraph has; otherwise the counts must agree
    // exactly.
    if (survey.tabs > 0 && survey.tabs != std::ssize(m_place.para->m_Format.Tabs())) {
      Report("Wrong number of tabulator position");
    }
    const int32_t letterLength = m_letters.empty() ? 0 : survey.summedLength / m_letters.Count();
    if (letterLength == 0 || !survey.startEdge) return;
    // The mean letter length is the tolerance on both sides. With 100 and a start of 1400, a first
    // letter at 1300 passes and one at 1299 is reported.
    if (static_cast<float>(*survey.startEdge + letterLength) < space.start) Report("Wrong Left indent");
    if (space.end < static_cast<float>(survey.endEdge - letterLength)) Report("Wrong Right indent");
  }

  NupaLTextLine& m_line;
  const NodeCheckSetting& m_setting;
  CheckList& m_findings;
  // Members are initialised in this order, and the flow is read from the place, so the place must
  // stay before it.
  const LineInParagraph m_place;
  const TextFlow m_flow;
  const LetterArray& m_letters;
  const std::vector<Ref<NupaTextRun>> m_runs;
  const bool m_oddLine;
};

}  // namespace

void NupaLTextLine::Check(NodeCheckSetting& setting, CheckList& findings) {
  // The base check runs whatever the setting says; a disabled one stops only the line's own part,
  // which then doesn't advance the line counter either.
  NupaNode::Check(setting, findings);
  if (setting.enabled) LineCheck(*this, setting, findings).Run();
}
