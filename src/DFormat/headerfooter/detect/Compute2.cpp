/*
 * Fills the list in at most two passes. A pass masks the page numbers, relates the pages through
 * an engine, puts the texts back and groups the relations into the list, which is then sorted and
 * rid of single entries. If the finished list shows pages with conflicting numbers, the results
 * are thrown away and the next pass runs with those numbers known. The bad numbers live outside
 * the passes and are what carries the lesson from one to the next.
 */
#include "DFormat/headerfooter/detect/Computations.h"
#include "DFormat/headerfooter/detect/GroupRelations.h"
#include "DFormat/headerfooter/detect/HFSettings.h"
#include "DFormat/headerfooter/detect/HFSimEngine.h"
#include "DFormat/headerfooter/detect/HFTrace.h"
#include "DFormat/headerfooter/detect/PageNumbers.h"
#include "DFormat/headerfooter/detect/RemoveSingleHFs.h"
#include "DFormat/headerfooter/detect/SortByPosition.h"

namespace {

// Iterations count from 0, so there are two passes at most.
constexpr int32_t kLastIteration = 1;
constexpr HFGroupingTitles kTitles{
    {"vHeader#1st: ", "vHeader#2nd: : "}, {"vFooter#1st: ", "vFooter#2nd: "}, {"vNumber#1st: ", "vNumber#2nd: "}, true};

void RelatePages(CHeaderFooterConsolidation& consolidation, const CHF_BadNumbers& badNumbers) {
  // A new engine for each pass, so none of its relations outlives the pass.
  HFSimEngine engine(badNumbers, consolidation.m_numberedTexts, consolidation.m_splitParas, sts_hfFilter.Get(),
                     sts_hfFilterCaseSensitive);
  std::deque<DF_HeaderFooter>& records = consolidation.m_records;
  for (const std::size_t phase : kHFPhases) {
    for (std::size_t i = 0; i < records.size(); ++i) {
      // Pages are compared ahead only, so a pair comes up once. With five records and phase 2, the
      // records 0, 1 and 2 find a partner, while 3 and 4 just report their progress.
      if (!consolidation.BeginComparing(records[i]) || i + phase >= records.size()) continue;
      for (const bool isHeader : kHeaderThenFooter) {
        engine.AddPageRelation(records[i], records[i + phase], static_cast<int32_t>(phase), isHeader);
      }
    }
  }
  // Runs once for both phases, when the engine knows all the page relations of the pass.
  IterateHeaderFooters(engine, records, consolidation.m_relations);
}

void Compute2_Pass(CHeaderFooterConsolidation& consolidation, HFList& list, const CHF_BadNumbers& badNumbers) {
  FindAndMaskPageNumbers(consolidation);
  RelatePages(consolidation, badNumbers);
  for (DF_HeaderFooter& record : consolidation.m_records) RestoreMaskedTexts(consolidation, record);
  for (HFRelationMap& relations : consolidation.m_relations) EraseFalseRelations(relations);
  for (DF_HeaderFooter& record : consolidation.m_records) RemoveUnwitnessedNumbers(consolidation, record);
  for (const bool isHeader : kHeaderThenFooter) GroupRelations(consolidation, list, isHeader, kTitles);
}

void Compute2_Reset(CHeaderFooterConsolidation& consolidation, HFList& list) {
  // The entries say which paragraphs to release, so this has to come before the list is cleared.
  for (const HFListEntry& entry : list) ReleaseChosenParas(consolidation, entry, "Compute2_Reset");
  list.clear();
  // Left in place, old relations would win over those of the next pass, because `AddRelation`
  // keeps a known value.
  consolidation.m_relations = {};
  for (DF_HeaderFooter& record : consolidation.m_records) {
    // The possible numbers, the saved texts and the split paragraphs are not cleared here.
    record.validNumbers.reset();
    record.preprocessed = false;
  }
}

}  // namespace

void Compute2(CHeaderFooterConsolidation& consolidation, HFList& list) {
  kHFTrace.Line(1, "----- HEADERs - FOOTERs Compute2 START -----");
  CHF_BadNumbers badNumbers;
  int32_t& iteration = consolidation.m_iteration;
  for (iteration = 0;; ++iteration) {
    Compute2_Pass(consolidation, list, badNumbers);
    if (kHFTrace.IsOn(1)) LogHFListPageIds("HF List - Before SortByPosition:", list);
    SortByPosition(consolidation, list);
    RemoveSingleHFs(consolidation, list);
    if (!badNumbers.DetectBadNumbers(consolidation, list)) {
      kHFTrace.Line(1, "Compute2: iteration#%d: found no bad numbers", iteration);
      break;
    }
    if (iteration == kLastIteration) {
      // The list is kept as it is, conflicts included; stopping before the reset is what saves it.
      kHFTrace.Line(1, "Compute2: iteration#%d: stop by reaching max iter", iteration);
      break;
    }
    kHFTrace.Line(1, "Compute2: re-iteration due to found bad page numbers");
    Compute2_Reset(consolidation, list);
  }
  kHFTrace.Line(2, "===========----- Compute2 End -----================");
}
