/*
 * Reads a paragraph style from the store, writes it back, copies it and prints it. Loading and
 * writing both keep the store object open until the method returns, and `WriteTree` calls
 * `WriteAttributes` within that time. The character style is a reference in memory but an id in
 * the store, so loading looks the id up and writing turns the reference back into an id.
 */
#include "Nupa/logical/NupaLParaStyle.h"

#include "Nupa/base/StoreNodes.h"
#include "Nupa/diag/DorvuInfoXMLWriter.h"
#include "Nupa/logical/DumpLines.h"
#include "Nupa/logical/NupaLCharStyle.h"
#include "Util/NodeSettings.h"
#include "dibrel/Files.h"
#include "dorvu/LogicalPage.h"
#include "dorvu/Styles.h"

void NupaLParaStyle::ReleaseReferences() {
  m_charStyle.reset();
  NupaNode::ReleaseReferences();
}

void NupaLParaStyle::ClearLinks() {
  m_charStyle.reset();
  NupaNode::ClearLinks();
}

void NupaLParaStyle::CopyAttributes(const NupaNodePtr& source) {
  NupaNode::CopyAttributes(source);
  // A source of another kind gives no more than the base class copies. The character style is
  // shared with the source, not duplicated.
  if (const Ref<NupaLParaStyle> style = source.As<NupaLParaStyle>()) {
    m_charStyle = style->m_charStyle;
    m_paraFormat = style->m_paraFormat;
    m_styleName = style->m_styleName;
  }
}

void NupaLParaStyle::Load(const NupaLoadFilter&) {
  NUPA_STORE_CALL(L_LPSOpenLParaStyle(m_ownID));
  if (!IsInStore()) return;
  const auto opened = NUPA_CLOSE_AT_EXIT(L_LPSCloseLParaStyle, m_ownID);
  RegisterInStorage();
  LS_OBJID charStyleId;
  NUPA_STORE_CALL(L_LPSGetLCharStyle(m_ownID, &charStyleId));
  // An id that finds no character style leaves the reference empty, and the next `WriteAttributes`
  // then stores a null id.
  m_charStyle = FindNodeInStorage(*this, charStyleId).As<NupaLCharStyle>();
  _LS_PARAGRAPHFORMAT format;
  NUPA_STORE_CALL(L_LPSGetParFormat(m_ownID, &format));
  m_paraFormat = format;
  NUPA_LOAD_TEXT(L_LPSGetStyleName, m_ownID, m_styleName);
}

void NupaLParaStyle::WriteTree(LS_OBJID parentId, NodeType) {
  if (IsInStore()) {
    NUPA_STORE_CALL(L_LPSOpenLParaStyle(m_ownID));
  } else if (!AdoptStoreObject(*this, L_LPGAddLParaStyle(parentId))) {
    // Without a store object there is nothing to close, so this leaves before the closing guard is
    // set up.
    return;
  }
  const auto opened = NUPA_CLOSE_AT_EXIT(L_LPSCloseLParaStyle, m_ownID);
  WriteAttributes();
}

void NupaLParaStyle::WriteAttributes() {
  NUPA_STORE_CALL(L_LPSSetLCharStyle(m_ownID, IdOrNull(m_charStyle)));
  NUPA_STORE_CALL(L_LPSSetParFormat(m_ownID, m_paraFormat));
  NUPA_STORE_CALL(L_LPSSetStyleName(m_ownID, m_styleName.c_str()));
}

void NupaLParaStyle::DumpFields(std::FILE* file) const {
  FilePrint(file, " Nupa*ParaStyle\n");
  DumpParentAndId(file, *this);
  DumpStyleName(file, m_styleName);
  if (m_charStyle) m_charStyle->DumpFields(file);
  m_paraFormat.Dump(file);
}

void NupaLParaStyle::DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const {
  if (!setting.enabled) return;
  NupaNode::DumpXmlData(writer, setting);
  writer.StartBeginNode("DorvuData");
  writer.AddAttribute("StyleName", m_styleName);
  if (m_charStyle && setting.pointers) writer.AddPtrAttribute("charStylePtr", m_charStyle.get());
  // A character style that has no store id yet gets no id attribute.
  if (IdOrNull(m_charStyle)) writer.AddObjIdAttribute("charStyleID", m_charStyle->m_ownID);
  writer.WriteParaFormatAttributes(m_paraFormat);
  writer.StopEmptyNode("DorvuData");
}
