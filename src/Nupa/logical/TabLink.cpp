/*
 * Keeps the tab order in the store two-sided: each link to a next element is paired with one back,
 * both set by their IDs.
 */
#include "Nupa/logical/TabLink.h"

#include "Nupa/base/StoreNodes.h"
#include "dorvu/Object.h"

void WriteTabLink(const NupaNode& node, const NupaNodePtr& nextTab) {
  if (nextTab && !nextTab->IsInStore()) SaveLinksLater(node);
  SaveTabLink(node, nextTab);
}

void SaveTabLink(const NupaNode& node, const NupaNodePtr& nextTab) {
  if (!IdOrNull(nextTab)) return;
  NUPA_STORE_CALL(L_LSetNextTab(node.m_ownID, nextTab->m_ownID));
  NUPA_STORE_CALL(L_LSetPrevTab(nextTab->m_ownID, node.m_ownID));
}
