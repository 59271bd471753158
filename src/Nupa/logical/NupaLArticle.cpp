#include "Nupa/logical/NupaLArticle.h"

#include "Nupa/base/StoreNodes.h"
#include "dorvu/Article.h"
#include "dorvu/LogicalPage.h"

namespace {

bool IsSavedInArticle(const NupaNodePtr& child) { return child.Is<NupaLArticle>() || child.Is<NupaLGroup>(); }

// Throws for a parent that is no page either.
bool IsNestedIn(const NupaNodePtr& parent) {
  if (!parent.Is(NodeType::Article) && !parent.Is(NodeType::LogPage)) throw RECERR::InvalidObject;
  return parent.Is(NodeType::Article);
}

LS_OBJID AddArticle(LS_OBJID parentId, bool nested) {
  return nested ? L_LARTAddLArticle(parentId) : L_LPGAddLArticle(parentId);
}

}  // namespace

void NupaLArticle::Load(const NupaLoadFilter& filter) {
  m_childIds.clear();
  NUPA_STORE_CALL(L_LARTOpenLArticle(m_ownID));
  if (!IsInStore()) return;
  RegisterInStorage();
  m_childIds = NUPA_STORE_CHILDREN(L_LARTInitLGrouplikeIterator, L_LARTNextLGrouplikeId, m_ownID);
  NUPA_STORE_CALL(L_LARTCloseLArticle(m_ownID));
  if (FilterAccepts(filter, L_OT_LARTICLE)) LoadAcceptedChildren(*this, m_childIds, filter);
}

void NupaLArticle::WriteTree(LS_OBJID parentId, NodeType parentType) {
  if (IsInStore()) NUPA_STORE_CALL(L_LARTOpenLArticle(m_ownID));
  if (!AdoptStoreObject(*this, IsInStore() ? m_ownID : AddArticle(parentId, parentType == kType))) return;
  const auto opened = NUPA_CLOSE_AT_EXIT(L_LARTCloseLArticle, m_ownID);
  for (const NupaNodePtr& child : m_list) {
    if (IsSavedInArticle(child)) child->WriteTree(m_ownID, kType);
  }
}

void NupaLArticle::DeleteChildrenInStore() {
  if (!IsInStore()) return;
  const auto opened = NUPA_OPEN(L_LARTOpenLArticle, L_LARTCloseLArticle, m_ownID);
  for (const NupaNodePtr& child : m_list) {
    if (IsSavedInArticle(child)) child->DeleteInStore();
  }
}

RECERR NupaLArticle::DeleteInStore() { return NUPA_STORE_CALL(L_LARTDeleteLArticle(m_ownID)); }

void NupaLArticle::AddToStore(const NupaNodePtr& parent) {
  const bool nested = IsNestedIn(parent);
  AdoptStoreObject(*this, AddArticle(parent->m_ownID, nested));
  L_LARTCloseLArticle(m_ownID);
}

void NupaLArticle::InsertInStore(const NupaNodePtr& parent, const NupaNodePtr& sibling) {
  const auto insert = IsNestedIn(parent) ? L_LARTInsertlArticle : L_LPGInsertLArticle;
  AdoptStoreObject(*this, insert(parent->m_ownID, IdOrNull(sibling)));
  L_LARTCloseLArticle(m_ownID);
}

void NupaLArticle::UnsupportedStoreOp() { throw RECERR::NeverSupported; }

RECERR NupaLArticle::SaveAndInsertThis(const NupaNodePtr& parent, const NupaNodePtr& sibling) {
  NUPA_STORE_CALL(L_LARTSave(m_ownID));
  const LS_OBJID afterIdId = IdOrNull(sibling);
  return IsNestedIn(parent) ? NUPA_STORE_CALL(L_LARTInsertThisLArticle(parent->m_ownID, afterIdId))
                            : NUPA_STORE_CALL(L_LPGInsertThisLArticle(parent->m_ownID, afterIdId));
}

void NupaLArticle::FindGroupContaining(const NupaNodePtr& node, GroupPlace& place) const {
  for (const NupaNodePtr& child : m_list) {
    if (const NupaLArticle* article = child->As<NupaLArticle>()) article->FindGroupContaining(node, place);
    if (const NupaLGroup* group = child->As<NupaLGroup>()) group->FindGroupContaining(node, place);
    if (place.group) return;
  }
}

Ref<NupaLGroup> NupaLArticle::FindGroupByType(_LE_GROUPTYPE groupType) const {
  Ref<NupaLGroup> found;
  for (const NupaNodePtr& child : m_list) {
    if (const NupaLArticle* article = child->As<NupaLArticle>()) found = article->FindGroupByType(groupType);
    if (const NupaLGroup* group = child->As<NupaLGroup>()) found = group->FindGroupByType(groupType);
    if (found) break;
  }
  return found;
}
