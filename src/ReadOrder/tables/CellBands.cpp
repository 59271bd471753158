/*
 * Sorts nodes by their near edge and sweeps along the axis, starting a new band wherever no
 * earlier node reaches; each band can then become a cell.
 */
#include "ReadOrder/tables/CellBands.h"

#include "Nupa/base/NodeSort.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/table/NupaLCell.h"

std::vector<NodeList> GroupNodesIntoBands(const NodeList& nodes, BandAxis axis) {
  const NodeKey nearEdge = axis == BandAxis::Columns ? NodeKey::Left : NodeKey::Top;
  const NodeKey farEdge = axis == BandAxis::Columns ? NodeKey::Right : NodeKey::Bottom;
  std::vector<NodeList> bands;
  int32_t reach = kMinCoordinate;
  for (const NupaNodePtr& node : SortedByKey(nodes, nearEdge)) {
    if (!node->m_shape.IsSet()) continue;
    // The reach is the farthest edge in the band, not that of the last node: 0 to 100, 80 to 200
    // and 200 to 300 give two bands, split at 200. The first node with a shape opens a band.
    if (GetNodeMeasure(*node, nearEdge) >= reach) {
      bands.emplace_back();
      reach = kMinCoordinate;
    }
    bands.back().push_back(node);
    reach = std::max(reach, GetNodeMeasure(*node, farEdge));
  }
  return bands;
}

NodeList CreateCellsFromBands(const NodeList& nodes, BandAxis axis) {
  NodeList cells;
  for (const NodeList& band : GroupNodesIntoBands(nodes, axis)) {
    const Ref<NupaLCell> cell = MakeNode<NupaLCell>();
    AppendChildNodes(*cell, band);
    cell->m_shape = ShapeFromNodeList(band);
    cell->m_txtDirection = EffectiveDirection(*band.front());
    cells.push_back(cell);
  }
  return cells;
}
