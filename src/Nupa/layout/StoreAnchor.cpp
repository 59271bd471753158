#include "Nupa/layout/StoreAnchor.h"

#include "Nupa/base/StoreNodes.h"

void LoadAnchor(NupaNode& node, const _LS_ANCHOR& anchor) {
  node.m_anchorType = anchor.flowType;
  node.m_anchorId = anchor.id;
  node.m_anchor.reset();
  ResolveAnchor(node);
  if (anchor.id && !node.m_anchor) LoadLinksLater(node);
}

void ResolveAnchor(NupaNode& node) {
  if (!node.m_anchor && !node.m_anchorId) return;
  node.m_anchorId = node.AnchorId();
  node.m_anchor = FindNodeInStorage(node, node.m_anchorId);
}

std::optional<_LS_ANCHOR> AnchorToSave(NupaNode& node) {
  if (!node.m_anchor && !node.m_anchorId) return std::nullopt;
  node.m_anchorId = node.AnchorId();
  return _LS_ANCHOR{node.m_anchorType, node.m_anchorId};
}

std::optional<_LS_ANCHOR> AnchorToSaveNow(NupaNode& node) {
  const std::optional<_LS_ANCHOR> anchor = AnchorToSave(node);
  if (!anchor || anchor->id) return anchor;
  SaveLinksLater(node);
  return std::nullopt;
}
