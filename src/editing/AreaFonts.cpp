#include "editing/AreaFonts.h"

#include "FontMapper/MappingFonts.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaLFont.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPFont.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "editing/CRTPageFormatter.h"
#include "editing/StoreSync.h"

namespace {

// Copies, because mapping fills in what recognition has not measured.
void CopyUsedFonts(const PFontMap& fonts, NupaPhysPage& page) {
  for (const _LS_LETTER& letter : page.m_letterArray) {
    const Ref<NupaPFont> source = FindPFontInMap(fonts, letter.pFontLocalId);
    if (!source || page.m_fontMap.contains(letter.pFontLocalId)) continue;
    const Ref<NupaPFont> font = CreateChildNode<NupaPFont>(page);
    font->CopyAttributes(source);
    font->localID = letter.pFontLocalId;
    // The store does not keep this; a recogniser that names a font has measured it too.
    font->m_trustedFontSize = !font->m_FontName.empty();
    page.m_fontMap.emplace(font->localID, font);
  }
}

// A page of one text zone.
Ref<NupaPageHeader> PageOfArea(const NupaLArea& area, const PFontMap& fonts) {
  const Ref<NupaPageHeader> header = MakeNode<NupaPageHeader>();
  header->SetStorage(area.m_storage);
  NupaPhysPage& page = *header->GetOrCreatePhysPage();
  page.m_letterArray = area.m_letterArray;
  CopyUsedFonts(fonts, page);

  const Ref<NupaPZone> zone = CreateChildNode<NupaPZone>(page);
  zone->CopyZoneData(area.m_pZone);
  zone->m_zoneType = L_ZONE_TEXT;
  zone->m_Range = {0, page.m_letterArray.Count()};
  return header;
}

}  // namespace

NodeList MapAreaFonts(FormatterSettingImpl& settings, NupaLArea& area, NupaTextRun& defaultRun, const PFontMap& fonts) {
  const Ref<NupaPageHeader> page = PageOfArea(area, fonts);
  MappingFonts(settings, *page);

  const NodeList runs = CollectNodesOfType(*FindFirstNode<NupaPZone>(*page), NodeType::TextRun);
  AppendChildNodes(area, runs);
  if (!runs.empty()) defaultRun.m_font = runs.front().As<NupaTextRun>()->m_font;
  const NodeList logicalFonts = CollectNodesOfType(*page->m_logPage, NodeType::Font);
  for (const NupaNodePtr& font : logicalFonts) UnlinkNode(font);
  page->ReleaseReferences();
  return logicalFonts;
}

void MergeAreaFonts(CRTPageFormatter& editor, NupaLArea& area, const Ref<NupaTextRun>& defaultRun) {
  std::vector<Ref<NupaTextRun>> runs = CollectNodes<NupaTextRun>(area);
  runs.push_back(defaultRun);
  std::vector<Ref<NupaLFont>> areaFonts = CollectNodes<NupaLFont>(area);
  // The area's fonts leave it first, so that none is found equal to itself and kept below the area: logical fonts live
  // on the page, and what rebuilds an area, or undoes that, does not follow fonts below it.
  for (const Ref<NupaLFont>& font : areaFonts) {
    UnlinkNode(font);
    font->m_textRuns.clear();
  }
  // Each font of the page takes the first area font of its face that is left, so a face that the area has twice
  // comes to the page once more.
  for (const Ref<NupaLFont>& pageFont : CollectNodes<NupaLFont>(*editor.m_logPage)) {
    const auto merged =
        std::ranges::find(areaFonts, pageFont->m_fontAttr, [](const auto& font) { return font->m_fontAttr; });
    if (merged == areaFonts.end()) continue;
    for (const Ref<NupaTextRun>& run : runs) {
      if (run->m_font == *merged) run->m_font = pageFont;
    }
    areaFonts.erase(merged);
  }
  for (const Ref<NupaLFont>& font : areaFonts) {
    editor.m_logPage->AddLFont(font);
    WriteSubTree(*font);
    editor.ReportNew(font);
  }
  editor.ReportModified(editor.m_logPage);
}

void MoveAreaFontsToPage(CRTPageFormatter& editor, NupaLArea& area) {
  for (const Ref<NupaLFont>& font : CollectNodes<NupaLFont>(area)) {
    editor.m_logPage->AddLFont(font);
    WriteSubTree(*font);
    editor.ReportNew(font);
  }
}
