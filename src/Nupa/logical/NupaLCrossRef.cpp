#include "Nupa/logical/NupaLCrossRef.h"

#include "Nupa/base/StoreNodes.h"
#include "Nupa/diag/DorvuInfoXMLWriter.h"
#include "Nupa/logical/NupaLGroup.h"
#include "Nupa/logical/NupaLPara.h"
#include "Util/NodeSettings.h"
#include "dorvu/CrossRef.h"
#include "dorvu/Paragraph.h"

void NupaLCrossRef::ReleaseReferences() {
  m_paralink.reset();
  NupaNode::ReleaseReferences();
}

void NupaLCrossRef::ClearLinks() {
  m_paralink.reset();
  NupaNode::ClearLinks();
}

void NupaLCrossRef::CopyAttributes(const NupaNodePtr& source) {
  NupaNode::CopyAttributes(source);
  if (const Ref<NupaLCrossRef> reference = source.As<NupaLCrossRef>()) {
    m_URL = reference->m_URL;
    m_paralink = reference->m_paralink;
  }
}

void NupaLCrossRef::Load(const NupaLoadFilter&) {
  NUPA_STORE_CALL(L_LCROpenLCrossRef(m_ownID));
  if (!IsInStore()) return;
  const auto opened = NUPA_CLOSE_AT_EXIT(L_LCRCloseLCrossRef, m_ownID);
  RegisterInStorage();
  NUPA_STORE_CALL(L_LCRGetRange(m_ownID, &m_Range));
  NUPA_LOAD_TEXT(L_LCRGetURL, m_ownID, m_URL);
  // Every reference looks its target up once the tree is loaded, also one that came without a node to receive the
  // id: writing the id into a node set beforehand would overwrite that node's own store id.
  LoadLinksLater(*this);
}

void NupaLCrossRef::LoadLinks() {
  LS_OBJID targetId;
  NUPA_STORE_CALL(L_LCRGetObjectId(m_ownID, &targetId));
  if (targetId) m_paralink = FindNodeInStorage(*this, targetId).As<NupaLPara>();
}

void NupaLCrossRef::WriteTree(LS_OBJID parentId, NodeType) {
  if (IsInStore()) {
    NUPA_STORE_CALL(L_LCROpenLCrossRef(m_ownID));
  } else if (!AdoptStoreObject(*this, L_LPAddLCrossRef(parentId))) {
    return;
  }
  const auto opened = NUPA_CLOSE_AT_EXIT(L_LCRCloseLCrossRef, m_ownID);
  WriteAttributes();
}

void NupaLCrossRef::WriteAttributes() {
  NUPA_STORE_CALL(L_LCRSetRange(m_ownID, m_Range));
  if (m_paralink) SaveLinksLater(*this);
  NUPA_STORE_CALL(L_LCRSetURL(m_ownID, m_URL.c_str()));
}

void NupaLCrossRef::SaveLinks() {
  if (IdOrNull(m_paralink)) NUPA_STORE_CALL(L_LCRSetObjectId(m_ownID, m_paralink->m_ownID));
}

void NupaLCrossRef::DeleteChildrenInStore() {
  if (!IsInStore()) return;
  const auto opened = NUPA_OPEN(L_LCROpenLCrossRef, L_LCRCloseLCrossRef, m_ownID);
  for (const NupaNodePtr& child : m_list) {
    if (kGroupContentTypes.Contains(child->GetType())) child->DeleteInStore();
  }
}

RECERR NupaLCrossRef::DeleteInStore() { return NUPA_STORE_CALL(L_LCRDeleteLCrossRef(m_ownID)); }

void NupaLCrossRef::AddToStore(const NupaNodePtr& parent) {
  if (!parent.Is<NupaLPara>()) throw RECERR::InvalidObject;
  AdoptStoreObject(*this, L_LPAddLCrossRef(parent->m_ownID));
  L_LCRCloseLCrossRef(m_ownID);
}

void NupaLCrossRef::InsertInStore(const NupaNodePtr& parent, const NupaNodePtr&) {
  AddToStore(parent);
  AppendAgainThoseBehind(parent, *this);
}

void NupaLCrossRef::AppendAgain(const NupaNodePtr& parent) {
  DeleteInStore();
  if (!AdoptStoreObject(*this, L_LPAddLCrossRef(parent->m_ownID))) return;
  const auto opened = NUPA_CLOSE_AT_EXIT(L_LCRCloseLCrossRef, m_ownID);
  WriteAttributes();
}

void NupaLCrossRef::UnsupportedStoreOp() { throw RECERR::NeverSupported; }

RECERR NupaLCrossRef::SaveAndInsertThis(const NupaNodePtr&, const NupaNodePtr&) { throw RECERR::NeverSupported; }

void NupaLCrossRef::DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const {
  if (!setting.enabled) return;
  NupaNode::DumpXmlData(writer, setting);
  writer.WriteXmlText(m_URL);
}
