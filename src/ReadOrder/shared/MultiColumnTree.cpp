/*
 * Makes the child tree of a multi-column agree with its side lists, and can empty it of frames
 * again. Attaching works from the outside in: columns from left to right, then in each column the
 * areas from top to bottom, linked to their neighbours. The multi-column's shape is updated last,
 * when its children are in place.
 */
#include "ReadOrder/shared/MultiColumnTree.h"

#include "Nupa/base/NodeSort.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLMultiColumn.h"
#include "Nupa/logical/NupaLogPage.h"
#include "ReadOrder/detector/CROD.h"

namespace {

void AttachAndChainAreas(NupaLColumn& column) {
  SortNodesByKey(column.m_areas, NodeKey::Top);
  Ref<NupaLArea> previous;
  for (const NupaNodePtr& node : column.m_areas) {
    const Ref<NupaLArea> area = node.As<NupaLArea>();
    if (area || node.Is(NodeType::RuleLine)) AppendChildNode(column, node);
    // A rule line becomes a child but no link of the chain, so the areas above and below it are
    // linked to each other.
    if (!area) continue;
    area->m_prevArea = previous;
    if (previous) previous->m_nextArea = area;
    previous = area;
  }
}

}  // namespace

void AttachMultiColumnTree(const CROD& rod, const Ref<NupaLMultiColumn>& multiColumn) {
  AppendChildNode(*rod.m_logPage, multiColumn);
  multiColumn->m_origShape = multiColumn->m_shape = NupaShape(multiColumn->Box());
  SortNodesByKey(multiColumn->m_columns, NodeKey::Left);
  for (const Ref<NupaLColumn>& column : multiColumn->m_columns) {
    AppendChildNode(*multiColumn, column);
    column->m_origShape = column->m_shape = NupaShape(column->Box());
    AttachAndChainAreas(*column);
  }
  multiColumn->UpdateShape(false);
}

void LiftFramesFromMultiColumn(const Ref<NupaLMultiColumn>& multiColumn) {
  // Without a parent the frames have nowhere to go and stay.
  if (const NupaNodePtr parent = multiColumn->m_Parent) {
    MoveNodesToParent(multiColumn->m_frames, *parent);
    MoveNodesToParent(CollectNodesOfType(*multiColumn, NodeType::Frame), *parent);
  }
  if (multiColumn->m_list.empty()) {
    UnlinkNode(multiColumn);
    multiColumn->ReleaseReferences();
  } else {
    multiColumn->UpdateShape(false);
  }
}
