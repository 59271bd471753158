/*
 * Fills the list by comparing pages in pairs. Page numbers are masked first; then each page that
 * takes part is compared with its neighbours at distance two and one, on both sides. The whole
 * round runs twice, with the failed pairs forgotten in between, so that the second round can build
 * on what the first one chose. The relations that hold are then grouped into list entries and
 * sorted by position.
 */
#include "DFormat/headerfooter/detect/Computations.h"
#include "DFormat/headerfooter/detect/GroupRelations.h"
#include "DFormat/headerfooter/detect/HFTrace.h"
#include "DFormat/headerfooter/detect/PSimilar.h"
#include "DFormat/headerfooter/detect/PageNumbers.h"
#include "DFormat/headerfooter/detect/SortByPosition.h"
#include "DFormat/reader/AddParagraph.h"

namespace {

constexpr HFGroupingTitles kTitles{
    {"vHeader#1: ", "vHeader#2: "}, {"vFooter#1: ", "vFooter#2: "}, {"vNumber#1: ", "vNumber#2: "}, false};

void CheckPages(CHeaderFooterConsolidation& consolidation, DF_HeaderFooter& record, DF_HeaderFooter& neighbour,
                std::size_t phase) {
  const char* sign = neighbour.pageIndex < record.pageIndex ? "-" : "+";
  for (const bool isHeader : kHeaderThenFooter) {
    const char* side = SideLabel(isHeader);
    kHFTrace.Piece(2, "%s ######## CheckPages(%.2d, %s%.2d) ", side, record.TraceNumber(), sign, phase);
    if (!PSimilar(consolidation, record, neighbour, isHeader)) {
      kHFTrace.Line(2, "%s # RESULT: FALSE", side);
    } else if (!consolidation.m_alreadyChecked && kHFTrace.IsOn(2)) {
      // A remembered answer was logged when it was first found, so the stores are dumped for new
      // ones only.
      LogParaSet(StrFormat("%s # RESULT:    it: ", side), record.FindHeaderFooterStore(isHeader));
      LogParaSet(StrFormat("%s # RESULT: phase: ", side), neighbour.FindHeaderFooterStore(isHeader));
    }
  }
}

// What was read as header or footer text stays so, even on a page without a partner.
void AddNonOmissibleAndPrefferedHeaderFooters(CHeaderFooterConsolidation& consolidation, DF_HeaderFooter& record) {
  if (!record.TakesPart()) return;
  for (const bool isHeader : kHeaderThenFooter) {
    // A side that a comparison has already filled is left as it is.
    if (record.FindHeaderFooterStore(isHeader)) continue;
    for (const DFParaInfo& para : record.GetCandidateStore(isHeader)) {
      // Either type counts on either side, so footer text among the header candidates is kept as a
      // header. The store is made at the first hit, and a side without one stays null.
      if (HoldsHeaderText(para.original) || HoldsFooterText(para.original)) {
        record.GetHeaderFooterStore(isHeader).InsertUnique(para);
      }
    }
    const DFParaInfoMap* store = record.FindHeaderFooterStore(isHeader);
    if (!store) continue;
    // The page is paired with itself, so that it stands among the relations without a partner.
    // Being true, this pair survives the erasing between the rounds.
    AddRelation(consolidation.m_relations[isHeader], {record, record}, true);
    kHFTrace.Piece(2, "AddNonOmissibleAndPrefferedHeaderFooters/%s[%d,%d]: ", isHeader ? "HEADER" : "FOOTER",
                   record.TraceNumber(), record.TraceNumber());
    if (kHFTrace.IsOn(2)) LogParaList("", *store);
  }
}

void RelatePages(CHeaderFooterConsolidation& consolidation) {
  std::deque<DF_HeaderFooter>& records = consolidation.m_records;
  for (const std::size_t phase : kHFPhases) {
    for (std::size_t i = 0; i < records.size(); ++i) {
      if (!consolidation.BeginComparing(records[i])) continue;
      // Looking back is needed as well as ahead: when page 4 does not take part and page 5 does,
      // page 4 starts no comparison, and the pair is found from page 5 alone.
      if (i >= phase) CheckPages(consolidation, records[i], records[i - phase], phase);
      if (i + phase < records.size()) CheckPages(consolidation, records[i], records[i + phase], phase);
    }
  }
  for (DF_HeaderFooter& record : records) {
    // Waits for the end of both phases, since a store filled earlier would stand in place of a
    // match with a neighbour.
    AddNonOmissibleAndPrefferedHeaderFooters(consolidation, record);
    RestoreMaskedTexts(consolidation, record);
  }
}

}  // namespace

void Compute(CHeaderFooterConsolidation& consolidation, HFList& list) {
  kHFTrace.Line(1, "----- HEADERs - FOOTERs Compute START -----");
  FindAndMaskPageNumbers(consolidation);
  RelatePages(consolidation);
  // The pairs that failed get a second chance, with the paragraphs that have been chosen meanwhile.
  for (HFRelationMap& relations : consolidation.m_relations) EraseFalseRelations(relations);
  RelatePages(consolidation);

  for (DF_HeaderFooter& record : consolidation.m_records) RemoveUnwitnessedNumbers(consolidation, record);
  for (const bool isHeader : kHeaderThenFooter) GroupRelations(consolidation, list, isHeader, kTitles);
  if (kHFTrace.IsOn(1)) LogHFListPageIds("HF List - Before SortByPosition:", list);
  SortByPosition(consolidation, list);
  kHFTrace.Line(2, "===========----- Compute End -----================");
}
