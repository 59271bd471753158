#include "Nupa/logical/NupaLCharStyle.h"

#include "Nupa/base/StoreNodes.h"
#include "Nupa/diag/DorvuInfoXMLWriter.h"
#include "Nupa/logical/DumpLines.h"
#include "Nupa/logical/NupaLFont.h"
#include "Util/NodeSettings.h"
#include "dibrel/Files.h"
#include "dorvu/LogicalPage.h"
#include "dorvu/Styles.h"

void NupaLCharStyle::ClearLinks() {
  m_Font.reset();
  NupaNode::ClearLinks();
}

void NupaLCharStyle::CopyAttributes(const NupaNodePtr& source) {
  NupaNode::CopyAttributes(source);
  if (const Ref<NupaLCharStyle> style = source.As<NupaLCharStyle>()) {
    m_charFormat = style->m_charFormat;
    m_Font = style->m_Font;
    m_styleName = style->m_styleName;
  }
}

void NupaLCharStyle::Load(const NupaLoadFilter&) {
  NUPA_STORE_CALL(L_LCSOpenLCharStyle(m_ownID));
  if (!IsInStore()) return;
  const auto opened = NUPA_CLOSE_AT_EXIT(L_LCSCloseLCharStyle, m_ownID);
  RegisterInStorage();
  NUPA_STORE_CALL(L_LCSGetCharFormat(m_ownID, &m_charFormat));
  LS_OBJID fontId;
  NUPA_STORE_CALL(L_LCSGetLFontId(m_ownID, &fontId));
  m_Font = FindNodeInStorage(*this, fontId).As<NupaLFont>();
  NUPA_LOAD_TEXT(L_LCSGetStyleName, m_ownID, m_styleName);
}

void NupaLCharStyle::WriteTree(LS_OBJID parentId, NodeType) {
  if (IsInStore()) {
    NUPA_STORE_CALL(L_LCSOpenLCharStyle(m_ownID));
  } else if (!AdoptStoreObject(*this, L_LPGAddLCharStyle(parentId))) {
    return;
  }
  const auto opened = NUPA_CLOSE_AT_EXIT(L_LCSCloseLCharStyle, m_ownID);
  WriteAttributes();
}

void NupaLCharStyle::WriteAttributes() {
  NUPA_STORE_CALL(L_LCSSetCharFormat(m_ownID, m_charFormat));
  if (m_Font) NUPA_STORE_CALL(L_LCSSetLFontId(m_ownID, m_Font->m_ownID));
  NUPA_STORE_CALL(L_LCSSetStyleName(m_ownID, m_styleName.c_str()));
}

void NupaLCharStyle::DumpFields(std::FILE* file) const {
  FilePrint(file, " Nupa*CharStyle\n");
  DumpParentAndId(file, *this);
  DumpStyleName(file, m_styleName);
  if (m_Font) {
    const LS_OBJID id = m_Font->m_ownID;
    FilePrint(file, "  Font Id Id: (%d, %d, %d)\n", id.sectionId, id.pageId, id.localId);
  }
  FilePrint(file, "  charFormat   : \n");
  m_charFormat.Dump(file);
}

void NupaLCharStyle::DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const {
  if (!setting.enabled) return;
  NupaNode::DumpXmlData(writer, setting);
  writer.StartBeginNode("DorvuData");
  writer.AddAttribute("StyleName", m_styleName);
  // The font's name and family only: a style's dump names no pitch.
  _LS_FONTATTR font;
  if (m_Font) font = {.name = m_Font->m_fontAttr.name.c_str(), .family = m_Font->m_fontAttr.family};
  writer.WriteCharFormatAttributes(m_charFormat, font);
  writer.StopEmptyNode("DorvuData");
}
