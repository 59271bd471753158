#include "ReadOrder/shared/UnionShapeOfNodes.h"

#include "Nupa/geometry/BoxGrowth.h"

NupaShape UnionShapeOfNodes(const NodeList& nodes, ShapeKind kind) {
  NupaShape all;
  for (const NupaNodePtr& node : nodes) {
    const NupaShape shape = node->GetShapeByKind(kind);
    if (!shape.rects.empty()) all.AppendRects(shape);
  }
  return all;
}

tagRECT UnionOfBoxes(const NodeList& nodes) {
  tagRECT box;
  for (const NupaNodePtr& node : nodes) box = UnionFromZero(box, node->Box());
  return box;
}
