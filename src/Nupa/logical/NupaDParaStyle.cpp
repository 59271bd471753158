#include "Nupa/logical/NupaDParaStyle.h"

#include "Nupa/base/StoreNodes.h"
#include "Nupa/logical/NupaDCharStyle.h"
#include "dorvu/Document.h"
#include "dorvu/DocumentStyles.h"
#include "dorvu/Styles.h"

void NupaDParaStyle::ClearLinks() {
  m_charStyle.reset();
  NupaLParaStyle::ClearLinks();
}

void NupaDParaStyle::LoadAndRegister() {
  if (ReadFromStore()) RegisterInStorage();
}

bool NupaDParaStyle::ReadFromStore() {
  if (!IsInStore()) return false;
  ThrowUnlessOk(NUPA_STORE_CALL(L_DPSOpenDParaStyle(m_ownID)));
  const auto opened = NUPA_CLOSE_AT_EXIT(L_DPSCloseDParaStyle, m_ownID);
  LS_OBJID charStyleId;
  ThrowUnlessOk(NUPA_STORE_CALL(L_DPSGetDCharStyle(m_ownID, &charStyleId)));
  m_charStyle = FindNodeInStorage(*this, charStyleId).As<NupaDCharStyle>();
  _LS_PARAGRAPHFORMAT format;
  ThrowUnlessOk(NUPA_STORE_CALL(L_DPSGetParFormat(m_ownID, &format)));
  m_paraFormat = format;
  NUPA_LOAD_TEXT(L_DPSGetStyleName, m_ownID, m_styleName);
  NUPA_STORE_CALL(L_DPSGetState(m_ownID, &m_state));
  m_lParaStyles = m_savedLParaStyles =
      TiedIdsOf(NUPA_STORE_CHILDREN(L_DPSInitLParaStyleIterator, L_DPSNextLParaStyleId, m_ownID));
  return true;
}

void NupaDParaStyle::WriteTree(LS_OBJID parentObjId, NodeType) {
  if (IsInStore()) {
    ThrowUnlessOk(NUPA_STORE_CALL(L_DPSOpenDParaStyle(m_ownID)));
  } else {
    ThrowUnlessOk(NUPA_CREATE_CALL(m_ownID = L_DDAddDParaStyle(parentObjId)));
    RegisterInStorage();
    m_savedLParaStyles.clear();
  }
  const auto opened = NUPA_CLOSE_AT_EXIT(L_DPSCloseDParaStyle, m_ownID);
  ThrowUnlessOk(NUPA_STORE_CALL(L_DPSSetParFormat(m_ownID, m_paraFormat)));
  NUPA_STORE_CALL(L_DPSSetState(m_ownID, m_state));
  NUPA_STORE_CALL(L_DPSSetStyleName(m_ownID, m_styleName.c_str()));
  if (m_charStyle) ThrowUnlessOk(NUPA_STORE_CALL(L_DPSSetDCharStyle(m_ownID, m_charStyle->m_ownID)));

  const auto tie = [this](LS_OBJID style) {
    NUPA_STORE_CALL(L_DPSAddLParaStyle(m_ownID, style));
    NUPA_STORE_CALL(L_LPSSetStyleName(style, m_styleName.c_str()));
  };
  const auto untie = [this](LS_OBJID style) { NUPA_STORE_CALL(L_DPSDeleteLParStyleId(m_ownID, style)); };
  // Both sets forget the objects that are gone, as those of a removed or re-made page are. Left in the current set,
  // they would be tied again, and fail, on every later write, and the document would name objects the store has lost.
  DropDeletedIds(m_lParaStyles);
  DropDeletedIds(m_savedLParaStyles);
  SyncTiedIds(m_lParaStyles, m_savedLParaStyles, tie, untie);
}
