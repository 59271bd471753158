/*
 * Joins pages that are alike in pairs until each connected set of pages is one entry of the list.
 * `GroupRelations` walks the relations of one side, traces each alike pair and hands it to
 * `PageGrouping`, which opens, extends or merges entries. A map from page to list iterator tells
 * which entry a page is in, so the map and the list must change together.
 */
#include "DFormat/headerfooter/detect/GroupRelations.h"

#include "DFormat/headerfooter/detect/HFTrace.h"

namespace {

void TracePair(const HFPagePair& pair, bool isHeader, const HFGroupingTitles& titles) {
  const DF_HeaderFooter& a = *pair.first;
  const DF_HeaderFooter& b = *pair.second;
  if (kHFTrace.IsOn(2)) {
    kHFTrace.Line(2, "%s # --------------- REL: %s / %d <==> %s / %d --------------- ", SideLabel(isHeader), a.pageId,
                  a.pageIndex, b.pageId, b.pageIndex);
    const auto& [titleA, titleB] = isHeader ? titles.headers : titles.footers;
    LogParaSet(titleA, a.FindHeaderFooterStore(isHeader));
    LogParaSet(titleB, b.FindHeaderFooterStore(isHeader));
  }
  LogValidNumbers(titles.numbers[0], a, titles.numbersEndLine);
  LogValidNumbers(titles.numbers[1], b, titles.numbersEndLine);
}

class PageGrouping {
 public:
  PageGrouping(HFList& list, bool isHeader) : m_list(list), m_isHeader(isHeader) {}

  // Two pages can share an entry without being alike themselves: the pairs (1,2), (3,4) and (2,3)
  // first give {1,2} and {3,4}, then the third merges both into {1,2,3,4}, in the place of the
  // first page's entry.
  void Connect(DF_HeaderFooter& a, DF_HeaderFooter& b) {
    const HFList::iterator entryA = EntryOf(a);
    const HFList::iterator entryB = EntryOf(b);
    if (entryA == m_list.end()) {
      const HFList::iterator entry = entryB == m_list.end() ? m_list.Append(m_isHeader) : entryB;
      Add(b, entry);
      Add(a, entry);
    } else if (entryB == m_list.end()) {
      Add(b, entryA);
    } else if (entryA != entryB) {
      Merge(entryB, entryA);
    }
  }

 private:
  HFList::iterator EntryOf(const DF_HeaderFooter& record) const {
    const auto found = m_entries.find(record.pageId);
    return found == m_entries.end() ? m_list.end() : found->second;
  }

  void Add(DF_HeaderFooter& record, HFList::iterator entry) {
    // The map decides whether the page is new, so a page that occurs in several pairs is built and
    // inserted once.
    if (m_entries.try_emplace(record.pageId, entry).second) entry->pages.insert(MakePageEntry(record, m_isHeader));
  }

  void Merge(HFList::iterator source, HFList::iterator target) {
    target->pages.merge(source->pages);
    // The pages of the source must point to the target before the erase, which invalidates the
    // source's iterator; iterators to other list entries stay valid.
    for (auto& [pageId, entry] : m_entries) {
      if (entry == source) entry = target;
    }
    m_list.Erase(source);
  }

  HFList& m_list;
  bool m_isHeader;
  std::map<LS_OBJID, HFList::iterator> m_entries;  // by page
};

}  // namespace

HFPageEntry MakePageEntry(DF_HeaderFooter& record, bool isHeader) {
  HFPageEntry entry;
  entry.pageId = record.pageId;
  entry.pageInDoc = record.pageInfo->m_pageNumber;
  if (record.validNumbers) entry.numSet = *record.validNumbers;
  // Footer ids go in at the front, which turns the store's order round: p1, p2, p3 becomes p3, p2,
  // p1.
  for (const DFParaInfo& para : record.GetHeaderFooterStore(isHeader)) {
    // The parts of a split paragraph share its id: each is listed, and the index names the first in the store.
    entry.paraIds.Insert(isHeader ? entry.paraIds.end() : entry.paraIds.begin(), para.id);
    // A paragraph whose left edge is unset is still listed, but adds nothing to the rectangle.
    if (para.physicalRect.left != kUnsetRect.left) entry.bRect = Union(entry.bRect, para.physicalRect);
  }
  return entry;
}

void GroupRelations(CHeaderFooterConsolidation& consolidation, HFList& list, bool isHeader,
                    const HFGroupingTitles& titles) {
  kHFTrace.Line(1, "");
  kHFTrace.Line(1, "-------------------- %sS RELATIONS -------------------- ", isHeader ? "HEADER" : "FOOTER");
  // The map starts empty, so entries that the list already holds are not extended.
  PageGrouping grouping(list, isHeader);
  for (const auto& [pair, alike] : consolidation.m_relations[isHeader]) {
    if (!alike) continue;
    TracePair(pair, isHeader, titles);
    grouping.Connect(*pair.first, *pair.second);
  }
}
