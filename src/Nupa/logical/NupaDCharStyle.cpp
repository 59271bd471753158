#include "Nupa/logical/NupaDCharStyle.h"

#include "Nupa/base/StoreNodes.h"
#include "Nupa/logical/NupaDFont.h"
#include "dorvu/Document.h"
#include "dorvu/DocumentStyles.h"
#include "dorvu/Styles.h"

void NupaDCharStyle::ClearLinks() {
  m_Font.reset();
  NupaLCharStyle::ClearLinks();
}

void NupaDCharStyle::LoadAndRegister() {
  if (ReadFromStore()) RegisterInStorage();
}

bool NupaDCharStyle::ReadFromStore() {
  if (!IsInStore()) return false;
  ThrowUnlessOk(NUPA_STORE_CALL(L_DCSOpenDCharStyle(m_ownID)));
  const auto opened = NUPA_CLOSE_AT_EXIT(L_DCSCloseDCharStyle, m_ownID);
  ThrowUnlessOk(NUPA_STORE_CALL(L_DCSGetCharFormat(m_ownID, &m_charFormat)));
  NUPA_STORE_CALL(L_DCSGetState(m_ownID, &m_state));
  LS_OBJID fontId;
  ThrowUnlessOk(NUPA_STORE_CALL(L_DCSGetFontId(m_ownID, &fontId)));
  m_Font = FindNodeInStorage(*this, fontId).As<NupaDFont>();
  NUPA_LOAD_TEXT(L_DCSGetStyleName, m_ownID, m_styleName);
  m_lCharStyles = m_savedLCharStyles =
      TiedIdsOf(NUPA_STORE_CHILDREN(L_DCSInitLCharStyleIterator, L_DCSNextLCharStyleId, m_ownID));
  return true;
}

void NupaDCharStyle::WriteTree(LS_OBJID parentObjId, NodeType) {
  if (IsInStore()) {
    ThrowUnlessOk(NUPA_STORE_CALL(L_DCSOpenDCharStyle(m_ownID)));
  } else {
    ThrowUnlessOk(NUPA_CREATE_CALL(m_ownID = L_DDAddDCharStyle(parentObjId)));
    RegisterInStorage();
    m_savedLCharStyles.clear();
  }
  const auto opened = NUPA_CLOSE_AT_EXIT(L_DCSCloseDCharStyle, m_ownID);
  ThrowUnlessOk(NUPA_STORE_CALL(L_DCSSetCharFormat(m_ownID, m_charFormat)));
  NUPA_STORE_CALL(L_DCSSetState(m_ownID, m_state));
  ThrowUnlessOk(NUPA_STORE_CALL(L_DCSSetFontId(m_ownID, IdOrNull(m_Font))));
  NUPA_STORE_CALL(L_DCSSetStyleName(m_ownID, m_styleName.c_str()));

  const auto tie = [this](LS_OBJID style) {
    NUPA_STORE_CALL(L_DCSAddLCharStyle(m_ownID, style));
    NUPA_STORE_CALL(L_LCSSetStyleName(style, m_styleName.c_str()));
  };
  const auto untie = [this](LS_OBJID style) { NUPA_STORE_CALL(L_DCSDeleteLCharStyleId(m_ownID, style)); };
  // Both sets forget the objects that are gone, as those of a removed or re-made page are. Left in the current set,
  // they would be tied again, and fail, on every later write, and the document would name objects the store has lost.
  DropDeletedIds(m_lCharStyles);
  DropDeletedIds(m_savedLCharStyles);
  SyncTiedIds(m_lCharStyles, m_savedLCharStyles, tie, untie);
}
