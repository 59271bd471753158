#include "Nupa/base/StoreNodes.h"

#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaStorage.h"
#include "dibrel/Strings.h"

RECERR LoadStoreText(RECERR (*get)(LS_OBJID, const char16_t**), LS_OBJID id, std::u16string& text,
                     const StoreCallSite& site) {
  const char16_t* fromStore = nullptr;
  const RECERR code = LogStoreResult(get(id, &fromStore), site);
  if (code == RECERR::Ok) text = TextOrEmpty(fromStore);
  return code;
}

NupaNodePtr FindNodeInStorage(const NupaNode& asking, LS_OBJID id) {
  return asking.m_storage && id ? asking.m_storage->FindNode(id) : nullptr;
}

void LoadLinksLater(const NupaNode& node) {
  if (node.m_storage) node.m_storage->QueueLinkResolve(node.Self());
}

void SaveLinksLater(const NupaNode& node) {
  if (node.m_storage) node.m_storage->QueueLinkWrite(node.Self());
}

bool AdoptStoreObject(NupaNode& node, LS_OBJID id) {
  node.m_ownID = id;
  if (id) node.RegisterInStorage();
  return node.IsInStore();
}

NupaNodePtr LoadChild(NupaNode& parent, const TypedObjId& child, const NupaLoadFilter& filter) {
  const NupaNodePtr node = CreateChildNode(parent, ObjTypeToNodeType(child.type), child.id);
  node->Load(filter);
  return node;
}

void LoadAcceptedChildren(NupaNode& parent, std::span<const TypedObjId> children, const NupaLoadFilter& filter) {
  for (const TypedObjId& child : children) {
    if (FilterAccepts(filter, NodeTypeToObjType(parent.GetType()), child.type)) LoadChild(parent, child, filter);
  }
}
