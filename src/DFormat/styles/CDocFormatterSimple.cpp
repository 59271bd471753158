#include "DFormat/styles/CDocFormatterSimple.h"

#include "DFormat/cluster/DFStyleParams.h"
#include "DFormat/cluster/DiffStatistics.h"
#include "DFormat/core/CDocFormatter.h"
#include "DFormat/core/CheckedOpen.h"
#include "DFormat/logdoc/CLogDoc.h"
#include "DFormat/styles/StyleAssignment.h"
#include "dorvu/Document.h"
#include "dorvu/LogicalPage.h"

namespace {

constexpr DFReporter kReporter(kSimpleFormatterSource);
constexpr const TraceLog& kTrace = kSimpleFormatterTrace;

constexpr uint32_t kStepsPerPage = 5;

bool IsProcessed(const CPageInfo& page) { return page.HasState(L_PS_PAGE_FORMATTED) && page.m_logicalPage; }
bool HasParagraphs(const CPageInfo& page) { return IsProcessed(page) && !page.m_tempparas.empty(); }

std::vector<LS_OBJID> ProcessedLogicalPages(CDocFormatter& formatter) {
  std::vector<LS_OBJID> pages;
  for (const CPageInfo* page : formatter.PagesInOrder()) {
    if (IsProcessed(*page)) pages.push_back(page->m_logicalPage);
  }
  return pages;
}

void CollectPageFormats(CDocFormatter& formatter, StyleSelector& selector) {
  for (CPageInfo* page : formatter.PagesInOrder()) {
    if (!HasParagraphs(*page)) continue;
    CheckedOpen opened(kReporter, page->m_logicalPage, L_LPGOpenLLogicalPage, L_LPGCloseLLogicalPage,
                       "L_LPGOpenLLogicalPage(cpi.m_logicalPage)");
    selector.SelectPageStyles(*page);
    selector.ProcessLinkedParas();
    opened.Close("L_LPGCloseLLogicalPage(cpi.m_logicalPage)");
    ReportProgress(formatter.m_progress, 1);
  }
}

template <class Clusterers, class Assign>
void ComputeEach(Clusterers& clusterers, const char* heading, Assign assign) {
  for (int32_t type = 0; type < kStyleTypeCount; ++type) {
    if (clusterers[type].m_clusters.empty()) continue;
    kTrace.Line(kTraceSummary, heading, type);
    clusterers[type].Compute();
    clusterers[type].RankRepresentatives();
    assign(static_cast<DFStyleType>(type));
  }
}

void SetPageStates(CDocFormatter& formatter) {
  for (CPageInfo* page : formatter.PagesInOrder()) {
    page->m_pagestate |= L_PS_STYLES;
    page->WritePageState(formatter.PageList());
    ReportProgress(formatter.m_progress, 1);
  }
}

}  // namespace

bool CDocFormatterSimple::HasPages(const CDocFormatter& formatter) {
  return std::ranges::any_of(formatter.m_logDoc->m_pages, [&](LS_OBJID pageId) {
    const CPageInfo* page = formatter.FindPage(pageId);
    return page != nullptr && HasParagraphs(*page);
  });
}

void CDocFormatterSimple::Run() {
  if (m_formatter.m_pageMap.empty()) return;
  if (m_formatter.m_logDoc->m_pages.empty()) return kTrace.Line(kTraceSummary, "refusing to run with no page");
  try {
    FormatStyle();
  } catch (RECERR code) {
    if (code == RECERR::Stopped || IsFormatterError(code)) {
      kReporter.Log("End");
      throw;
    }
    kTrace.Line(kTraceWarnings, "Dorvu Error - Style Consolidation error");
  } catch (...) {
    kTrace.Line(kTraceWarnings, "Internal Error - Style Consolidation error");
  }
}

void CDocFormatterSimple::FormatStyle() {
  const DFTrace trace(kSimpleFormatterSource, "CDocFormatterSimple::FormatStyle");
  CLogDoc& document = *m_formatter.m_logDoc;
  DFProgress& progress = m_formatter.m_progress;
  const uint32_t pageCount = m_formatter.GetPageCount();
  progress.OpenSegment(kStepsPerPage * pageCount, m_formatter.m_progressShares.styles);
  DFStyleParams::Load();

  const auto selector = std::make_unique<StyleSelector>(document, m_formatter.m_formatFlags);
  StyleAssignment assignment(document, *selector, ProcessedLogicalPages(m_formatter));
  CollectPageFormats(m_formatter, *selector);

  ComputeEach(selector->m_charClusterers, "============ CHAR CLUSTERER[%d] COMPUTE ==============",
              [&](DFStyleType type) { assignment.AssignCharStyles(type); });
  ReportProgress(progress, pageCount);

  ComputeEach(selector->m_paraClusterers, "============ PARA CLUSTERER[%d] COMPUTE ===============",
              [&](DFStyleType type) { assignment.AssignParaStyles(type); });
  CheckedOpen opened(trace, document.m_ownID, L_DDOpenDLogicalDocument, L_DDCloseDLogicalDocument,
                     "L_DDOpenDLogicalDocument(m_logdoc->m_ownID)");
  assignment.SetLinkedParaStyles();
  opened.Close("L_DDCloseDLogicalDocument(m_logdoc->m_ownID)");
  ReportProgress(progress, pageCount);

  SetPageStates(m_formatter);
  DumpDiffStatistics("FormatterStyle");
}
