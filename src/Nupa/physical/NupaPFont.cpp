/*
 * Keeps a physical font in step with its store object and prints it as text or XML. Load reads the
 * values by id, while WriteTree opens or adds the font, writes through WriteAttributes and closes
 * it on leaving. AddToStore only creates the store object, so the values reach the store through a
 * later write. The local id is derived from the store id and is set anew by Load and WriteTree.
 */
#include "Nupa/physical/NupaPFont.h"

#include "Nupa/base/StoreNodes.h"
#include "Nupa/diag/DorvuInfoXMLWriter.h"
#include "Nupa/diag/NodeDump.h"
#include "dibrel/Files.h"
#include "dorvu/PhysicalFont.h"
#include "dorvu/PhysicalPage.h"

namespace {

// Any value but 0 counts as true, so 2 prints the same as 1.
const char* TruthName(int32_t value) { return value != 0 ? "true" : "false"; }

}  // namespace

void NupaPFont::Load(const NupaLoadFilter&) {
  NUPA_STORE_CALL(L_PFGetPFont(m_ownID, &m_pFont));
  NUPA_STORE_CALL(L_PFGetScale(m_ownID, &m_Scale));
  NUPA_LOAD_TEXT(L_PFGetFontName, m_ownID, m_FontName);
  // The store id has to be known before this; the local part is narrowed to 32 bits.
  localID = static_cast<int32_t>(m_ownID.localId);
  RegisterInStorage();
}

void NupaPFont::WriteTree(LS_OBJID parentId, NodeType) {
  if (IsInStore()) {
    NUPA_STORE_CALL(L_PFOpenPFont(m_ownID));
  } else {
    // A font not yet in the store is added to the page given as parent and is open from then on,
    // as it is after the open call in the other branch. Both ways thus share the one close below.
    AdoptStoreObject(*this, L_PPGAddPFont(parentId));
  }
  if (!IsInStore()) return;
  const auto opened = NUPA_CLOSE_AT_EXIT(L_PFClosePFont, m_ownID);
  // A font that was just added has its id only from this point, so the local id cannot be set
  // earlier.
  localID = static_cast<int32_t>(m_ownID.localId);
  WriteAttributes();
}

void NupaPFont::WriteAttributes() {
  NUPA_STORE_CALL(L_PFSetPFont(m_ownID, m_pFont));
  NUPA_STORE_CALL(L_PFSetScale(m_ownID, m_Scale));
  NUPA_STORE_CALL(L_PFSetFontName(m_ownID, m_FontName.c_str()));
}

RECERR NupaPFont::DeleteInStore() { return NUPA_STORE_CALL(L_PFDeletePFont(m_ownID)); }

// The parent has to lead to a physical page, since fonts are added to one. Adding leaves the font
// open, so it is closed here; WriteTree can open it again by its id.
void NupaPFont::AddToStore(const NupaNodePtr& parent) {
  AdoptStoreObject(*this, L_PPGAddPFont(RequiredParentId(parent, NodeType::PhysPage)));
  L_PFClosePFont(m_ownID);
}

void NupaPFont::CopyAttributes(const NupaNodePtr& source) {
  NupaNode::CopyAttributes(source);
  const Ref<NupaPFont> font = source.As<NupaPFont>();
  if (!font) return;
  // The copy carries the source's local id until its own Load or WriteTree replaces it. Code that
  // looks fonts up by this id can meet the same number twice in between.
  localID = font->localID;
  m_pFont = font->m_pFont;
  m_Scale = font->m_Scale;
  // Going through the character pointer copies the name up to its first null character.
  m_FontName = font->m_FontName.c_str();
}

// Bit fields and colours are printed in hexadecimal, the colours with a name beside them. The last
// entry ends with an empty line, which separates one font from the next.
void NupaPFont::DumpFields(std::FILE* file) const {
  NupaNode::DumpFields(file);
  FilePrint(file, " NupaPFont\n");
  FilePrint(file, "  localID: %d\n", localID);
  FilePrint(file, "  smallCaps: 0x%02x\n", m_pFont.smallCaps);
  FilePrint(file, "  style: 0x%02x\n", m_pFont.style);
  FilePrint(file, "  highLetterNumber: %u\n", m_pFont.highLetterNumber);
  FilePrint(file, "  highLetterSize: %u\n", m_pFont.highLetterSize);
  FilePrint(file, "  lowLetterNumber: %u\n", m_pFont.lowLetterNumber);
  FilePrint(file, "  lowLetterSize: %u\n", m_pFont.lowLetterSize);
  FilePrint(file, "  width: %d\n", m_pFont.width);
  FilePrint(file, "  backgroundColor = 0x%08x,  %s\n", m_pFont.backgroundColor,
            DumpNameOfColor(m_pFont.backgroundColor));
  FilePrint(file, "  foregroundColor: 0x%08x,  %s\n", m_pFont.foregroundColor,
            DumpNameOfColor(m_pFont.foregroundColor));
  FilePrint(file, "  slant: 0x%02x\n", m_pFont.slant);
  FilePrint(file, "  boldness: 0x%02x\n", m_pFont.boldness);
  FilePrint(file, "  underline: %s\n", TruthName(m_pFont.underline));
  FilePrint(file, "  strikethrough: %s\n", TruthName(m_pFont.strikethrough));
  FilePrint(file, "  subSuperScript: %s\n", DumpNameOf(m_pFont.subSuperScript));
  FilePrint(file, "  invertedText: %s\n", TruthName(m_pFont.invertedText));
  FilePrint(file, "  language: %d\n", m_pFont.language);
  FilePrint(file, "  scale: %d\n", m_Scale);
  FilePrint(file, "  font name: %s\n\n", m_FontName);
}

void NupaPFont::DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const {
  if (!setting.enabled) return;
  NupaNode::DumpXmlData(writer, setting);

  // The element is closed when this object goes out of scope, so everything written below ends up
  // inside FMData.
  const XmlElement data(writer, "FMData");
  writer.AddAttribute("FontName", m_FontName);
  writer.AddAttribute("Scale", m_Scale);
  writer.WritePFontXml(m_pFont);
}
