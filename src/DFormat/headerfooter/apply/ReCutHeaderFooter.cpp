/*
 * Splits the given pages into runs over every page, odd pages or even pages, and returns one list
 * entry for each run, with its pages and its band. The constructor measures the pages into
 * m_records, and the later steps read from there. Run groups the pages by position, then takes the
 * longest run out of a group until that group is empty, so entries come by length within a group
 * and not in document order. When margins are consolidated, LineUp also writes m_delta.y on pages
 * and registers area changes with the formatter.
 */
#include "DFormat/headerfooter/apply/ReCutHeaderFooter.h"

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/geometry/PositionConsolidation.h"
#include "DFormat/headerfooter/apply/AreaModifications.h"

namespace {

using PagesByNumber = std::map<int32_t, CPageInfo*>;

struct PageRun {
  std::vector<CPageInfo*> pages;
  uint32_t where = L_WHERE_EVERYWHERE;
};

// By the printed number, where there is one.
uint32_t ParityOf(const CPageInfo& page) {
  // The printed number wins over the position in the document: the fourth page, if it prints 1,
  // counts as odd.
  const bool isNumbered = page.m_startPageNumberValue != CPageInfo::kNoStartPageNumber;
  return (isNumbered ? page.m_startPageNumberValue : page.m_pageNumber) % 2 != 0 ? L_WHERE_ODDPAGE : L_WHERE_EVENPAGE;
}

// Of equally long runs, the first.
PageRun FindLongestRun(const PagesByNumber& pages) {
  PageRun best;
  for (const uint32_t where : {L_WHERE_EVERYWHERE, L_WHERE_ODDPAGE, L_WHERE_EVENPAGE}) {
    // Pages of one parity lie two apart. Of pages 1, 2, 3, 5, 7 without printed numbers, the first
    // pass finds 1 to 3, the odd pass finds 1, 3, 5, 7 and wins with four, and page 2 is left for
    // the next call.
    const int32_t step = where == L_WHERE_EVERYWHERE ? 1 : 2;
    PageRun run{{}, where};
    const auto endRun = [&] {
      if (run.pages.size() > best.pages.size()) best = run;
      run.pages.clear();
    };
    for (const auto& [number, page] : pages) {
      if (!(where & ParityOf(*page))) continue;
      if (!run.pages.empty() && number != run.pages.back()->m_pageNumber + step) endRun();
      run.pages.push_back(page);
    }
    // The last run has no gap after it that would end it inside the loop.
    endRun();
  }
  return best;
}

class ReCut {
 public:
  ReCut(CDocFormatter& formatter, std::span<CPageInfo* const> pages, const HFListEntry& source)
      : m_formatter(formatter), m_pages(pages), m_source(source) {
    // The methods below look records up with at(), which throws for a page that was not measured
    // here.
    for (CPageInfo* page : pages) CalcPageContentShape(*page, m_records[page->m_pageheaderId]);
  }

  HFList Run() {
    HFList runs;
    for (PagesByNumber& remaining : GroupByPosition()) {
      // This ends because a map that is not empty yields at least one page: each page matches the
      // pass for its own parity.
      while (!remaining.empty()) {
        const PageRun run = FindLongestRun(remaining);
        for (const CPageInfo* page : run.pages) remaining.erase(page->m_pageNumber);
        Fill(*runs.Append(m_source.isHeader), run);
      }
    }
    return runs;
  }

 private:
  bool ConsolidatesMargins() const { return m_formatter.HasFormatFlag(DFM_MarginConsolidation); }
  tagRECT BandOf(const PagePositionRecord& record) const {
    return m_source.isHeader ? record.headerRect : record.footerRect;
  }

  std::vector<PagePositionRecord> RecordsOf(std::span<CPageInfo* const> pages) const {
    std::vector<PagePositionRecord> records;
    for (const CPageInfo* page : pages) records.push_back(m_records.at(page->m_pageheaderId));
    return records;
  }

  std::vector<PagesByNumber> GroupByPosition() const {
    std::vector<PagePositionRecord> records = RecordsOf(m_pages);
    std::vector<PagePositionGroup> groups;
    if (ConsolidatesMargins()) {
      ConsolidatePagePositions(records, groups, MemberBands::Keep);
    } else {
      groups.emplace_back().members = std::move(records);
    }
    std::vector<PagesByNumber> result;
    for (const PagePositionGroup& group : groups) {
      PagesByNumber& pages = result.emplace_back();
      // The map sorts the members by page number, which the step test in FindLongestRun relies on.
      // Of two pages with the same number, the first stays.
      for (const PagePositionRecord& member : group.members)
        pages.try_emplace(member.pageInfo->m_pageNumber, member.pageInfo);
    }
    return result;
  }

  // A page that was drawn in with its old document header or footer brings the paragraphs that it has. Only those
  // typed as header or footer: the page's other candidates are body text, and a copy of them in the document header
  // or footer would show that text twice.
  HFPageEntry EntryOf(CPageInfo& page) const {
    const auto detected = m_source.pages.find(page.m_pageNumber);
    if (detected != m_source.pages.end()) return *detected;
    HFPageEntry entry;
    entry.pageId = page.m_pageheaderId;
    entry.pageInDoc = page.m_pageNumber;
    entry.bRect = BandOf(m_records.at(page.m_pageheaderId));
    for (const DFParaInfo& para : GetCandidateStore(page, m_source.isHeader)) {
      if (IsHeaderFooterGroupType(para.original)) entry.paraIds.PushBack(para.id);
    }
    return entry;
  }

  void Fill(HFListEntry& entry, const PageRun& run) {
    entry.where = run.where;
    for (CPageInfo* page : run.pages) entry.pages.insert(EntryOf(*page));
    if (ConsolidatesMargins()) return LineUp(entry, run);
    for (const HFPageEntry& page : entry.pages) {
      // A band whose left side still holds the unset marker is passed over, so that the marker
      // does not stretch the union.
      if (page.bRect.left != kUnsetRect.left) entry.rect = Union(entry.rect, page.bRect);
    }
  }

  // Only the pages that line up with the run's first take part.
  void LineUp(HFListEntry& entry, const PageRun& run) {
    std::vector<PagePositionRecord> records = RecordsOf(run.pages);
    std::vector<PagePositionGroup> groups;
    ConsolidatePositions(records, groups, MemberBands::Share, Centring::Off);
    entry.rect = BandOf(groups.front().consolidated);
    for (PagePositionRecord& member : groups.front().members) {
      CPageInfo& page = *member.pageInfo;
      // Widening comes first, because the registered record and the page entry's band are both
      // taken from the member afterwards.
      WidenBandsToMargins(member);
      page.m_delta.y = member.displacement.y;
      if (page.NeedsWork(DFM_MarginConsolidation)) RegisterAreaModification(m_formatter, page.m_pageheaderId, member);

      // Elements of a set cannot be changed in place, so the node is taken out, given its band and
      // put back. The find succeeds because Fill has inserted an entry for each page of the run.
      auto pageEntry = entry.pages.extract(entry.pages.find(page.m_pageNumber));
      pageEntry.value().bRect = BandOf(member);
      entry.pages.insert(std::move(pageEntry));
    }
  }

  CDocFormatter& m_formatter;
  const std::span<CPageInfo* const> m_pages;
  const HFListEntry& m_source;
  std::map<LS_OBJID, PagePositionRecord> m_records;  // by page
};

}  // namespace

HFList ReCutHeaderFooter(CDocFormatter& formatter, std::span<CPageInfo* const> pages, const HFListEntry& entry) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::ReCutHeaderFooter");
  return ReCut(formatter, pages, entry).Run();
}
