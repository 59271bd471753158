/*
 * One filling state is handed through five passes in a fixed order: column edges, placed objects,
 * areas, column children and free objects. Each pass works with the room that the earlier ones
 * left, so changing the order changes who gets it. Afterwards the pictures in table cells are
 * squared and the multi-columns take their new shapes.
 */
#include "ReadOrder/fill/IncreaseFrame.h"

#include "Nupa/layout/NupaLArea.h"
#include "ReadOrder/fill/AlignWithColumnEdges.h"
#include "ReadOrder/fill/GrowAreasVertically.h"
#include "ReadOrder/fill/GrowColumnChildren.h"
#include "ReadOrder/fill/GrowFreeObjects.h"
#include "ReadOrder/fill/GrowObjectsInColumns.h"
#include "ReadOrder/grow/GrowthCheckpoints.h"

namespace {

void FillRoom(const CROD& rod, const NupaLFramed& frame, bool isBoxFrame) {
  FrameFilling filling(frame);
  CheckpointShowing(rod, "Increase_Frame", ShapeKind::Layout);
  AlignWithColumnEdges(filling);
  CheckpointShowing(rod, "Increase_Frame_1", ShapeKind::Layout);
  GrowObjectsInColumns(filling);
  CheckpointShowing(rod, "Increase_Frame_2", ShapeKind::Layout);
  GrowAreasVertically(filling);
  CheckpointShowing(rod, "Increase_Frame_3", ShapeKind::Layout);
  GrowColumnChildren(filling);
  GrowthCheckOptions(rod).previousCoverage = 0;
  CheckpointShowing(rod, "Increase_Frame_4", ShapeKind::Layout);
  GrowFreeObjects(filling, rod.m_columnConsolidationList, isBoxFrame);
  CheckpointShowing(rod, "Increase_Frame_5", ShapeKind::Layout);
}

void SquarePicturesInTables(const NupaLFramed& frame) {
  for (const Ref<NupaLArea>& area : CollectNodes<NupaLArea>(frame)) {
    // Only an area whose first node is a table is searched; the test for an empty list must come
    // before front().
    if (!area->IsTable() || area->m_list.empty() || !area->m_list.front().Is(NodeType::Table)) continue;
    for (const NupaNodePtr& cell : CollectNodesOfType(*area->m_list.front(), NodeType::Cell)) {
      for (const NupaNodePtr& picture : CollectNodesOfType(*cell, NodeType::Picture)) {
        if (!picture->m_shape.IsRegular()) picture->m_shape = NupaShape(picture->Box());
      }
    }
  }
}

}  // namespace

void IncreaseFrame(const CROD& rod, NupaLFramed& frame, bool isBoxFrame) {
  FillRoom(rod, frame, isBoxFrame);
  SquarePicturesInTables(frame);
  // This has to stay last, since a shape updated before the passes would describe the content
  // before it grew.
  for (const Ref<NupaLMultiColumn>& multiColumn : frame.m_multiColumns) multiColumn->UpdateShape(false);
}
