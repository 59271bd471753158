/*
 * Reduces a frame to one area where its content is a single flow of plain text. Inner frames are
 * handled first. Then the text areas of the frame are merged into one, and a frame left with a
 * single area or frame is replaced by it in the parent. Before the replacement the frame's looks
 * or its margins are handed down to the content, so the place on the page is not lost. A form zone
 * is left untouched.
 */
#include "ReadOrder/fill/ForcedFrame2SingleArea.h"

#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/NupaLRuleLine.h"
#include "Nupa/layout/SideLists.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "Nupa/table/NodeRows.h"
#include "ReadOrder/detector/CROD.h"
#include "ReadOrder/shared/MergeAreas.h"
#include "ReadOrder/shared/MergeTextLines.h"
#include "ReadOrder/shared/RemoveEmptyNodeChain.h"

namespace {

constexpr int32_t kRowTolerance = 5;  // twips

// There must be at least two areas, no inner frame, no area that is not text or that stands out,
// and no band with more than one column. Anything else could have a reading order that the merge
// would destroy.
bool HoldsOneFlowOfPlainText(const NupaLFramed& frame, const NodeList& areas) {
  const auto isPlainText = [](const NupaNodePtr& area) { return IsTextArea(area) && !StandsOut(*area); };
  const auto hasColumns = [](const Ref<NupaLMultiColumn>& band) { return band->m_columns.size() > 1; };
  return areas.size() > 1 && CollectContent(frame, {NodeType::Frame}).empty() &&
         std::all_of(areas.begin(), areas.end(), isPlainText) &&
         std::none_of(frame.m_multiColumns.begin(), frame.m_multiColumns.end(), hasColumns);
}

void RemoveEmptiedColumns(NupaLFramed& frame) {
  for (const Ref<NupaLColumn>& column : CollectNodes<NupaLColumn>(frame)) {
    // Rule lines are rescued into the frame first. They would otherwise keep the emptied column
    // alive.
    for (const Ref<NupaLRuleLine>& line : NodesOf<NupaLRuleLine>(column->m_list)) frame.AddFrame(line);
    RemoveEmptyNodeChain(column, NodeType::Frame);
  }
}

void MergeTextAreas(const CROD& rod, NupaLFramed& frame) {
  const NodeList areas = CollectNodesOfType(frame, NodeType::Area);
  if (!HoldsOneFlowOfPlainText(frame, areas)) return;
  NodeList lines = CollectNodesOfType(frame, NodeType::TextLine);
  // Both tests come before MergeTextLines, which makes new lines that would have to be released
  // again.
  if (!ArrangeNodeRows(lines, kRowTolerance) || !CanMergeAreas(rod, areas)) return;

  const NodeList newLines = MergeTextLines(rod, lines);
  const Ref<NupaLArea> merged = MergeAreas(rod, areas, lines);
  if (!merged) {
    // Without a merged area nobody takes over the new lines.
    ReleaseLines(newLines);
    return;
  }
  frame.AddFrame(merged);
  AppendChildNode(*rod.m_physPage, merged->m_pZone);
  // The merge has taken the text out of the columns, so their empty chain is removed up to the
  // frame.
  RemoveEmptiedColumns(frame);
  merged->CleanupContent();
}

// False when both can be seen, so that neither can stand for the other.
bool HandDownLooks(const NupaLFramed& frame, NupaDecoratedNode& content) {
  // A frame that cannot be seen leaves just its extent, which becomes the content's distance from
  // text: a frame from 100 to 500 around content from 130 to 480 gives 30 above and 20 below. An
  // earlier distance of the content is overwritten.
  if (!StandsOut(frame)) {
    const tagRECT& outer = frame.Box();
    const tagRECT& inner = content.Box();
    content.m_distfromtext = {.top = inner.top - outer.top,
                              .bottom = outer.bottom - inner.bottom,
                              .right = outer.right - inner.right,
                              .left = inner.left - outer.left};
    return true;
  }
  if (StandsOut(content)) return false;
  // The frame can be seen and the content cannot, so the content takes over the frame's outline,
  // border and background.
  content.m_shape = frame.m_shape;
  content.m_border = frame.m_border;
  content.m_backgroundColor = frame.m_backgroundColor;
  return true;
}

// Puts the nodes behind the sibling in their given order, through the insertion that suits the
// type of the parent.
void PlaceBehind(const NodeList& nodes, const NupaNodePtr& sibling) {
  NupaNode& parent = *sibling->m_Parent;
  if (NupaLFramed* frame = parent.As<NupaLFramed>()) frame->InsertFramesAfter(nodes, sibling);
  if (NupaLColumn* column = parent.As<NupaLColumn>()) column->InsertAreasAfter(nodes, sibling);
  // A multi-column inserts each node right behind the sibling, which turns the list round.
  if (NupaLMultiColumn* band = parent.As<NupaLMultiColumn>()) {
    band->InsertFramesAfter(NodeList(nodes.rbegin(), nodes.rend()), sibling);
  }
}

void ReplaceByOnlyContent(const Ref<NupaLFramed>& frame) {
  constexpr NodeTypeMask kContainers{NodeType::Frame, NodeType::MultiColumn, NodeType::Column};
  // HandDownLooks does not carry over the frame's own distance from text, so a frame that has one
  // is kept.
  if (frame->m_distfromtext != _LS_MARGIN{}) return;
  // Its content could be placed in no other parent, and would go with the frame.
  if (!frame->m_Parent || !kContainers.Contains(frame->m_Parent->GetType())) return;

  const NodeList content = CollectContent(*frame, {NodeType::Area, NodeType::Frame});
  // Rule lines are not counted here, but they move along with the content below.
  if (content.size() != 1 || !HandDownLooks(*frame, *content.front().As<NupaDecoratedNode>())) return;
  // The content has to be in the parent before the frame is discarded.
  PlaceBehind(CollectContent(*frame, {NodeType::Area, NodeType::Frame, NodeType::RuleLine}), frame);
  DiscardNode(frame);
}

}  // namespace

void ForcedFrame2SingleArea(CROD& rod, const Ref<NupaLFramed>& frame) {
  if (!frame || frame->HasFlag(LFT_FormZone)) return;
  // Inner frames go first, because MergeTextAreas gives up on a frame that still holds another.
  // Once an inner frame has been replaced by its area, the outer one can be merged as well.
  for (const Ref<NupaLFramed>& inner : NodesOf<NupaLFramed>(CollectContent(*frame, {NodeType::Frame}))) {
    ForcedFrame2SingleArea(rod, inner);
  }
  MergeTextAreas(rod, *frame);
  ReplaceByOnlyContent(frame);
}
