/*
 * Finds pages whose page number candidates contradict one another and collects the paragraphs of
 * the unlikely ones in `m_paras`. JudgePage ranks the candidates of one page by how many numbers
 * in the list stand at a matching position, and DetectBadNumbers adds up the verdicts. A strong
 * rival ends the search for the whole document; too many undecided pages only set `m_ambiguous` at
 * the end.
 */
#include "DFormat/headerfooter/detect/CHF_BadNumbers.h"

#include "DFormat/headerfooter/detect/HFTrace.h"
#include "DFormat/headerfooter/detect/PageNumbers.h"

namespace {

constexpr double kMaxAmbiguousShare = 0.5;  // of the pages

void TraceAmbiguousDocument(const HFPageEntry& page, bool isHeader) {
  kHFTrace.Line(1, "%s#DetectBadNumbers WARNING: page numberings are too ambiguous at doc level (pg: %d)",
                isHeader ? "H" : "F:", page.pageId.pageId);
  for (const HFPageNumber& number : page.numSet) kHFTrace.Piece(1, "Num: %d ", number.value);
  kHFTrace.Line(1, "");
}

bool HasConflictingNumbers(const HFPageEntry& page) {
  if (page.numSet.size() < 2) return false;
  const bool agree = IsSingleNumberSet(page.numSet);
  LogNumberSet(agree ? "matching numbers on page: " : "conflicting numbers on page: ", page.numSet);
  return !agree;
}

}  // namespace

// Only numbers on the same side, header or footer, are compared. The number meets itself in the
// list, hence the 1 taken off: a position shared by five numbers gives 4. If not even the number
// itself matched, the result is -1, which JudgePage takes as a failure.
int32_t SupportCount(const HFList& list, const HFPageNumber& number) {
  int32_t count = 0;
  for (const HFListEntry& entry : list) {
    if (entry.isHeader != number.fromHeader) continue;
    for (const HFPageEntry& page : entry.pages) {
      for (const HFPageNumber& other : page.numSet) count += PositionsMatch(number.position, other.position);
    }
  }
  if (count == 0)
    kHFTrace.Line(1, "DetectBadNumbers ERROR: sanity check failed for cnt=%d, num=%d", count, number.value);
  return count - 1;
}

// Compares just the two ends, which relies on the set being ordered by value: 3 and 3 agree, 3 and
// 4 do not.
bool IsSingleNumberSet(const HFNumberSet& numbers) {
  return numbers.empty() || numbers.begin()->value == numbers.rbegin()->value;
}

const DFParaInfo* NumberToPara(const DFParaInfoMap& store, const HFPageNumber& number) {
  for (const DFParaInfo& para : store) {
    if (number.LiesIn(para.range)) return &para;
  }
  kHFTrace.Line(1, "CHF_BadNumbers::NumberToPara ERROR: %d (%d)", number.value, store.size());
  return nullptr;
}

bool CHF_BadNumbers::DetectBadNumbers(const CHeaderFooterConsolidation& consolidation, const HFList& list) {
  bool found = false;
  int32_t ambiguousPages = 0;
  for (const HFListEntry& entry : list) {
    for (const HFPageEntry& page : entry.pages) {
      const Conflict conflict = JudgePage(consolidation, list, page);
      if (conflict == Conflict::InDocument) {
        TraceAmbiguousDocument(page, entry.isHeader);
        m_ambiguous = true;
        return true;
      }
      // Settled pages count as found too, but only undecided ones count towards the threshold.
      found |= conflict != Conflict::None;
      ambiguousPages += conflict == Conflict::OnPage;
    }
  }
  const std::size_t pageCount = consolidation.m_records.size();
  // The share must be exceeded: of 10 records, 5 undecided pages are still accepted and 6 are not.
  if (ambiguousPages > static_cast<double>(pageCount) * kMaxAmbiguousShare) {
    kHFTrace.Line(1, "DetectBadNumbers: ambiguity counter reached threshold (%d/%d)", ambiguousPages, pageCount);
    m_ambiguous = true;
  }
  return found;
}

CHF_BadNumbers::Conflict CHF_BadNumbers::JudgePage(const CHeaderFooterConsolidation& consolidation, const HFList& list,
                                                   const HFPageEntry& page) {
  if (!HasConflictingNumbers(page)) return Conflict::None;
  struct Rival {
    const HFPageNumber* number;
    int32_t support;
  };
  std::vector<Rival> rivals;
  for (const HFPageNumber& number : page.numSet) rivals.push_back({&number, SupportCount(list, number)});
  // Among equals the first one wins. The others are told apart by address below, so a rival with
  // the same support is still judged.
  const Rival& best = *std::ranges::max_element(rivals, {}, &Rival::support);
  if (best.support < 0) {
    kHFTrace.Line(1, "DetectBadNumbers ERROR: no max found for page %d", page.pageInDoc);
    return Conflict::None;
  }
  DF_HeaderFooter* record = consolidation.FindRecord(page.pageId);
  if (!record) return Conflict::None;

  for (const Rival& rival : rivals) {
    if (&rival == &best) continue;
    // With 9 records the limit is 4, so a rival with support 5 makes the whole document ambiguous.
    if (rival.support > std::ssize(consolidation.m_records) / 2) return Conflict::InDocument;
    // With a best support of 5 the limit is 2: a rival with 3 leaves the page undecided, and all
    // its numbers are entered, the best included. A rival with 2 is entered alone.
    if (rival.support > best.support / 2) {
      kHFTrace.Line(1, "DetectBadNumbers: both numberings are too ambiguous: %d, %d on page %d", best.number->value,
                    rival.number->value, page.pageInDoc);
      for (const HFPageNumber& number : page.numSet) InsertFakeNum(*record, number);
      return Conflict::OnPage;
    }
    InsertFakeNum(*record, *rival.number);
  }
  return Conflict::Settled;
}

// What is kept is the whole paragraph around the number. A number that lies in no paragraph of its
// store is passed over.
void CHF_BadNumbers::InsertFakeNum(DF_HeaderFooter& record, const HFPageNumber& number) {
  const DFParaInfo* para = NumberToPara(record.GetHeaderFooterStore(number.fromHeader), number);
  if (!para) return;
  kHFTrace.Line(1, "%s#InsertFakeNum %d %s", SideLabel(number.fromHeader), number.value, para->id);
  m_paras.InsertUnique(*para);
}
