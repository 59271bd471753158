// Makes a table of nodes that stand side by side: a cell for each, and a grid line at each of their edges.
#include <optional>

#include "Nupa/base/NodeTree.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/table/GridLines.h"
#include "Nupa/table/NupaLCell.h"
#include "Nupa/table/NupaLTable.h"

namespace {

// The two edges of a rectangle on one axis.
struct Edges {
  int32_t tagRECT::*low;
  int32_t tagRECT::*high;
};
constexpr Edges kAlongX{&tagRECT::left, &tagRECT::right};
constexpr Edges kAlongY{&tagRECT::top, &tagRECT::bottom};

// The overlap on the axis, if both boxes can afford to lose half of it.
std::optional<int32_t> AffordableOverlap(const tagRECT& a, const tagRECT& b, Edges edges, int32_t maxLoss,
                                         int32_t minKeptPercent) {
  const tagRECT shared = Intersection(a, b);
  const int32_t overlap = shared.*edges.high - shared.*edges.low;
  const auto affords = [&](const tagRECT& box) {
    const int32_t size = box.*edges.high - box.*edges.low;
    return size > std::max(overlap / 2, 0) && (size - overlap / 2) * 100 / size >= minKeptPercent;
  };
  if (overlap > 2 * maxLoss || !affords(a) || !affords(b)) return std::nullopt;
  return overlap;
}

// Keeps one side of the line: `dropped` is the box with an edge moved onto the line.
void CutOff(NupaShape& shape, const tagRECT& dropped) {
  if (Contains(dropped, shape.boundingRect)) {
    shape = {};
  } else if (HasSurface(dropped)) {
    SubtractRectFromShape(shape, dropped);
  }
}

void CutApart(NupaShape& a, NupaShape& b, Edges edges) {
  const tagRECT shared = Intersection(a.boundingRect, b.boundingRect);
  const int32_t middle = (shared.*edges.low + shared.*edges.high) / 2;
  const bool aComesFirst = a.boundingRect.*edges.low < b.boundingRect.*edges.low;
  NupaShape& first = aComesFirst ? a : b;
  NupaShape& second = aComesFirst ? b : a;
  tagRECT beyond = first.boundingRect;
  beyond.*edges.low = middle;
  CutOff(first, beyond);
  tagRECT before = second.boundingRect;
  before.*edges.high = middle;
  CutOff(second, before);
}

NupaShape CellShape(NupaShape tableShape, const tagRECT& nodeBox) {
  return tableShape.ClipToRect(nodeBox) && tableShape.IsSet() ? tableShape : NupaShape(nodeBox);
}

bool MakeRoom(NupaShape& shape, const std::vector<Ref<NupaLCell>>& earlierCells, const OverlapLimits& limits) {
  return std::all_of(earlierCells.begin(), earlierCells.end(), [&](const Ref<NupaLCell>& earlier) {
    return !Overlaps(earlier->m_shape, shape) || ResolveShapeOverlap(shape, earlier->m_shape, limits);
  });
}

// The contents go to `home`, if there is one.
void Dissolve(const std::vector<Ref<NupaLCell>>& cells, const NupaNodePtr& home) {
  for (const Ref<NupaLCell>& cell : cells) {
    if (home) AppendChildNodes(*home, cell->m_list);
    cell->ReleaseReferences();
  }
}

}  // namespace

bool ResolveShapeOverlap(NupaShape& a, NupaShape& b, const OverlapLimits& limits) {
  const auto x = AffordableOverlap(a.boundingRect, b.boundingRect, kAlongX, limits.maxOverlapX, limits.minKeptPercentX);
  const auto y = AffordableOverlap(a.boundingRect, b.boundingRect, kAlongY, limits.maxOverlapY, limits.minKeptPercentY);
  if (!x && !y) return false;
  CutApart(a, b, x && (!y || *x <= *y) ? kAlongX : kAlongY);
  return true;
}

void NupaLTable::BuildFromNodes(const NodeList& nodes, const OverlapLimits& limits, bool copyNodes) {
  if (!m_shape.IsSet()) m_shape = ShapeFromNodeList(nodes);
  GridBoundaries boundaries;
  boundaries.AddEdges(Box());
  std::vector<Ref<NupaLCell>> cells;
  for (const NupaNodePtr& node : NodesOf(nodes)) {
    const auto cell = MakeNode<NupaLCell>();
    cell->m_shape = CellShape(m_shape, node->Box());
    if (!MakeRoom(cell->m_shape, cells, limits)) {
      Dissolve(cells, copyNodes ? nullptr : node->m_Parent);
      return;
    }
    AppendChildNode(*cell, copyNodes ? CloneNode(node) : node);
    boundaries.AddEdges(cell->Box());
    cells.push_back(cell);
  }
  boundaries.ApplyTo(m_grid);
  const GridLines lines(m_grid, Box());
  for (const Ref<NupaLCell>& cell : cells) {
    lines.PlaceByBox(cell, m_grid);
    AppendChildNode(*this, cell);
  }
}
