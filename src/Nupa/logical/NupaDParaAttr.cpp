#include "Nupa/logical/NupaDParaAttr.h"

#include "Nupa/base/StoreNodes.h"
#include "Nupa/logical/DumpLines.h"
#include "Nupa/logical/NupaDParaStyle.h"
#include "dibrel/Files.h"
#include "dorvu/Document.h"
#include "dorvu/DocumentStyles.h"

void NupaDParaAttr::ClearLinks() {
  m_paraStyle.reset();
  NupaNode::ClearLinks();
}

void NupaDParaAttr::Load(const NupaLoadFilter&) {
  if (ReadFromStore()) RegisterInStorage();
}

bool NupaDParaAttr::ReadFromStore() {
  if (!IsInStore()) return false;
  ThrowUnlessOk(NUPA_STORE_CALL(L_DPOpenDParaAttr(m_ownID)));
  const auto opened = NUPA_CLOSE_AT_EXIT(L_DPCloseDParaAttr, m_ownID);
  LS_OBJID paraStyleId;
  ThrowUnlessOk(NUPA_STORE_CALL(L_DPGetDParaStyleId(m_ownID, &paraStyleId)));
  m_paraStyle = FindNodeInStorage(*this, paraStyleId).As<NupaDParaStyle>();
  _LS_PARAGRAPHFORMAT format;
  ThrowUnlessOk(NUPA_STORE_CALL(L_DPGetParFormat(m_ownID, &format, L_FALSE)));
  m_paraFormat = format;
  return true;
}

void NupaDParaAttr::WriteTree(LS_OBJID parentObjId, NodeType) {
  if (IsInStore()) {
    ThrowUnlessOk(NUPA_STORE_CALL(L_DPOpenDParaAttr(m_ownID)));
  } else {
    ThrowUnlessOk(NUPA_CREATE_CALL(m_ownID = L_DDAddDParaAttr(parentObjId)));
    RegisterInStorage();
  }
  const auto opened = NUPA_CLOSE_AT_EXIT(L_DPCloseDParaAttr, m_ownID);
  NUPA_STORE_CALL(L_DPSetParFormat(m_ownID, m_paraFormat));
  if (m_paraStyle) NUPA_STORE_CALL(L_DPSetDParaStyleId(m_ownID, m_paraStyle->m_ownID));
}

void NupaDParaAttr::DumpFields(std::FILE* file) const {
  FilePrint(file, " NupaDParaAttr\n");
  DumpParentAndId(file, *this);
  FilePrint(file, "  paraFormat   : \n");
  m_paraFormat.Dump(file);
  FilePrint(file, m_paraStyle ? "  paraStyle   : \n" : "  Has NO paraStyle   : \n");
  if (m_paraStyle) m_paraStyle->DumpFields(file);
}
