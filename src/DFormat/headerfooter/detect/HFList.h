// What header/footer detection finds: an entry for each running header or footer, with the pages that it runs on.
#pragma once

#include <list>
#include <set>

#include "DFormat/core/CPageInfo.h"
#include "DFormat/headerfooter/detect/HFPageNumber.h"

struct HFPageEntry {
  IndexedObjIdList paraIds;  // in reading order, as far as the matching kept it
  HFNumberSet numSet;        // the page's confirmed numbers, of both sides
  LS_OBJID pageId;
  tagRECT bRect = kAbsentBox;  // around the paragraphs
  int32_t pageInDoc = 0;       // the page's `m_pageNumber`
};

// Lets a set of pages be searched by `pageInDoc`.
struct HFPageOrder {
  using is_transparent = void;

  bool operator()(const HFPageEntry& a, const HFPageEntry& b) const { return a.pageInDoc < b.pageInDoc; }
  bool operator()(const HFPageEntry& a, int32_t b) const { return a.pageInDoc < b; }
  bool operator()(int32_t a, const HFPageEntry& b) const { return a < b.pageInDoc; }
};

struct HFListEntry {
  std::vector<LS_OBJID> PageIds() const;

  std::set<HFPageEntry, HFPageOrder> pages;
  bool isHeader = false;
  tagRECT rect = kAbsentBox;
  uint32_t where = L_WHERE_EVERYWHERE;
};

// An entry keeps its place when its pages change, and its address until it is erased.
class HFList {
 public:
  using value_type = HFListEntry;
  using iterator = std::list<HFListEntry>::iterator;
  using const_iterator = std::list<HFListEntry>::const_iterator;

  iterator begin() { return m_entries.begin(); }
  iterator end() { return m_entries.end(); }
  const_iterator begin() const { return m_entries.begin(); }
  const_iterator end() const { return m_entries.end(); }
  bool empty() const { return m_entries.empty(); }
  std::size_t size() const { return m_entries.size(); }
  void clear() { m_entries.clear(); }

  // A new last entry, without pages.
  iterator Append(bool isHeader);
  // In the order of the page sequences, where a sequence comes before its own prefixes and a header before a footer.
  // The entry goes before those that equal it.
  iterator Insert(HFListEntry entry);
  iterator Erase(const_iterator position) { return m_entries.erase(position); }

 private:
  std::list<HFListEntry> m_entries;
};

// The paragraphs of a page that may be its header, or its footer.
inline DFParaInfoMap& GetCandidateStore(CPageInfo& page, bool isHeader) {
  return isHeader ? page.m_headerstore : page.m_footerstore;
}
