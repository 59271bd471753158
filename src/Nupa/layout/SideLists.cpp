#include "Nupa/layout/SideLists.h"

#include "Nupa/geometry/BoxGrowth.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/NupaLFramed.h"

void RemoveFromParent(NupaNodePtr node) {
  if (const NupaNodePtr parent = node->m_Parent) parent->RemoveChild(node);
}

void DiscardNode(NupaNodePtr node) {
  RemoveFromParent(node);
  node->ReleaseReferences();
}

void HandToContainer(NupaNode& container, NupaNodePtr node, NupaNodePtr columnSibling) {
  if (NupaLFramed* frame = container.As<NupaLFramed>()) {
    if (const Ref<NupaLMultiColumn> multiColumn = node.As<NupaLMultiColumn>()) {
      frame->AddMultiColumn(multiColumn);
    } else {
      frame->AddFrame(node);
    }
  } else if (NupaLColumn* column = container.As<NupaLColumn>()) {
    column->InsertAreaAfter(node, columnSibling);
  } else if (NupaLMultiColumn* multiColumn = container.As<NupaLMultiColumn>()) {
    multiColumn->AddFrame(node);
  }
}

void MergeIncomingDirection(NupaNode& container, _LE_TEXTDIRECTION& direction, bool isFirst, const NupaNode& node) {
  const _LE_TEXTDIRECTION incoming = EffectiveDirection(node);
  direction = isFirst ? incoming : MergedDirection(direction, incoming);
  if (isFirst) container.m_orientation = node.m_orientation;
}

NodeList CollectContent(const NupaNode& container, NodeTypeMask types) {
  NodeList content;
  for (const NupaNodePtr& child : container.m_list) CollectNodesOfTypes(*child, types, content);
  return content;
}

bool IsStacked(const NodeList& nodes) {
  const auto startsTooHigh = [](const NupaNodePtr& earlier, const NupaNodePtr& later) {
    return later->Box().top < earlier->Box().bottom;
  };
  return std::adjacent_find(nodes.begin(), nodes.end(), startsTooHigh) == nodes.end();
}

tagRECT UnionOfLayoutBoxes(const NodeList& nodes) {
  tagRECT box;
  for (const NupaNodePtr& node : nodes) box = UnionFromZero(box, node->GetShapeByKind(ShapeKind::Layout).boundingRect);
  return box;
}
