#include "core/ParagraphLettersBeyondTheirZone.h"

#include "Nupa/base/NodeTree.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaLPara.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "dorvu/Page.h"

namespace {

bool NamesAll(const NupaPZone& zone, _LS_COUNTRANGE letters) {
  return zone.m_Range.low <= letters.low && letters.high <= zone.m_Range.high;
}

}  // namespace

std::vector<ZoneLetters> ParagraphLettersBeyondTheirZone(const NupaPageHeader& page) {
  std::vector<ZoneLetters> beyond;
  if (!(page.m_pageState & L_PS_PAGE_FORMATTED) || !page.m_logPage) return beyond;
  for (const Ref<NupaLPara>& paragraph : CollectNodes<NupaLPara>(*page.m_logPage)) {
    const Ref<NupaLArea> area = paragraph->FindAncestor<NupaLArea>();
    const Ref<NupaPZone> zone = area ? area->m_pZone : nullptr;
    // A cell's paragraph lies in a table zone, whose letters are set by its cells.
    if (!zone || !IsPlainTextZone(zone->m_zoneType) || paragraph->m_Range.low >= paragraph->m_Range.high) continue;
    if (!NamesAll(*zone, paragraph->m_Range)) beyond.push_back({zone, paragraph->m_Range});
  }
  return beyond;
}
