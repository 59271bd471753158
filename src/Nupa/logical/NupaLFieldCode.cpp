#include "Nupa/logical/NupaLFieldCode.h"

#include "Nupa/base/StoreNodes.h"
#include "Nupa/diag/DorvuInfoXMLWriter.h"
#include "Util/NodeSettings.h"
#include "dorvu/FieldCode.h"
#include "dorvu/Names.h"
#include "dorvu/Paragraph.h"

void NupaLFieldCode::CopyAttributes(const NupaNodePtr& source) {
  NupaNode::CopyAttributes(source);
  if (const Ref<NupaLFieldCode> field = source.As<NupaLFieldCode>()) m_fieldCodeType = field->m_fieldCodeType;
}

void NupaLFieldCode::Load(const NupaLoadFilter&) {
  NUPA_STORE_CALL(L_LFCOpenLFieldCode(m_ownID));
  if (!IsInStore()) return;
  const auto opened = NUPA_CLOSE_AT_EXIT(L_LFCCloseLFieldCode, m_ownID);
  RegisterInStorage();
  NUPA_STORE_CALL(L_LFCGetRange(m_ownID, &m_Range));
  NUPA_STORE_CALL(L_LFCGetType(m_ownID, &m_fieldCodeType));
}

void NupaLFieldCode::WriteTree(LS_OBJID parentId, NodeType) {
  if (IsInStore()) {
    NUPA_STORE_CALL(L_LFCOpenLFieldCode(m_ownID));
  } else if (!AdoptStoreObject(*this, L_LPAddLFieldCode(parentId, m_Range))) {
    return;
  }
  const auto opened = NUPA_CLOSE_AT_EXIT(L_LFCCloseLFieldCode, m_ownID);
  WriteAttributes();
}

void NupaLFieldCode::WriteAttributes() {
  NUPA_STORE_CALL(L_LFCSetRange(m_ownID, m_Range));
  NUPA_STORE_CALL(L_LFCSetType(m_ownID, m_fieldCodeType));
}

// The model holds no number of its own for the field (a page number field's is the page's): the field keeps the
// stored one while it is out of the store, and puts it back with itself, or undo would give the page number back as 0.
RECERR NupaLFieldCode::DeleteInStore() {
  m_keptParam = 0;
  if (NUPA_STORE_CALL(L_LFCOpenLFieldCode(m_ownID)) == RECERR::Ok) {
    NUPA_STORE_CALL(L_LFCGetIntParam1(m_ownID, &m_keptParam));
    NUPA_STORE_CALL(L_LFCCloseLFieldCode(m_ownID));
  }
  return NUPA_STORE_CALL(L_LFCDeleteLFieldCode(m_ownID));
}

// The store only appends the fields of a paragraph; their order means nothing.
void NupaLFieldCode::AddToStore(const NupaNodePtr& parent) {
  if (!parent.Is(NodeType::Para)) throw RECERR::InvalidObject;
  if (!AdoptStoreObject(*this, L_LPAddLFieldCode(parent->m_ownID, m_Range))) return;
  NUPA_STORE_CALL(L_LFCSetIntParam1(m_ownID, m_keptParam));
  L_LFCCloseLFieldCode(m_ownID);
}

void NupaLFieldCode::InsertInStore(const NupaNodePtr& parent, const NupaNodePtr&) {
  AddToStore(parent);
  AppendAgainThoseBehind(parent, *this);
}

void NupaLFieldCode::AppendAgain(const NupaNodePtr& parent) {
  DeleteInStore();
  AddToStore(parent);
  if (IsInStore()) WriteTree(parent->m_ownID, NodeType::Para);
}

void NupaLFieldCode::DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const {
  if (!setting.enabled) return;
  NupaNode::DumpXmlData(writer, setting);
  writer.StartBeginNode("DorvuData");
  writer.AddStringAttributeIfNoEmpty("FieldCodeType", L_GetFieldCodeTypeName(m_fieldCodeType));
  writer.StopEmptyNode("DorvuData");
}
