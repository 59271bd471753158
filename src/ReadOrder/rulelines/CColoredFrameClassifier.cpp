/*
 * Judges a node by its parent and content: to be accepted it must sit directly in a frame and hold
 * no large text area, and to count as coloured it must also be a visible frame or non-text area.
 */
#include "ReadOrder/rulelines/CColoredFrameClassifier.h"

#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/NupaLArea.h"
#include "ReadOrder/rulelines/FrameShapes.h"

bool CColoredFrameClassifier::Accept(const NupaNodePtr& node) const {
  return node->m_Parent.Is<NupaLFramed>() &&
         std::ranges::none_of(CollectNodesOfType(*node, NodeType::Area), IsLargeTextArea);
}

bool CColoredFrameClassifier::IsColored(const NupaNodePtr& node) const {
  const bool isBox = node.Is<NupaLFramed>() || (node.Is<NupaLArea>() && !IsTextArea(node));
  return isBox && Accept(node) && !IsTransparent(*node);
}
