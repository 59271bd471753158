/*
 * Finds, joins and tests the objects in a frame's lists.
 */
#include "ReadOrder/multicolumn/BandList.h"

BandNeighbours NeighboursOfBand(const NupaLFramed& frame, const NupaLMultiColumn& multiColumn) {
  const MultiColumnList& bands = frame.m_multiColumns;
  const auto entry = std::find(bands.begin(), bands.end(), &multiColumn);
  // A multi-column that is not listed gets the same answer as one that stands alone.
  if (entry == bands.end()) return {};
  return {entry == bands.begin() ? nullptr : *std::prev(entry),
          std::next(entry) == bands.end() ? nullptr : *std::next(entry)};
}

// The other is passed by value, so it stays valid while its list entry is erased.
void TakeInBand(NupaLFramed& frame, NupaLMultiColumn& multiColumn, Ref<NupaLMultiColumn> other) {
  multiColumn.JoinMultiColumn(other);
  EraseNode(frame.m_multiColumns, other);
}

bool AnyNodeOverlaps(const NodeList& nodes, const NupaShape& shape) {
  return std::any_of(nodes.begin(), nodes.end(),
                     [&](const NupaNodePtr& node) { return Overlaps(node->m_shape, shape); });
}
