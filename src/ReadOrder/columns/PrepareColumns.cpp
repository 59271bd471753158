/*
 * Fills the column list of a multi-column from its loose objects, measures the space round the
 * columns and takes out those that other objects cover. CreateFrameWidthColumn acts only on an
 * empty column list and AnalyseColumnsWidth only on a filled one, so the first can supply what the
 * second measures. All three work on m_columns and m_frames, and walk copies where nodes change
 * lists.
 */
#include "ReadOrder/columns/PrepareColumns.h"

#include "Nupa/base/NodeSort.h"
#include "Nupa/geometry/CoveredShare.h"
#include "Nupa/geometry/NupaNodeShapeObject.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLMultiColumn.h"
#include "Nupa/layout/SideLists.h"
#include "ReadOrder/detector/CROD.h"
#include "ReadOrder/shared/DirectionConflict.h"
#include "ReadOrder/shared/OwnColumn.h"

namespace {

constexpr double kMaxCoveredShare = 0.99;

bool IsGraphic(const NupaNodePtr& node) {
  const NupaLArea* area = node->As<NupaLArea>();
  return area && area->m_zoneType == L_ZONE_GRAPHIC;
}

void MakeColumnOfEach(NupaLMultiColumn& multiColumn, NodeList objects) {
  objects.remove_if(IsGraphic);
  SortNodesByKey(objects, NodeKey::Left);

  _LE_TEXTDIRECTION direction = L_TD_NOSET;
  // All objects are checked before the first is promoted, so a negative left edge or directions
  // that do not merge leave the multi-column unchanged.
  for (const NupaNodePtr& node : objects) {
    direction = MergedDirection(direction, EffectiveDirection(*node));
    if (node->Box().left < 0 || direction == L_TD_UNKNOWN) return;
  }
  for (const NupaNodePtr& node : objects) PromoteToColumn(multiColumn, node);
}

void MakeColumnOfAll(NupaLMultiColumn& multiColumn, const NodeList& objects) {
  const Ref<NupaLColumn> column = MakeNode<NupaLColumn>();
  for (const NupaNodePtr& node : objects) {
    // Compared with what the column holds so far; an object that conflicts stays in m_frames.
    if (DirectionsConflict(*column, *node)) continue;
    column->AddAreaGrowShape(node);
    EraseNode(multiColumn.m_frames, node);
  }
  if (!column->m_areas.empty()) multiColumn.AddColumnGrowShape(column);
}

}  // namespace

void CreateFrameWidthColumn(NupaLMultiColumn& multiColumn) {
  if (!multiColumn.m_columns.empty()) return;
  NodeList objects = multiColumn.m_frames;
  objects.remove_if([](const NupaNodePtr& node) { return node.Is(NodeType::RuleLine); });
  if (IsStacked(objects)) {
    MakeColumnOfAll(multiColumn, objects);
  } else {
    MakeColumnOfEach(multiColumn, objects);
  }
}

void AnalyseColumnsWidth(const CROD& rod, NupaLMultiColumn& multiColumn) {
  if (multiColumn.m_columns.empty()) return;
  SortNodesByKey(multiColumn.m_columns, NodeKey::Left);

  // Without a page rectangle the unbounded one is the limit for the growth.
  NupaNodeShapeObject shapes(IsEmptyRect(rod.m_pageRect) ? NupaNodeShapeObject::kUnbounded : rod.m_pageRect);
  shapes.AddNodes(ToNodeList(multiColumn.m_columns));
  shapes.AddNodes(multiColumn.m_frames);
  shapes.Build();
  shapes.GrowShapesToNeighbours();
}

void AnalyseColumnsInArea(NupaLMultiColumn& multiColumn, const NodeList& frameChildren) {
  NodeList objects = frameChildren;
  objects.insert(objects.end(), multiColumn.m_frames.begin(), multiColumn.m_frames.end());
  for (const NupaNodePtr& column : NodesOf(multiColumn.m_columns)) {
    const auto covers = [&](const NupaNodePtr& node) {
      // Nearly the whole column must be covered: of a surface of 1,000,000, more than 990,000.
      return CoveredShare(column->m_shape, node->m_shape) > kMaxCoveredShare;
    };
    if (std::any_of(objects.begin(), objects.end(), covers)) multiColumn.RemoveColumn(column);
  }
}
