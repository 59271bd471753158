/*
 * Keeps the entries in a linked list, either appended as they come or inserted by the numbers of
 * their pages. `Insert` finds the place with `ComesBefore` and relies on the entries already
 * standing in that order.
 */
#include "DFormat/headerfooter/detect/HFList.h"

#include <algorithm>

namespace {

bool ComesBefore(const HFListEntry& a, const HFListEntry& b) {
  const auto [inA, inB] = std::ranges::mismatch(a.pages, b.pages, {}, &HFPageEntry::pageInDoc, &HFPageEntry::pageInDoc);
  const bool aEnded = inA == a.pages.end();
  const bool bEnded = inB == b.pages.end();
  if (aEnded && bEnded) return a.isHeader && !b.isHeader;
  // One sequence is a prefix of the other here, and the longer goes first: {1,2,3} before {1,2}.
  if (aEnded || bEnded) return bEnded;
  return inA->pageInDoc < inB->pageInDoc;
}

}  // namespace

std::vector<LS_OBJID> HFListEntry::PageIds() const {
  std::vector<LS_OBJID> ids;
  for (const HFPageEntry& page : pages) ids.push_back(page.pageId);
  return ids;
}

HFList::iterator HFList::Append(bool isHeader) {
  const iterator entry = m_entries.emplace(end());
  entry->isHeader = isHeader;
  return entry;
}

HFList::iterator HFList::Insert(HFListEntry entry) {
  const iterator next =
      std::find_if(begin(), end(), [&](const HFListEntry& other) { return !ComesBefore(other, entry); });
  return m_entries.insert(next, std::move(entry));
}
