#include "Nupa/logical/NupaDFont.h"

#include "Nupa/base/StoreNodes.h"
#include "Nupa/diag/NodeDump.h"
#include "Nupa/logical/DumpLines.h"
#include "dorvu/Document.h"
#include "dorvu/DocumentStyles.h"

void NupaDFont::LoadAndRegister() {
  if (ReadFromStore()) RegisterInStorage();
}

bool NupaDFont::ReadFromStore() {
  if (!IsInStore()) return false;
  ThrowUnlessOk(NUPA_STORE_CALL(L_DFOpenDFont(m_ownID)));
  const auto opened = NUPA_CLOSE_AT_EXIT(L_DFCloseDFont, m_ownID);
  ThrowUnlessOk(NUPA_LOAD_TEXT(L_DFGetFontName, m_ownID, m_fontAttr.name));
  ThrowUnlessOk(NUPA_STORE_CALL(L_DFGetFamily(m_ownID, &m_fontAttr.family)));
  ThrowUnlessOk(NUPA_STORE_CALL(L_DFGetPitch(m_ownID, &m_fontAttr.pitch)));
  m_lFonts = m_savedLFonts = TiedIdsOf(NUPA_STORE_CHILDREN(L_DFInitLFontIterator, L_DFNextLFontId, m_ownID));
  return true;
}

void NupaDFont::WriteTree(LS_OBJID parentObjId, NodeType) {
  if (IsInStore()) {
    ThrowUnlessOk(NUPA_STORE_CALL(L_DFOpenDFont(m_ownID)));
  } else {
    ThrowUnlessOk(NUPA_CREATE_CALL(m_ownID = L_DDAddDFont(parentObjId)));
    RegisterInStorage();
    m_savedLFonts.clear();
  }
  const auto opened = NUPA_CLOSE_AT_EXIT(L_DFCloseDFont, m_ownID);
  ThrowUnlessOk(NUPA_STORE_CALL(L_DFSetFontName(m_ownID, m_fontAttr.name.c_str())));
  ThrowUnlessOk(NUPA_STORE_CALL(L_DFSetFamily(m_ownID, m_fontAttr.family)));
  NUPA_STORE_CALL(L_DFSetPitch(m_ownID, m_fontAttr.pitch));

  const auto tie = [this](LS_OBJID font) { NUPA_STORE_CALL(L_DFAddLFont(m_ownID, font)); };
  const auto untie = [this](LS_OBJID font) { NUPA_STORE_CALL(L_DFDeleteLFontId(m_ownID, font)); };
  // Both sets forget the objects that are gone, as those of a removed or re-made page are. Left in the current set,
  // they would be tied again, and fail, on every later write, and the document would name objects the store has lost.
  DropDeletedIds(m_lFonts);
  DropDeletedIds(m_savedLFonts);
  SyncTiedIds(m_lFonts, m_savedLFonts, tie, untie);
}

void NupaDFont::DumpTree(std::FILE* file, int depth, int index) const {
  DumpNodeBlock(*this, file, depth, index);
  int childIndex = 0;
  for (const NupaNodePtr& child : m_list) child->DumpTree(file, depth + 1, childIndex++);
  for (const LS_OBJID font : m_lFonts) DumpObjIdLine(file, font);
}
