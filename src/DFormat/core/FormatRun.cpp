#include "DFormat/core/FormatRun.h"

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/core/FormatFootnotes.h"
#include "DFormat/geometry/FormatMargin.h"
#include "DFormat/headerfooter/apply/AdjustDHdrFooter.h"
#include "DFormat/headerfooter/apply/AreaModifications.h"
#include "DFormat/headerfooter/apply/FindPossibleHeaderFooters.h"
#include "DFormat/headerfooter/apply/FormatHeaderFooter.h"
#include "DFormat/headings/FormatHeading.h"
#include "DFormat/logdoc/CLogDoc.h"
#include "DFormat/styles/CDocFormatterSimple.h"
#include "DFormat/styles/FormatStyle.h"
#include "Util/FeatureSettings.h"
#include "zontak/KernelSettings.h"

namespace {

constexpr uint32_t kReadingSteps = 1000;
constexpr uint32_t kSavingSteps = 3;
constexpr uint32_t kClosingSteps = 2;

// Reports and returns any failure. A stop comes back unreported, for the caller to end its step.
template <class Body>
RECERR GuardRunStep(const DFTrace& trace, Body body) {
  constexpr DFFailureTexts kFailures{"Dorvu Error - Formatting error", "Internal Error - Formatting error"};
  try {
    body();
    return RECERR::Ok;
  } catch (RECERR code) {
    return code == RECERR::Stopped ? code : trace.ReportCaught(kFailures);
  } catch (...) {
    return trace.ReportCaught(kFailures);
  }
}

void FormatPreprocess(CDocFormatter& formatter) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::FormatPreprocess");
  formatter.m_progress.OpenSegment(formatter.GetPageCount(), formatter.m_progressShares.preprocess);
  for (auto& [pageId, page] : formatter.m_pageMap) {
    if (!page.m_logicalPage) {
      kDFFormatterLog.Line(1, "\t\t\t FormatPREprocess LogPage==NULL_ID -> m_force_to_format=0 PgId:%d, old(%d)",
                           pageId.pageId, page.m_force_to_format);
      page.m_force_to_format = 0;
    }
    if (page.HasState(L_PS_NEW_PAGE)) {
      FindPossibleHeaderFooters(page);
      ReportProgress(formatter.m_progress, 1);
    } else if (page.NeedsWork(DFM_HeaderFooter)) {
      // A page read before that is to get its headers and footers again (moved, or beside a page that moved) offers
      // its candidates too. With only what the last run left it, the pass would drop a running header or footer that
      // the pages now share, or leave the page out of one that a fresh build of the same order gives it.
      FindPossibleHeaderFooters(page);
    }
  }
}

void RunWholeDocumentPasses(CDocFormatter& formatter) {
  if (!CDocFormatterSimple::HasPages(formatter)) return;
  if (formatter.HasFormatFlag(DFM_HeadingConsolidation)) FormatHeading(formatter);
  if (formatter.HasFormatFlag(DFM_StyleConsolidation) && !formatter.m_wholeDocStylesDone &&
      IsAllPagesProcessable(formatter, false)) {
    CDocFormatterSimple(formatter).Run();
    formatter.m_wholeDocStylesDone = true;
  }
  if (formatter.HasFormatFlag(DFM_CrossrefFind)) FormatFootnotes(formatter);
}

void RunPasses(CDocFormatter& formatter) {
  const bool wholeDocument = sts_DFNonincrementalModeEnabled;
  if (formatter.HasFormatFlag(DFM_StyleConsolidation) && !wholeDocument && sts_oriStyleFinderEnabled) {
    FormatStyle(formatter);
  }
  if (formatter.HasFormatFlag(DFM_MarginConsolidation)) FormatMargin(formatter);
  if (formatter.HasFormatFlag(DFM_HeaderFooter)) FormatHeaderFooter(formatter);
  if (wholeDocument) {
    if (formatter.HasFormatFlag(DFM_StyleConsolidation | DFM_CrossrefFind | DFM_HeadingConsolidation)) {
      RunWholeDocumentPasses(formatter);
    }
  } else if (IsWordProcessorMode() && sts_formatterDFHDEnabled && formatter.HasFormatFlag(DFM_HeadingConsolidation)) {
    FormatHeading(formatter);
  }
}

void PostprocessPage(CDocFormatter& formatter, const DFReporter& reporter, LS_OBJID pageId) {
  CPageInfo& page = formatter.m_pageMap.at(pageId);
  const bool tookPart = page.HasState(L_PS_NEW_PAGE) || page.m_force_to_format != 0;
  if (tookPart && page.m_logicalPage) page.m_pagestate |= L_PS_FORMATTED;
  ApplyAreaModifications(formatter, page);
  if (!tookPart) {
    return kDFFormatterLog.Line(2, "\t\t\t FormatPOSTprocess continue PgId:%d, m_force_to_format:%d", pageId.pageId,
                                page.m_force_to_format);
  }

  reporter.Log("CDocFormatter::FormatPostprocess : Update LogDoc - by a Page");
  page.m_tempparas.clear();
  page.m_ruleLines.clear();
  page.m_pagestate &= ~L_PS_NEW_PAGE;
  page.WritePageState(formatter.PageList());
  kDFFormatterLog.Line(2, "\t\t\t FormatPOSTprocess m_force_to_format=0 PgId:%d, old(%d)", pageId.pageId,
                       page.m_force_to_format);
  page.m_force_to_format = 0;
}

void FormatPostprocess(CDocFormatter& formatter) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::FormatPostprocess");
  formatter.m_progress.OpenSegment(formatter.GetPageCount(), formatter.m_progressShares.postprocess);
  // After a stop, the pages not yet written back keep their marks, and the next run takes them up.
  for (const LS_OBJID pageId : formatter.m_logDoc->m_pages) {
    const RECERR result = GuardRunStep(trace, [&] {
      PostprocessPage(formatter, trace, pageId);
      ReportProgress(formatter.m_progress, 1);
    });
    if (result == RECERR::Stopped) return;
    // A page that failed still counts; a stop asked for here ends the whole run.
    if (result != RECERR::Ok) ReportProgress(formatter.m_progress, 1);
  }
  const RECERR adjusted = GuardRunStep(trace, [&] {
    for (const auto& [articleId, pageId] : formatter.m_hdrFootersToAdjust)
      AdjustDHdrFooter(formatter, articleId, pageId);
  });
  if (adjusted == RECERR::Stopped) return;
  formatter.m_areaModifications.clear();
  formatter.m_hdrFootersToAdjust.clear();
}

}  // namespace

void BeginFormat(CDocFormatter& formatter, uint32_t formatFlags, ProgressCallback callback, void* context) {
  const DFProgressShares shares = DFProgressShares::For(formatFlags);
  formatter.m_formatFlags = formatFlags;
  formatter.m_progressShares = shares;
  formatter.m_progress = {.callback = callback, .context = context};
  formatter.m_progress.OpenRange(kReadingSteps, shares.start, shares.start + shares.reading);
}

RECERR FormatMarkedPages(CDocFormatter& formatter) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::Format");
  const int dumpNumber = static_cast<int>(formatter.m_updateCount);
  const RECERR result = GuardRunStep(trace, [&] {
    formatter.FullDump(u"Dump_Before_PreProcess", dumpNumber);
    SetLogModuleLevels();
    FormatPreprocess(formatter);
    formatter.FullDump(u"Dump_Before_Format", dumpNumber);
    RunPasses(formatter);
    FormatPostprocess(formatter);
  });
  if (result == RECERR::Stopped) return RECERR::Ok;
  formatter.FullDump(u"Dump_After_Format", dumpNumber);
  return result;
}

void FinishFormat(CDocFormatter& formatter, bool save) {
  DFProgress& progress = formatter.m_progress;
  progress.OpenRange(formatter.m_openPages.size() + kSavingSteps + kClosingSteps,
                     DFProgress::kComplete - formatter.m_progressShares.finish, DFProgress::kComplete);
  if (save) formatter.m_logDoc->Save();
  ReportProgress(progress, kSavingSteps);
  formatter.ClosePages();
  formatter.CloseLogicalDocument();
  ReportProgress(progress, kClosingSteps);
}

void AbandonFormat(CDocFormatter& formatter) {
  try {
    FinishFormat(formatter, false);
  } catch (...) {
    // The failure that ended the run is the one to report.
    CloseQuietly(formatter);
  }
}

void CloseQuietly(CDocFormatter& formatter) {
  formatter.m_progress.quiet = true;
  formatter.ClosePages();
  formatter.m_progress.quiet = false;
  formatter.CloseLogicalDocument();
}
