/*
 * Keeps the state of one detection run: it makes a record for each listed page that the page map
 * knows, finds records by page id, and gives masked paragraphs their text back. The passes fill
 * the relations and the saved texts from outside, through the public members. The index and the
 * page pairs hold plain pointers to records, which works because a deque does not move its
 * elements when one is added at the end. The page map has to outlive the object, as the destructor
 * still writes to the candidates of its pages.
 */
#include "DFormat/headerfooter/detect/CHeaderFooterConsolidation.h"

#include "DFormat/core/DFProgress.h"
#include "DFormat/headerfooter/detect/HFTrace.h"
#include "morvat/Formatter.h"

namespace {

void TracePage(LS_OBJID id, const CPageInfo* page) {
  if (!page) {
    kHFTrace.Line(1, "\t\t\t !!!!!!!!!!!!! NULL ptr in CHeaderFooterConsolidation() PgId:%d", id.pageId);
  } else if (page->HasState(L_PS_HEADER_FOOTER)) {
    kHFTrace.Piece(1, "already processed PgId:%d", id.pageId);
    if (page->NeedsWork(DFM_HeaderFooter)) kHFTrace.Piece(1, "!!! and DF_HeaderFooter PgId:%d", id.pageId);
  } else if (page->NeedsWork(DFM_HeaderFooter)) {
    kHFTrace.Piece(1, "only DF_HeaderFooter PgId:%d", id.pageId);
  }
  kHFTrace.Line(1, "");
}

}  // namespace

CHeaderFooterConsolidation::CHeaderFooterConsolidation(std::span<const LS_OBJID> pageIds, PageInfoMap& pageMap,
                                                       DFProgress* progress, const std::set<LS_OBJID>& alsoCompared)
    : m_progress(progress) {
  kHFTrace.Line(1, "===================== HF Cons BEGIN =========================================");
  for (uint32_t index = 0; index < pageIds.size(); ++index) {
    const auto found = pageMap.find(pageIds[index]);
    CPageInfo* page = found == pageMap.end() ? nullptr : &found->second;
    TracePage(pageIds[index], page);
    // The index counts ids and not records, so a page that the map lacks leaves a gap: of three
    // ids with the second unknown, the two records get the indexes 0 and 2.
    if (page) AddRecord({pageIds[index], index, *page, alsoCompared.contains(pageIds[index])});
  }
  kHFTrace.Line(1, "=======================HF Cons END ======================================");
}

CHeaderFooterConsolidation::~CHeaderFooterConsolidation() {
  for (const DF_HeaderFooter& record : m_records) {
    for (const bool isHeader : kHeaderThenFooter) {
      for (DFParaInfo& para : record.GetCandidateStore(isHeader)) Unmask(para);
    }
  }
}

void CHeaderFooterConsolidation::AddRecord(DF_HeaderFooter record) {
  DF_HeaderFooter& added = m_records.emplace_back(std::move(record));
  // When an id is listed twice, both records stay in the deque, but a lookup finds the first.
  m_pageIndex.try_emplace(added.pageId, &added);
}

DF_HeaderFooter* CHeaderFooterConsolidation::FindRecord(LS_OBJID pageId) const {
  const auto found = m_pageIndex.find(pageId);
  return found == m_pageIndex.end() ? nullptr : found->second;
}

bool CHeaderFooterConsolidation::Unmask(DFParaInfo& para) const {
  // The saved text stays in the map, so a second call for the same paragraph gives the same text
  // again.
  const auto saved = m_numberedTexts.find(para.Key());
  if (saved == m_numberedTexts.end()) return false;
  para.text = saved->second;
  return true;
}

bool CHeaderFooterConsolidation::BeginComparing(const DF_HeaderFooter& record) const {
  // Comes before the check, so that pages left out count as steps too.
  if (m_progress) ReportProgress(*m_progress, 1);
  if (!record.TakesPart()) kHFTrace.Line(2, "### FALSE DF_HeaderFooter before PreProcess %d)", record.TraceNumber());
  return record.TakesPart();
}

void AddRelation(HFRelationMap& relations, const HFPagePair& pair, bool value) { relations.try_emplace(pair, value); }

void EraseFalseRelations(HFRelationMap& relations) {
  // A pair that failed has to leave the map before it can be entered as true, since `AddRelation`
  // does not overwrite.
  std::erase_if(relations, [](const auto& relation) { return !relation.second; });
}

void DumpHeaderFooterPerPage(std::string_view title, const std::deque<DF_HeaderFooter>& records) {
  if (!kHFTrace.IsOn(1)) return;
  const auto dump = [&](TraceFormat heading, bool isHeader, bool chosen) {
    kHFTrace.Line(1, heading, title);
    for (const DF_HeaderFooter& record : records) {
      kHFTrace.Piece(1, "pg%s[%d] ", record.pageId, record.pageIndex);
      const DFParaInfoMap* paras =
          chosen ? record.FindHeaderFooterStore(isHeader) : &record.GetCandidateStore(isHeader);
      // A missing store prints NULL, which tells it from one that is empty.
      paras ? LogParaList("", *paras, false, false) : LogText("NULL ");
    }
    kHFTrace.Line(1, "");
  };
  dump("=== %s validHeader per page ===", true, true);
  dump("=== %s validFooter per page ===", false, true);
  dump("=== %s ALL headers per page ===", true, false);
  dump("=== %s ALL footers per page ===", false, false);
}

void LogValidNumbers(std::string_view title, const DF_HeaderFooter& record, bool closeLine) {
  if (IsHFDumpOn(2)) LogNumberSetOrNull(title, record.validNumbers ? &*record.validNumbers : nullptr, closeLine);
}
