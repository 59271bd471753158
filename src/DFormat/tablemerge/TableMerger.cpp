/*
 * Walks the logical pages of a document in order, gathers the tables of each and compares each
 * table with the one just before it, also across a page break. Where the signatures match, the two
 * tables are linked in both directions and the later one gets its header row count. The signature
 * of the previous table is the state carried through the walk. Failures are turned into a result
 * of false at the edge of the class, and the formatter pass logs that result between two banners.
 */
#include "DFormat/tablemerge/TableMerger.h"

#include <algorithm>
#include <span>

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/logdoc/CLogDoc.h"
#include "DFormat/structure/EndOnFailure.h"
#include "DFormat/tablemerge/TableSignature.h"
#include "Nupa/base/StoreCall.h"
#include "dorvu/Store.h"

namespace {

constexpr char kOperation[] = "CDocFormatter::MergeTables";
constexpr DFReporter kReporter(kTableMergeSource, kOperation);
constexpr DFFailureTexts kFailures{"Dorvu Error - MergeTables error", "Internal Error - MergeTables error"};

constexpr L_OBJTYPE kAreaLike[] = {L_OT_LAREA, L_OT_LCOLUMN, L_OT_LFRAMED, L_OT_LMULTICOLUMN};
constexpr L_OBJTYPE kFrames[] = {L_OT_LFRAMED};
constexpr L_OBJTYPE kColumns[] = {L_OT_LCOLUMN};
constexpr L_OBJTYPE kAreas[] = {L_OT_LAREA};
constexpr L_OBJTYPE kTables[] = {L_OT_LTABLE};

// In the order of the layout. Tables in cells, and tables that lie in no area, are left out.
void CollectTables(std::vector<LS_OBJID>& tables, const TypedObjId& object) {
  // Goes down into children of the wanted types; a child of another type is skipped with all that
  // lies below it.
  const auto lookInto = [&](std::span<const L_OBJTYPE> wanted, auto init, auto next) {
    for (const TypedObjId& child : StoreChildren(object.id, init, next)) {
      if (std::ranges::find(wanted, child.type) != wanted.end()) CollectTables(tables, child);
    }
  };
  switch (object.type) {
    case L_OT_LOGICALPAGE: {
      // The page has to stay open during both walks, so the object lives to the end of this case.
      const OpenedObject page(object.id, L_LPGOpenLLogicalPage, L_LPGCloseLLogicalPage);
      lookInto(kAreaLike, L_LPGInitArealikeIterator, L_LPGNextArealikeId);
      return lookInto(kFrames, L_LPGInitExtraLFramedIterator, L_LPGNextExtraLFramedId);
    }
    case L_OT_LFRAMED:
      return lookInto(kAreaLike, L_LFRInitLArealikeIterator, L_LFRNextLArealikeId);
    case L_OT_LMULTICOLUMN:
      return lookInto(kColumns, L_LMCOLInitLArealikeIterator, L_LMCOLNextLArealikeId);
    case L_OT_LCOLUMN:
      return lookInto(kAreas, L_LCOLInitLAreaIterator, L_LCOLNextLAreaId);
    case L_OT_LAREA:
      return lookInto(kTables, L_LAInitLParlikeIterator, L_LANextLParlikeId);
    case L_OT_LTABLE:
      return tables.push_back(object.id);
    default:
      return;
  }
}

void LogBanner(const char* text) {
  for (const char* line : {"", text, ""}) kDFFormatterLog.Line(1, line);
}

}  // namespace

bool TableMerger::MergeTables() {
  const DFTrace trace(kTableMergeSource, kOperation);
  try {
    LinkContinuedTables();
    m_stats.Dump();
    return true;
  } catch (RECERR code) {
    // A stop is not an error: it gives false too, but without a report.
    if (code != RECERR::Stopped) trace.ReportCaught(kFailures);
  } catch (...) {
    trace.ReportCaught(kFailures);
  }
  return false;
}

void TableMerger::LinkContinuedTables() {
  // Lives outside the page loop, so that the last table of one page meets the first of the next. A
  // page without tables in between does not reset it.
  TableSignature previous;
  for (const LS_OBJID pageId : m_pages) {
    LS_OBJID logPageId;
    kReporter.Check(L_PGGetLogicalPage(pageId, &logPageId), "L_PGGetLogicalPage(dorvuPageId, &logPageId)");
    std::vector<LS_OBJID> tables;
    if (logPageId) CollectTables(tables, {L_OT_LOGICALPAGE, logPageId});

    for (const LS_OBJID tableId : tables) {
      TableSignature signature;
      signature.Load(tableId);
      signature.Dump(1);
      // The id is unset until the first table has been loaded, so that one is compared with
      // nothing.
      if (previous.m_tableId && previous.Compare(signature, m_stats)) {
        LinkTables(previous.m_tableId, tableId);
        signature.SaveHeaderRows(tableId);
      }
      // Happens for unmatched tables too. In a chain of A, B and C, the last is compared with B,
      // not with A.
      previous = std::move(signature);
    }
  }
}

void TableMerger::LinkTables(LS_OBJID prevId, LS_OBJID nextId) {
  kReporter.Check(L_LTSetNextLTable(prevId, nextId), "L_LTSetNextLTable(idLPrev, idLNext)");
  kReporter.Check(L_LTSetPrevLTable(nextId, prevId), "L_LTSetPrevLTable(idLNext, idLPrev)");
  // Counted after both checks, so a failed link does not enter the statistics.
  m_stats.AddConnection(prevId, nextId);
}

void MergeTables(CDocFormatter& formatter) {
  DFTrace trace(kDFFormatterSource, kOperation);
  const auto pass = [&] {
    LogBanner("============== CDocFormatter::MergeTables START ==============");
    // The merger catches its own failures, so the closing banner is written after a failed merge
    // as well.
    if (!TableMerger(formatter.m_logDoc->m_pages).MergeTables()) kDFFormatterLog.Line(0, "MergeTables failed");
    LogBanner("============== CDocFormatter::MergeTables END ================");
  };
  EndOnFailure(trace, [&] { trace.GuardPass(kFailures, pass); });
}
