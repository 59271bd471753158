/*
 * Walks the paragraphs of text areas and cuts each one's letter range into the stretches that no
 * container holds; the page must have both its layers.
 */
#include "core/ParagraphLettersBeyondTheirZone.h"

#include "FontMapper/FontMapperData.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaLPara.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"

std::vector<ZoneLetters> ParagraphLettersBeyondTheirZone(const NupaPageHeader& page) {
  std::vector<ZoneLetters> beyond;
  const NupaPhysPage& physPage = *page.m_physPage;
  const std::vector<bool> named = HeldByContainers(physPage.m_letterArray, CollectLetterContainers(physPage));
  const auto count = static_cast<int32_t>(named.size());
  for (const Ref<NupaLPara>& paragraph : CollectNodes<NupaLPara>(*page.m_logPage)) {
    const Ref<NupaLArea> area = paragraph->FindAncestor<NupaLArea>();
    const Ref<NupaPZone> zone = area ? area->m_pZone : nullptr;
    // A cell's paragraph lies in a table zone, whose letters are set by its cells.
    if (!zone || !IsPlainTextZone(zone->m_zoneType)) continue;
    // Stored ranges may reach outside the letters; clamping both ends keeps every index into the
    // flags valid, and an empty range gives no stretch.
    const int32_t high = std::min(paragraph->m_Range.high, count);
    for (int32_t start = std::max(paragraph->m_Range.low, 0); start < high;) {
      if (named[static_cast<size_t>(start)]) {
        ++start;
        continue;
      }
      // With letters 13 and 14 named, a paragraph of 10 to 20 gives {10, 13} and {15, 20}, the end
      // being exclusive.
      int32_t end = start;
      while (end < high && !named[static_cast<size_t>(end)]) ++end;
      beyond.push_back({zone, {start, end}});
      start = end;
    }
  }
  return beyond;
}
