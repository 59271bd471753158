/*
 * Pulls floating text areas into a column by merging them with the areas already there. For each
 * column a search shape is made, the areas that it covers are collected, and their lines are
 * joined row by row before the areas become one. A single column searches the whole multi-column;
 * among several, those narrower than the widest search leftwards up to that width.
 */
#include "ReadOrder/shared/JoinFloatingAreasIntoColumns.h"

#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLMultiColumn.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "Nupa/table/NodeRows.h"
#include "ReadOrder/detector/CROD.h"
#include "ReadOrder/shared/CoversShape.h"
#include "ReadOrder/shared/MergeAreas.h"
#include "ReadOrder/shared/MergeTextLines.h"

namespace {

constexpr int32_t kMinSearchLeft = 100;  // twips from the page's edge

NupaShape WidenedToTheLeft(const NupaLColumn& column, int32_t width) {
  NupaShape shape = column.m_shape;
  // A column 3000 wide with its left edge at 1500, widened to 5000, would need 2000 twips but gets
  // 1400, which stops it at the search limit.
  const int32_t shift = std::min(width - Width(column.Box()), column.Box().left - kMinSearchLeft);
  if (shift != 0) shape.ExtendLeft(shift);
  return shape;
}

// The floating text areas inside the shape. None when one lies partly inside, or when anything else floats.
NodeList FindCoveredAreas(const NupaLMultiColumn& multiColumn, const NupaLColumn& column, const NupaShape& search) {
  NodeList covered;
  for (const NupaNodePtr& node : multiColumn.m_frames) {
    // One frame, picture or table among the floating members rules out the join, even when it lies
    // outside the search shape.
    if (node.Is(NodeType::Frame) || IsPictureArea(node) || IsTableArea(node)) return {};
    if (!node.Is(NodeType::Area)) continue;
    if (IsTextArea(node) && EffectiveDirection(*node) != EffectiveDirection(column)) return {};
    if (!Overlaps(node->m_shape, search)) continue;
    if (!CoversEveryRect(search, node->m_shape)) return {};
    covered.push_back(node);
  }
  return covered;
}

bool JoinIntoColumn(CROD& rod, NupaLMultiColumn& multiColumn, NupaLColumn& column, NodeList areas) {
  CollectNodesOfType(column, NodeType::Area, areas);
  NodeList lines = CollectLinesOfAreas(areas);
  // Both tests come before any line is merged, so a refusal here leaves nothing to release.
  if (!CanMergeAreas(rod, areas) || !ArrangeNodeRows(lines, 0)) return false;

  const NodeList newLines = MergeTextLines(rod, lines);
  const Ref<NupaLArea> merged = MergeAreas(rod, areas, lines);
  if (!merged) {
    ReleaseLines(newLines);
    return false;
  }
  // The column's shape is settled before the multi-column's, which is derived from it. The new
  // area's zone must also be hung into the physical page.
  column.AddAreaGrowShape(merged);
  column.RecalcShape();
  multiColumn.UpdateShape(false);
  AppendChildNode(*rod.m_physPage, merged->m_pZone);
  return true;
}

}  // namespace

void JoinFloatingAreasIntoColumns(CROD& rod, NupaLMultiColumn& multiColumn) {
  const std::vector<Ref<NupaLColumn>> columns = NodesOf<NupaLColumn>(multiColumn.m_columns);
  int32_t widest = 0;
  for (const Ref<NupaLColumn>& column : columns) widest = std::max(widest, Width(column->Box()));

  const bool isSingle = columns.size() == 1;
  for (const Ref<NupaLColumn>& column : columns) {
    if (!isSingle && Width(column->Box()) == widest) continue;
    const NupaShape search = isSingle ? multiColumn.m_shape : WidenedToTheLeft(*column, widest);
    const NodeList covered = FindCoveredAreas(multiColumn, *column, search);
    // The first join that fails ends the whole pass; columns joined before it stay joined.
    if (!covered.empty() && !JoinIntoColumn(rod, multiColumn, *column, covered)) return;
  }
}
