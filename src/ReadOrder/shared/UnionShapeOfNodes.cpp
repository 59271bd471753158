/*
 * Appends the rectangles of each node's shape of the given kind, passing over shapes without any.
 */
#include "ReadOrder/shared/UnionShapeOfNodes.h"

NupaShape UnionShapeOfNodes(const NodeList& nodes, ShapeKind kind) {
  NupaShape all;
  for (const NupaNodePtr& node : nodes) {
    const NupaShape shape = node->GetShapeByKind(kind);
    if (!shape.rects.empty()) all.AppendRects(shape);
  }
  return all;
}
