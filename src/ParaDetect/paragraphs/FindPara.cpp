#include "ParaDetect/paragraphs/FindPara.h"

#include "Nupa/base/NodeTree.h"
#include "Nupa/geometry/IntStatistics.h"
#include "ParaDetect/StoredPage.h"
#include "ParaDetect/TextTree.h"
#include "ParaDetect/lines/LineGeometry.h"
#include "ParaDetect/lines/LineLetters.h"
#include "ParaDetect/paragraphs/LineStatistics.h"
#include "ParaDetect/paragraphs/ParaLines.h"

namespace {

constexpr int32_t kShortWordLetters = 4;
constexpr int32_t kLinesForStatistics = 3;

// Twips.
constexpr int32_t kMinAsianEndRoom = 222;
constexpr int32_t kMinComparedWidth = 666;
constexpr int32_t kMaxWidthGain = 444;
constexpr int32_t kMaxDistanceDeviation = 30;
constexpr int32_t kMaxHeightDeviation = 75;
constexpr int32_t kMaxSteadyLeftSpread = 74;
constexpr int32_t kMaxLeftDeviation = 100;

constexpr float kMaxDistanceInCells = 3.0f;
constexpr float kMaxIndentShare = 0.4f;
constexpr float kMinAlphaShare = 0.1f;
// In mean letter widths.
constexpr int32_t kMinCentredRoom = 5;
constexpr double kMaxCentredSkew = 1.5;

bool HasEvenRooms(const NupaLTextLine& line) {
  return kMaxCentredSkew * line.m_AveChar > std::abs(line.m_leftSpace - line.m_rightSpace);
}

// The signs that a line does not continue a paragraph that has lines.
struct BreakSigns {
  // At the line's width, one of the paragraph's own line breaks would not have been needed.
  bool IsWiderThanParagraph() const {
    if (para.lineNumber < 2 || line.Box().right <= para.Box().right) return false;
    const TextLines lines = LinesOf(para);
    for (size_t index = 1; index < lines.size(); ++index) {
      const NupaLTextLine& wrapped = *lines[index];
      const int32_t room = line.Box().right - lines[index - 1]->Box().right - last.m_MinSpace;
      if (wrapped.FirstWord >= room) continue;
      if (wrapped.m_firstWordLetters > kShortWordLetters || 2 * wrapped.FirstWord < room) return true;
    }
    return false;
  }

  bool FollowsEndOfAsianText() const {
    const Ref<NupaLArea> area = para.m_Parent.As<NupaLArea>();
    if (!area || !HasEastAsianText(*area)) return false;
    if (CenterX(line.Box()) > last.Box().right) return true;
    return last.m_rightSpace > std::max(2 * last.m_AveChar, kMinAsianEndRoom) &&
           EndsWithStop(last, kIdeographicFullStop);
  }

  // Its first word would have fitted on the last line, and is no short word in the middle of a sentence.
  bool FollowsEarlyEnd() const {
    if (line.FirstWord >= line.Box().right - last.Box().right - last.m_MinSpace) return false;
    const bool opensSentence = !line.m_letters.empty() && !StartsInLowerCase(line);
    return opensSentence || line.m_firstWordLetters > kShortWordLetters || EndsWithFullStop(last);
  }

  bool IsMuchLonger() const {
    const int32_t lastWidth = Width(last.Box());
    const int32_t width = Width(line.Box());
    if (width > 2 * std::max(lastWidth, kMinComparedWidth)) return true;
    return std::max(last.m_leftSpace, last.m_rightSpace) > lastWidth && width > lastWidth + kMaxWidthGain;
  }

  bool HasOtherSpacing() const {
    const int32_t distance = line.m_BaseLine - last.m_BaseLine;
    if (static_cast<float>(distance) > kMaxDistanceInCells * static_cast<float>(line.m_CellHeight)) return true;
    return para.lineNumber >= kLinesForStatistics &&
           std::abs(std::abs(distance) - VectorMean(measures.distances)) > kMaxDistanceDeviation;
  }

  bool LiesLeftOfParagraph() const {
    if (line.Box().right >= para.Box().left) return false;
    return para.lineNumber >= 2 || para.Box().left - line.Box().left > Width(para.Box()) / 4;
  }

  bool HasOtherSize() const {
    return std::abs(VectorMean(measures.cellHeights) - line.m_CellHeight) > kMaxHeightDeviation;
  }

  bool IsOutOfPlace() const {
    const tagRECT& box = para.Box();
    const float latestStart = static_cast<float>(box.left) + kMaxIndentShare * static_cast<float>(Width(box));
    return box.left > CenterX(line.Box()) || static_cast<float>(line.Box().left) > latestStart;
  }

  bool IsFirstCentredLine() const {
    const bool standsFree = std::min(line.m_leftSpace, line.m_rightSpace) > kMinCentredRoom * line.m_AveChar;
    return standsFree && HasEvenRooms(line) && !HasEvenRooms(last);
  }

  bool IsMostlySigns() const {
    return line.m_letterCount > 0 &&
           static_cast<float>(line.m_alphaCount) / static_cast<float>(line.m_letterCount) < kMinAlphaShare;
  }

  bool LeavesSteadyLeftEdge() const {
    if (para.lineNumber < kLinesForStatistics || para.m_hasDropped) return false;
    const std::vector<int32_t>& lefts = measures.leftSpaces;
    return VectorStdDevRange(lefts, 1, lefts.size()) <= kMaxSteadyLeftSpread &&
           std::abs(line.m_leftSpace - VectorMeanRange(lefts, 1, lefts.size())) > kMaxLeftDeviation;
  }

  const NupaLPara& para;
  const NupaLTextLine& last;
  const NupaLTextLine& line;
  const ParaLineMeasures& measures;
};

bool IsLineByLineArea(const Ref<NupaLArea>& area) {
  return area && (area->m_areaType == LAT_LineNumbers || IsFilledArea(*area));
}

// Also notes in the paragraph when the line has to be its last.
bool Continues(NupaLPara& para, NupaLTextLine& line, const ParaLineMeasures& measures) {
  if (para.lineNumber == 0 || !para.m_lastLine) return true;
  if (IsLineByLineArea(line.FindAncestor<NupaLArea>())) return false;
  if (std::exchange(line.MustCut, false) || para.m_breakAfter) return false;
  // A stored page formatted again keeps the paragraphs it showed.
  if (StoredPage::BeginsParagraph(line)) return false;
  if (line.KWN || line.KWP) return true;

  const BreakSigns signs{para, *para.m_lastLine, line, measures};
  if (signs.IsWiderThanParagraph() || signs.FollowsEndOfAsianText() || signs.FollowsEarlyEnd() ||
      signs.IsMuchLonger() || signs.HasOtherSpacing() || signs.LiesLeftOfParagraph() || signs.HasOtherSize()) {
    return false;
  }
  if (line.Box().right < CenterX(para.Box())) {
    para.m_breakAfter = true;
    return true;
  }
  if (signs.IsOutOfPlace() || signs.IsFirstCentredLine() || signs.IsMostlySigns()) return false;
  if (line.MustCutAfter) {
    para.m_breakAfter = true;
  } else if (signs.LeavesSteadyLeftEdge()) {
    return false;
  }
  return para.m_Format.Tabs().empty() || line.m_tabs.empty();
}

void AppendLine(NupaLPara& para, NupaLTextLine& line, ParaLineMeasures& measures) {
  AppendChildNode(para, &line);
  ++para.lineNumber;
  para.m_hasText |= !line.m_letters.empty();
  para.m_hasDropped |= line.m_NumDropped != 0;
  GrowByLine(para, line);

  measures.leftSpaces.push_back(line.m_leftSpace);
  measures.cellHeights.push_back(line.m_CellHeight);
  if (para.lineNumber > 1 && para.m_lastLine) {
    measures.distances.push_back(line.m_BaseLine - para.m_lastLine->m_BaseLine);
  }
  if (!para.m_firstLine) para.m_firstLine = &line;
  para.m_lastLine = &line;
  if (!line.m_tabs.empty()) para.m_Format.SetTabs(line.m_tabs);
}

void FindParasInArea(NupaLArea& area) {
  Ref<NupaLPara> para;
  ParaLineMeasures measures;
  for (const NupaNodePtr& child : NodesOf(area.m_list)) {
    NupaLTextLine* line = child->As<NupaLTextLine>();
    if (!line) {
      para.reset();
    } else if (!para || !TryAppendLine(*para, *line, measures)) {
      para = MakeNode<NupaLPara>();
      InsertChildNodeBeforeSibling(area, child, para);
      measures = {};
      AppendLine(*para, *line, measures);
    }
  }
}

// A stored page formatted again keeps the paragraphs it showed: a line that goes on in the stored paragraph of the
// line before it stays in the paragraph of that line, whatever the cut and break rules made of the two. Formatted
// again, the page's areas may have other edges than those the run that stored it measured, and any rule may then cut
// there. The paragraph that takes the line in is aligned anew, as the stored paragraph's letters now are its; a list
// item keeps its own paragraph and alignment. Under any page settings, a line whose first word goes on from the hyphen
// that ends the line before stays behind it: the paragraph's end would part the word.
void KeepStoredParagraphsWhole(NupaLArea& area) {
  if (IsLineByLineArea(&area)) return;
  Ref<NupaLPara> previous;
  for (const NupaNodePtr& child : NodesOf(area.m_list)) {
    const Ref<NupaLPara> para = child.As<NupaLPara>();
    const TextLines lines = para ? LinesOf(*para) : TextLines();
    const TextLines before = previous ? LinesOf(*previous) : TextLines();
    const bool goesOn = !lines.empty() && !before.empty() &&
                        (StoredPage::GoesOn(*lines.front(), *before.back()) ||
                         (StoredPage::ContinuesWord(*lines.front()) && EndsInSoftHyphen(before.back()->m_letters))) &&
                        !para->m_Format.Has(L_PF_BULLETS);
    if (!goesOn) {
      previous = para;
      continue;
    }
    if (!previous->m_firstLine) previous->m_firstLine = before.front();
    if (!previous->m_Format.Has(L_PF_BULLETS)) {
      previous->m_Format.alignment = L_ALIGN_NOSET;
      previous->m_Format.set &= ~L_PF_ALIGNMENT;
    }
    ParaLineMeasures measures;
    for (const Ref<NupaLTextLine>& line : lines) AppendLine(*previous, *line, measures);
    if (para->m_list.empty()) {
      UnlinkNode(para);
      para->ReleaseReferences();
    }
  }
}

void DissolvePieces(NupaLArea& area) {
  bool afterLines = false;
  for (const Ref<NupaLArea>& piece : AreasIn(area.m_secondList)) {
    const TextLines lines = LinesOf(*piece);
    if (lines.empty()) continue;
    if (std::exchange(afterLines, true) && !lines.front()->KWP) lines.front()->MustCut = true;
    for (const Ref<NupaLTextLine>& line : lines) CalcRightVirtual(*line, kFineGrid);
    if (piece->m_list.back() == lines.back()) lines.back()->MustCutAfter = true;
  }
  area.m_secondList.clear();
}

}  // namespace

void GetBackTheLines(const NodeList& areas) {
  for (const Ref<NupaLArea>& area : AreasIn(areas)) {
    DissolvePieces(*area);
    CalcLineDistances(*area);
  }
}

void FindPara(const NodeList& areas) {
  for (const Ref<NupaLArea>& area : AreasIn(areas)) {
    FindParasInArea(*area);
    KeepStoredParagraphsWhole(*area);
  }
}

bool TryAppendLine(NupaLPara& para, NupaLTextLine& line, ParaLineMeasures& measures) {
  if (!Continues(para, line, measures)) return false;
  AppendLine(para, line, measures);
  return true;
}
