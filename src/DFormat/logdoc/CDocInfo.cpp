#include "DFormat/logdoc/CDocInfo.h"

#include "DFormat/logdoc/DocObjectTraits.h"
#include "Nupa/logical/NupaDHdrFooter.h"
#include "Nupa/logical/NupaDParaAttr.h"
#include "dibrel/Files.h"

namespace {

constexpr char kSeparator[] = "\t   --------------------------------------------------\n";

std::string IdFields(LS_OBJID id) { return StrFormat("%d,%d,%d", id.sectionId, id.pageId, id.localId); }

template <class Map>
void DumpIdMap(std::FILE* file, const char* title, const Map& map) {
  FilePrint(file, title, map.size());
  for (const auto& [id, node] : map) {
    FilePrint(file, "    ( (L_OBJID) , PTR ) = ( (%s) , %p )\n", IdFields(id), node.get());
  }
}

void DumpHdrFooters(std::FILE* file, const CDocInfo& info) {
  FilePrint(file, "  Page Id -> Header , Footer article ids; m_pagehdrfooters(%d)\n", info.m_pagehdrfooters.size());
  for (const auto& [page, articles] : info.m_pagehdrfooters) {
    FilePrint(file, "    ( (L_OBJID) , header(L_OBJID), footer(L_OBJID)) = ( (%s) , header(%s), footer(%s) )\n",
              IdFields(page), IdFields(articles.header), IdFields(articles.footer));
  }
  DumpIdMap(file, "  Article Id -> HeaderFooterPtr; m_hdrfooterarticles(%d) \n", info.m_hdrfooterarticles);
}

void DumpParaStyles(std::FILE* file, const CDocInfo& info) {
  FilePrint(file, "  DParaStylesPtr -> DParaAttrPtr; m_paraattrsbystyles(%d) \n", info.m_paraattrsbystyles.size());
  for (const auto& [style, attribute] : info.m_paraattrsbystyles) {
    FilePrint(file, "    ( PTR , PTR ) = ( %p , %p )\n", style.get(), attribute.get());
  }
  DumpIdMap(file, "  LParaStyleId -> DParaStylePtr; m_paraid(%d) \n", info.m_paraid);
  FilePrint(file, "  ParagraphStyle -> DParaStylePtr; m_parastyle(%d) \n", info.m_parastyle.size());
  for (const auto& [key, style] : info.m_parastyle) {
    FilePrint(file, "    ParaStyle\n");
    key.paraFormat.Dump(file);
    FilePrint(file, "    CharStyle %p \n", key.charStyle.get());
    FilePrint(file, "\t   TextLength %d\n", key.TextLength);
    FilePrint(file, "%s    ParaStylePtr %p \n", kSeparator, style.get());
  }
}

void DumpCharStyles(std::FILE* file, const CDocInfo& info) {
  DumpIdMap(file, "  LCharStyleId -> DCharStylePtr; m_charid(%d) \n", info.m_charid);
  FilePrint(file, "  CharacterStyle -> DCharStylePtr; m_charstyle(%d) \n", info.m_charstyle.size());
  for (const auto& [key, style] : info.m_charstyle) {
    FilePrint(file, "    CharStyle\n");
    key.charFormat.Dump(file);
    FilePrint(file, "    Font %p \n", key.font.get());
    FilePrint(file, "%s    CharStylePtr %p \n", kSeparator, style.get());
  }
}

void DumpFonts(std::FILE* file, const CDocInfo& info) {
  DumpIdMap(file, "  LFontId -> DFontPtr; m_fontid(%d) \n", info.m_fontid);
  FilePrint(file, "  Font -> DFontPtr; m_fontattr(%d) \n", info.m_fontattr.size());
  for (const auto& [attributes, font] : info.m_fontattr) {
    FilePrint(file, "    Font\n");
    attributes.Dump(file);
    FilePrint(file, "%s    FontPtr %p \n", kSeparator, font.get());
  }
}

}  // namespace

void CDocInfo::ClearMaps() {
  m_pagehdrfooters.clear();
  m_hdrfooterarticles.clear();
  m_languages.clear();
  m_paraattrsbystyles.clear();
  m_paraid.clear();
  m_parastyle.clear();
  m_charid.clear();
  m_charstyle.clear();
  m_fontid.clear();
  m_fontattr.clear();
}

void CDocInfo::DumpMaps(std::FILE* file) const {
  DumpHdrFooters(file, *this);
  DumpParaStyles(file, *this);
  DumpCharStyles(file, *this);
  DumpFonts(file, *this);
}
