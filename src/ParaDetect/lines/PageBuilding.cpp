/*
 * Changes the lines and paragraphs of a page from measurements of their boxes, baselines and tab
 * stops. Its functions do not call one another, and each works directly on the nodes that it is
 * given. Each one that judges by distance compares with a tolerance and leaves the nodes as they
 * are when the measurements do not agree well enough.
 */
#include "ParaDetect/lines/PageBuilding.h"

#include "Nupa/base/NodeTree.h"
#include "Nupa/geometry/IntStatistics.h"
#include "Nupa/physical/NupaPZone.h"
#include "ParaDetect/TextTree.h"
#include "ParaDetect/paragraphs/LineStatistics.h"

namespace {

// Twips.
constexpr int32_t kRightEdgeTolerance = 74;
constexpr int32_t kRightEdgeBucket = 10;
constexpr int32_t kPlaceholderWidth = 100;

constexpr int32_t kMaxMissingLines = 2;
constexpr int32_t kPitchToleranceDivisor = 8;
constexpr size_t kMaxChildrenWithRightTab = 2;

// With a pitch of 240 the tolerance is 30: a distance of 485 is near 480 and gives one missing
// line, 240 gives none. A pitch of zero or less gives none either, as no difference lies below
// such a tolerance.
int32_t CountMissingLines(int32_t distance, int32_t pitch) {
  for (int32_t missing = 1; missing <= kMaxMissingLines; ++missing) {
    if (std::abs((missing + 1) * pitch - distance) < pitch / kPitchToleranceDivisor) return missing;
  }
  return 0;
}

// The empty line takes its height, baseline and cell height from the line below, moved up by whole
// pitches. Its width grows with the distance: 100 twips one line up, 200 two lines up.
Ref<NupaLTextLine> MakePlaceholder(const NupaLTextLine& below, int32_t left, int32_t linesUp, int32_t pitch) {
  const int32_t rise = linesUp * pitch;
  const Ref<NupaLTextLine> line = MakeNode<NupaLTextLine>();
  line->m_shape =
      NupaShape(tagRECT{left, below.Box().top - rise, left + kPlaceholderWidth * linesUp, below.Box().bottom - rise});
  line->m_BaseLine = below.m_BaseLine - rise;
  line->m_CellHeight = below.m_CellHeight;
  line->MustCut = true;
  return line;
}

void InsertMissingLinesInArea(NupaLArea& area) {
  const int32_t pitch = CalcLineDistances(area);
  // Collected before anything is put in, so the distances are measured between the lines found
  // here and not to a placeholder.
  const TextLines lines = LinesOf(area);
  for (size_t index = 1; index < lines.size(); ++index) {
    const NupaLTextLine& previous = *lines[index - 1];
    const Ref<NupaLTextLine>& line = lines[index];
    const int32_t left = std::min(previous.Box().left, line->Box().left);
    // Counts down because each placeholder goes directly before `line`: the one two pitches up
    // must go in first to stand above the other.
    for (int32_t linesUp = CountMissingLines(line->m_BaseLine - previous.m_BaseLine, pitch); linesUp > 0; --linesUp) {
      InsertChildNodeBeforeSibling(area, line, MakePlaceholder(*line, left, linesUp, pitch));
      line->MustCut = true;
    }
  }
}

bool HoldsCentreOf(const NupaLPara& para, const NupaLTextLine& line) {
  const tagPOINT centre{CenterX(line.Box()), CenterY(line.Box())};
  return std::ranges::any_of(para.m_shape.rects, [centre](const tagRECT& rect) {
    // The further tests leave the right and bottom edges out, so a centre on the border of two
    // adjoining boxes belongs to one of them.
    return Contains(rect, centre) && centre.x < rect.right && centre.y < rect.bottom;
  });
}

// The line must have a tab stop, which the caller checks. The text behind the last tab is measured
// up to the last space in it, or to the line's right edge when it has no space.
void RightAlignLastTab(NupaLTextLine& line, NupaLPara& para, int32_t origin) {
  const LetterArray& letters = line.m_letters;
  const auto tab = std::ranges::find(letters.rbegin(), letters.rend(), u'\t', &_LS_LETTER::charCode);
  if (tab == letters.rend()) return;
  const auto space = std::ranges::find(letters.rbegin(), tab, u' ', &_LS_LETTER::charCode);
  const int32_t end = space == tab ? line.Box().right : space->l;

  _LS_TAB& stop = line.m_tabs.back();
  // Stops count from `origin`, the line's box does not. With an origin of 1000, a stop at 5000 and
  // a right edge of 6500, the room is 500; the stop changes only when the text is wider than that.
  if (end - tab->l <= line.Box().right - stop.position - origin) return;
  stop.alignment = L_ALIGN_RIGHT;
  stop.position = end - origin;

  const std::span<_LS_TAB> paraStops = para.m_Format.EditTabs();
  // The paragraph's own stop at the same index follows, if it has that many stops.
  if (const size_t index = line.m_tabs.size() - 1; index < paraStops.size()) {
    paraStops[index].alignment = stop.alignment;
    paraStops[index].position = stop.position;
  }
}

}  // namespace

void CollectWordInfos(NupaNode& page, NodeList& wordInfos) {
  page.m_list.remove_if([&wordInfos](const NupaNodePtr& child) {
    if (!child.Is(NodeType::PWordInfo)) return false;
    // The child leaves the list with this step, so it must not go on pointing to the page as its
    // parent.
    child->m_Parent.reset();
    wordInfos.push_back(child);
    return true;
  });
}

void PrepareLinesOfArea(NupaLArea& area) {
  if (!area.m_pZone || area.m_pZone->m_wholePara == 0) return;
  const TextLines lines = LinesOf(area);
  // Every line but the last is tied to its next one, and the cut comes behind the last.
  for (const Ref<NupaLTextLine>& line : lines) line->KWN = line != lines.back();
  if (!lines.empty()) lines.back()->MustCutAfter = true;
}

void JustifyParasByRightEdge(NupaNode& node) {
  std::vector<int32_t> edges;
  for (const Ref<NupaLPara>& para : ParasOf(node)) {
    if (para->m_Format.alignment == L_ALIGN_JUSTIFIED) edges.push_back(para->Box().right);
  }
  // Without a shared edge among the justified paragraphs there is nothing to compare the others
  // with.
  if (VectorStdDev(edges) > kRightEdgeTolerance) return;

  const int32_t edge = VectorMode(edges, kRightEdgeBucket);
  for (const Ref<NupaLPara>& para : ParasOf(node)) {
    if (para->m_Format.alignment != L_ALIGN_LEFT || !para->m_firstLine) continue;
    // The first line is compared, not the paragraph's box, which any of its lines may widen.
    if (std::abs(para->m_firstLine->Box().right - edge) <= kRightEdgeTolerance) {
      para->m_Format.alignment = L_ALIGN_JUSTIFIED;
    }
  }
}

void InsertMissingLines(const NodeList& areas) {
  for (const Ref<NupaLArea>& area : AreasIn(areas)) InsertMissingLinesInArea(*area);
}

void RightAlignLastTabs(NupaNode& node) {
  for (const Ref<NupaLTextLine>& line : CollectNodes<NupaLTextLine>(node)) {
    if (line->m_tabs.empty() || line->m_tabs.back().alignment != L_ALIGN_LEFT) continue;
    const Ref<NupaLPara> para = line->m_Parent.As<NupaLPara>();
    if (para && para->m_list.size() <= kMaxChildrenWithRightTab && HoldsCentreOf(*para, *line)) {
      RightAlignLastTab(*line, *para, node.Box().left);
    }
  }
}
