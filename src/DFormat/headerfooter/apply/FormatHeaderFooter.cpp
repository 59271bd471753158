#include "DFormat/headerfooter/apply/FormatHeaderFooter.h"

#include <algorithm>

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/core/CheckedOpen.h"
#include "DFormat/headerfooter/apply/ApplyHeaderFooterLayout.h"
#include "DFormat/headerfooter/apply/CreateDocHeaderFooter.h"
#include "DFormat/headerfooter/apply/LeaveUnfoundHdrFooters.h"
#include "DFormat/headerfooter/apply/OmitHFParas.h"
#include "DFormat/headerfooter/apply/RebuildDocHeaderFooters.h"
#include "DFormat/headerfooter/apply/RemoveDocHeaderFooter.h"
#include "DFormat/headerfooter/apply/SplitParas.h"
#include "DFormat/headerfooter/apply/SynchronizeHeaderFooter.h"
#include "DFormat/headerfooter/detect/CHeaderFooterConsolidation.h"
#include "DFormat/headerfooter/detect/ComputeHeaderFooters.h"
#include "DFormat/headerfooter/detect/HFSettings.h"
#include "DFormat/headerfooter/detect/HFTrace.h"
#include "DFormat/logdoc/CLogDoc.h"
#include "DFormat/pleading/CPleadingNumbers.h"
#include "DFormat/structure/EndOnFailure.h"
#include "dorvu/LogicalPage.h"
#include "dorvu/PhysicalPage.h"

namespace {

constexpr uint32_t kStepsPerPage = 2;

// A read-only page can get no new header or footer. While they are held, detection sees only those that it has; after
// a failure they are dropped with the pass's other working data.
class HeldCandidates {
 public:
  // A relation repair may have taken a held paragraph from the page's paragraphs again. Added once more, it would
  // stay in the store unindexed, end the next hold early, and so give the read-only page a document footer.
  void PutBack() {
    for (const auto& [store, para] : m_held) store->InsertUnique(para);
    m_held.clear();
  }

  void Hold(DFParaInfoMap& store) {
    for (auto para = store.begin(); para != store.end();) {
      if (IsHeaderFooterGroupType(para->original)) {
        ++para;
      } else {
        m_held.emplace_back(&store, *para);
        para = store.Erase(para);
      }
    }
  }

 private:
  std::vector<std::pair<DFParaInfoMap*, DFParaInfo>> m_held;
};

void PrepareMarkedPages(CDocFormatter& formatter, LS_OBJID virtualPhysPage, HeldCandidates& held) {
  for (auto& [pageId, page] : formatter.m_pageMap) {
    if (!page.NeedsWork(DFM_HeaderFooter)) continue;
    if (page.HasState(L_PS_READ_ONLY_PAGE)) {
      held.Hold(page.m_headerstore);
      held.Hold(page.m_footerstore);
    }
    if (page.m_headerstore.empty()) RemoveDocHeader(formatter, pageId, virtualPhysPage);
    if (page.m_footerstore.empty()) RemoveDocFooter(formatter, pageId, virtualPhysPage);
  }
}

// A run within a section marks only the pages that a change touched: a page moved and its old and new neighbours, a
// page added, a page read again. Compared from those alone, the pages give too short a run of pages that repeat a
// line, or none, and the pass would take off them the running headers and footers that they showed and that a fresh
// build of the same pages gives them. Detection compares a page with the next one and the one after it, and a run of
// every other page makes a header or footer from three pages on. A changed page can give or take a header on itself
// and on the pages beside it (a page left alone takes its neighbours out of their runs); the shortest run of every
// other page that holds a page beside it reaches one place and two steps of two from the changed page, further than
// any other shortest run through it or its neighbours. So each changed page and the pages within that reach on either
// side of it, in the new order, are compared; the comparisons among pages further off find what the last pass found,
// their running headers and footers stay, and the pass takes along those that the compared pages share. A change can
// in principle carry further: a group scores by the length of its whole run, detection learns its margin from all
// runs it compares, and a page taken out of a run can leave its own neighbour alone. Following that means comparing
// every page that shares the header, at a cost that grows with the document; a reach of two or four places already
// leaves pages of the other parity without the headers of a fresh build. Which pages are built anew still follows
// their marks.
constexpr size_t kComparedAround = 1 + std::ranges::max(kHFPhases) * (kHFMinAlternatingPages - 1);

bool AnyPageMarked(const CDocFormatter& formatter) {
  return std::ranges::any_of(formatter.m_pageMap,
                             [](const auto& entry) { return entry.second.NeedsWork(DFM_HeaderFooter); });
}

std::set<LS_OBJID> PagesAlsoCompared(const CDocFormatter& formatter) {
  if (!AnyPageMarked(formatter)) return {};
  const std::vector<LS_OBJID>& order = formatter.m_logDoc->m_pages;
  std::set<LS_OBJID> pages;
  for (size_t index = 0; index < order.size(); ++index) {
    const CPageInfo* page = formatter.FindPage(order[index]);
    if (!page || !page->m_changed) continue;
    const size_t first = index < kComparedAround ? 0 : index - kComparedAround;
    const size_t last = std::min(order.size() - 1, index + kComparedAround);
    for (size_t near = first; near <= last; ++near) pages.insert(order[near]);
  }
  return pages;
}

// The pass has compared them: until the next change, the comparisons among them give what this pass found. A pass
// without a page to work on compares nothing, and leaves them for the next.
void ForgetChanges(CDocFormatter& formatter) {
  if (!AnyPageMarked(formatter)) return;
  for (auto& [pageId, page] : formatter.m_pageMap) page.m_changed = false;
}

HFList Detect(CDocFormatter& formatter, const DocHeaderFooterContext& context, HFSplitList& splits) {
  HeldCandidates held;
  PrepareMarkedPages(formatter, context.virtualPage.physical, held);
  HFList list;
  ComputeHeaderFooters(formatter.m_logDoc->m_pages, formatter.m_pageMap, list, splits, &formatter.m_progress,
                       PagesAlsoCompared(formatter));
  CreateSplitParaList(formatter, splits);
  if (CPleadingNumbers* numbers = context.pleadingNumbers) {
    numbers->Compute();
    numbers->CollectNumberParas(list);
    numbers->SetDisplacements();
  }
  SynchronizeHeaderFooter(list);
  if (kDFFormatterLog.IsOn(1)) LogHFListPageIds("HF List - After SynchronizeHeaderFooter:", list);
  held.PutBack();
  return list;
}

// What follows a barred paragraph that the user drew is not looked at.
bool HasOnlyBarredParas(const CPageInfo& page, const HFPageEntry& entry) {
  bool barred = false;
  for (const LS_OBJID paraId : entry.paraIds) {
    const DFParaInfo* para = FindWholePara(page.m_footerstore, paraId);
    if (!para) para = FindWholePara(page.m_headerstore, paraId);
    if (!para) para = FindWholePara(page.m_tempparas, paraId);
    if (!para) continue;
    if (!para->nonHeaderFooter) return false;
    barred = true;
    if (para->userDrawn) break;
  }
  return barred;
}

// A number is never lowered, and one that merely counts the pages is not kept.
void TakePageNumber(CPageInfo& page, const HFNumberSet& numbers) {
  if (numbers.empty()) return;
  if (numbers.size() > 1) {
    kDFFormatterLog.Line(1, "FormatHF: multiple pageNums encountered on page %d (size:%d) ", page.m_pageheaderId.pageId,
                         numbers.size());
  }
  const int32_t number = numbers.begin()->value;
  if (number <= page.m_startPageNumberValue || number == page.m_pageNumber) return;
  page.m_startPageNumberValue = number;
  L_LPGSetPageNumber(page.m_logicalPage, number);
}

// True when a page that is not new got a page-number field.
bool LayOutPages(CDocFormatter& formatter, HFList& list) {
  for (HFListEntry& entry : list) {
    std::erase_if(entry.pages, [&](const HFPageEntry& page) {
      return HasOnlyBarredParas(formatter.m_pageMap.at(page.pageId), page);
    });
  }
  std::set<LS_OBJID> numberedPages;
  for (const HFListEntry& entry : list) {
    for (const HFPageEntry& pageEntry : entry.pages) {
      CPageInfo& page = formatter.m_pageMap.at(pageEntry.pageId);
      TakePageNumber(page, pageEntry.numSet);
      page.m_pagestate |= L_PS_HEADER_FOOTER;
    }
    ApplyHeaderFooterLayout(formatter, entry, numberedPages);
  }
  kDFFormatterLog.Line(1, "After ApplyHeaderFooterLayout()");
  return !numberedPages.empty();
}

void RunPass(CDocFormatter& formatter, const DFReporter& reporter) {
  DocHeaderFooterContext context;
  auto& [physical, logical] = context.virtualPage;
  reporter.Check(L_PGGetLogicalPage(formatter.m_virtualPageId, &logical),
                 "L_PGGetLogicalPage( m_virtualPageId, &putHereLogPageId )");
  CheckedOpen logicalPage(reporter, logical, L_LPGOpenLLogicalPage, L_LPGCloseLLogicalPage,
                          "L_LPGOpenLLogicalPage( putHereLogPageId )", CheckedOpen::kLeaveOpen);
  reporter.Check(L_PGGetPhysicalPage(formatter.m_virtualPageId, &physical),
                 "L_PGGetPhysicalPage( m_virtualPageId, &putHerePhysPageId )");
  CheckedOpen physicalPage(reporter, physical, L_PPGOpenLPhysicalPage, L_PPGCloseLPhysicalPage,
                           "L_PPGOpenLPhysicalPage( putHerePhysPageId )", CheckedOpen::kLeaveOpen);

  std::optional<CPleadingNumbers> pleadingNumbers;
  if (sts_hfLineNumbers) context.pleadingNumbers = &pleadingNumbers.emplace(formatter);
  HFSplitList splits;
  HFList list = Detect(formatter, context, splits);
  ForgetChanges(formatter);
  context.rebuildOld = LayOutPages(formatter, list);
  RebuildDocHeaderFooters(formatter, list, context);
  LeaveUnfoundHdrFooters(formatter, list, physical);
  CleanupSplitParaList(splits);
  kDFFormatterLog.Line(2, "END OF FormatHeaderFooter()");

  logicalPage.Close("L_LPGCloseLLogicalPage( putHereLogPageId )");
  physicalPage.Close("L_PPGCloseLPhysicalPage( putHerePhysPageId )");
  OmitHFParas(formatter, list);
}

}  // namespace

void FormatHeaderFooter(CDocFormatter& formatter) {
  DFTrace trace(kDFFormatterSource, "CDocFormatter::FormatHeaderFooter");
  formatter.m_progress.OpenSegment(kStepsPerPage * formatter.GetPageCount(), formatter.m_progressShares.headerFooter);
  EndOnFailure(trace, [&] {
    trace.GuardPass({"Dorvu Error - HeaderFooter error", "Internal Error - HeaderFooter error"},
                    [&] { RunPass(formatter, trace); });
  });
}
