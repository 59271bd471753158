// Counts the letters, words and regions of a page.
#include "Nupa/base/Letters.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPWordInfo.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"

namespace {

using Counts = std::map<L_STATISTICS_TYPE, uint32_t>;

// The flags add 0 or 1, so a region that is neither table nor picture still counts as a zone.
void CountRegion(Counts& counts, bool isTable, bool isPicture) {
  ++counts[L_STAT_ZONES];
  counts[L_STAT_TABLES] += isTable;
  counts[L_STAT_PICTURES] += isPicture;
}

// A word counts only once whitespace has ended it. The sums are kept apart and added once: a map lookup for every
// letter costs more than the counting.
void CountText(Counts& counts, std::span<const _LS_LETTER> letters) {
  uint32_t letterCount = 0, rejected = 0, words = 0, suspectWords = 0;
  bool inWord = false;
  bool suspect = false;
  for (const _LS_LETTER& letter : letters) {
    if (IsWhitespaceCode(letter.charCode)) {
      // The exchange reads the flag and clears it in one step, so of several spaces in a row only
      // the first counts a word.
      words += std::exchange(inWord, false);
      suspectWords += std::exchange(suspect, false);
    } else {
      inWord = true;
      // One suspect letter marks the whole word, and the mark lasts until the whitespace that ends
      // the word.
      suspect = suspect || (letter.suspectLevel & kLetterSuspectWord) != 0;
      ++letterCount;
      rejected += letter.charCode == kUnreadableLetter;
    }
  }
  counts[L_STAT_WORDS] += words;
  counts[L_STAT_SUSPECT_WORDS] += suspectWords;
  counts[L_STAT_LETTERS] += letterCount;
  counts[L_STAT_REJECTED_LETTERS] += rejected;
}

void CountLogicalPage(Counts& counts, const NupaLogPage& page, const NupaPhysPage* physPage) {
  for (const Ref<NupaLArea>& area : CollectNodes<NupaLArea>(page)) {
    CountRegion(counts, area->m_Type == L_AREA_TABLE, area->m_Type == L_AREA_PICTURE);
    if (!physPage) continue;
    // Letters are reached through the paragraphs, so those outside any paragraph of an area stay
    // uncounted. Each paragraph starts with fresh word state.
    for (const NupaNodePtr& para : CollectNodesOfType(*area, NodeType::Para)) {
      CountText(counts, physPage->m_letterArray.Slice(para->m_Range.low, para->m_Range.high));
    }
  }
}

void CountPhysicalPage(Counts& counts, const NupaPhysPage& page) {
  for (const Ref<NupaPZone>& zone : CollectNodes<NupaPZone>(page)) {
    CountRegion(counts, IsTableZone(zone->m_zoneType), IsPictureZone(zone->m_zoneType));
  }
  CountText(counts, page.m_letterArray);
}

}  // namespace

// The counters are set to zero first because the helpers add to what is there; a second call would
// otherwise double them. With both layers present the logical one decides what a region is, and
// the physical one merely lends its letters.
void NupaPageHeader::CountStatistics() {
  for (L_STATISTICS_TYPE key : {L_STAT_REJECTED_LETTERS, L_STAT_SUSPECT_WORDS, L_STAT_LETTERS, L_STAT_WORDS,
                                L_STAT_ZONES, L_STAT_TABLES, L_STAT_PICTURES}) {
    SetStatistic(key, 0);
  }
  if (m_logPage) {
    CountLogicalPage(m_pageStatistics, *m_logPage, m_physPage.get());
  } else if (m_physPage) {
    CountPhysicalPage(m_pageStatistics, *m_physPage);
  }
}
