// The calls that apply a change of pages to a document's registered formatter, and format what the change touches.
#include <algorithm>
#include <set>
#include <span>

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/core/CDocFormatters.h"
#include "DFormat/core/FormatRun.h"
#include "DFormat/logdoc/CLogDoc.h"
#include "Util/FeatureSettings.h"
#include "core/ExportFrame.h"
#include "morvat/DocFormatter.h"

namespace {

template <class T>
bool IsMissing(const T* array, int count) {
  return !array && count > 0;
}

template <class T>
std::span<const T> ArrayOf(const T* array, int count) {
  return {array, static_cast<size_t>(std::max(count, 0))};
}

// One exported call. Without a SID it has no mode either.
class IncrementalCall {
 public:
  IncrementalCall(const char* name, std::optional<int> sid, ProgressCallback progress, void* context)
      : m_name(name), m_frame(name, sid, progress, context), m_mode(sid ? CurrentDocFormatMode() : DFM_Lite) {}

  uint32_t Mode() const { return m_mode; }
  const DFReporter& Reporter() const { return m_frame.Reporter(); }

  RECERR Run(LS_OBJID document, const std::function<RECERR(CDocFormatter&)>& steps) {
    return m_frame.Run(m_name, ExportFrame::OnStop::ReturnStopped, [&] {
      CDocFormatters* registry = DocFormatterRegistry();
      DocFormatterEntry entry;
      if (!registry || !registry->GetDocFormatter(document, entry, m_mode)) return m_frame.Refuse();
      return m_frame.RunFormatter(*entry.formatter, m_mode, [&] { return steps(*entry.formatter); });
    });
  }

  void ReloadLogicalDocument(CDocFormatter& formatter, int dumpNumber = kNoDumpIndex) const {
    formatter.FullDump(WideFormat("%s_Dump_Before_LoadDoc", m_name), dumpNumber);
    formatter.m_logDoc->Update();
    formatter.FullDump(WideFormat("%s_Dump_After_LoadDoc", m_name));
    formatter.OpenLogicalDocument();
  }

  void TakeUp(CDocFormatter& formatter, const DF_TUpdatePageStruct& listed) const {
    Reporter().Log(StrFormat("%s : Update Page.", m_name));
    formatter.AddWorkingPage(listed.page);
    formatter.ForceToFormatPage(listed.page, listed.formatFlags);
  }

 private:
  const char* m_name;
  ExportFrame m_frame;
  uint32_t m_mode;
};

// An edit that another client made waits to be read until the host closes the page or calls UpdatePage. A change of
// pages made meanwhile would work on the formatter's record of the page as it was before the edit: the header step
// would look for paragraphs that the edit took away, list the page under a header that it no longer shows, and, as the
// page could not be compared with its neighbours, take from the pages around it the running headers that a fresh
// build gives them. The page is read first, as UpdatePage reads it.
void ReadWaitingEdits(CDocFormatter& formatter, uint32_t mode) { formatter.TakeUpModifiedPages(mode); }

enum class NewPage { Closed, Open };

RECERR AddPage(IncrementalCall call, NewPage state, LS_OBJID document, const char16_t* name, LS_OBJID after,
               LS_OBJID* newPage, const DF_TUpdatePageStruct* pages, int count) {
  if (!newPage) return RECERR::InvalidParameter;
  *newPage = L_NULL_ID;
  if (IsMissing(pages, count)) return RECERR::InvalidParameter;

  bool opened = false;
  const RECERR result = call.Run(document, [&](CDocFormatter& formatter) {
    call.ReloadLogicalDocument(formatter);
    formatter.UpdateDocumentLevel();
    *newPage = formatter.InsertPage(name, after);
    for (const DF_TUpdatePageStruct& listed : ArrayOf(pages, count)) call.TakeUp(formatter, listed);
    formatter.ForceToFormatPage(*newPage, call.Mode());
    if (state == NewPage::Closed) {
      ReadWaitingEdits(formatter, call.Mode());
      formatter.UpdateWorkingPages();
      return FormatMarkedPages(formatter);
    }

    // The caller is about to fill the page, so it is not read yet.
    formatter.UpdateDocumentLevel();
    const RECERR formatted = FormatMarkedPages(formatter);
    call.Reporter().Check(L_PGOpenPage(*newPage), "L_PGOpenPage(*openedPageID)");
    opened = true;
    return formatted;
  });
  if (opened && result != RECERR::Ok) L_PGClosePage(*newPage);
  return result;
}

bool LacksPointer(const DF_TCommand& command) {
  return command.code == DF_CMD_ADD_PAGE && !(command.add.name && command.add.after && command.add.newPage);
}

void Apply(CDocFormatter& formatter, const DF_TCommand& command) {
  uint32_t& flags = formatter.m_formatFlags;
  switch (command.code) {
    case DF_CMD_ADD_PAGE:
      flags = command.add.formatFlags;
      *command.add.newPage = formatter.InsertPage(command.add.name, *command.add.after);
      formatter.ForceToFormatPage(*command.add.newPage, flags);
      break;
    case DF_CMD_REMOVE_PAGE:
      flags = command.onePage.formatFlags;
      formatter.RemovePage(command.onePage.page);
      break;
    case DF_CMD_UPDATE_PAGE:
      flags = command.onePage.formatFlags;
      formatter.AddWorkingPage(command.onePage.page);
      formatter.ForceToFormatPage(command.onePage.page, flags);
      break;
    case DF_CMD_CHANGE_PAGE_ORDER:
      flags = command.twoPages.formatFlags;
      formatter.ForceToFormatPage(command.twoPages.first, flags);
      formatter.ForceToFormatPage(command.twoPages.second, flags);
      formatter.ChangePageOrder(command.twoPages.first, command.twoPages.second);
      break;
    case DF_CMD_MOVE_PAGE:
      flags = command.twoPages.formatFlags;
      formatter.ForceToFormatPage(command.twoPages.first, flags);
      formatter.MovePage(command.twoPages.first, command.twoPages.second);
      break;
  }
}

// True when one of the pages just read still shows a document header or footer: the reading has taken it off them.
bool ShowsHeadersItLeft(const CDocFormatter& formatter, const std::set<LS_OBJID>& read) {
  return std::ranges::any_of(read, [&](LS_OBJID pageId) {
    const auto page = formatter.m_pageMap.find(pageId);
    return page != formatter.m_pageMap.end() && (page->second.m_headergroup || page->second.m_footergroup);
  });
}

// After pages were removed, swapped or moved, the page records still hold their old places. The run that follows
// reads them (which pages are neighbours, which are odd, which comes first), and would give the pages the headers and
// footers of the old order; so they are renumbered first, and the pages that got new neighbours are marked, as the
// next call would otherwise do one run too late.
void TakeNewPlaces(CDocFormatter& formatter) { formatter.UpdateDocumentLevel(); }

}  // namespace

RECERR StartIncrementalSection(int sid, LS_OBJID document, ProgressCallback progress, void* context) {
  return IncrementalCall("StartIncrementalSection", sid, progress, context).Run(document, [](CDocFormatter& formatter) {
    formatter.OpenLogicalDocument();
    formatter.FullDump(u"StartIncrementalSectionTiming_Dump_After_Open");
    formatter.UpdateDocumentLevel();
    formatter.UpdateWorkingPages();
    return FormatMarkedPages(formatter);
  });
}

RECERR EndIncrementalSection(LS_OBJID document, ProgressCallback progress, void* context) {
  ExportFrame frame("EndIncrementalSection(void)", std::nullopt, progress, context);
  return frame.Run("EndIncrementalSection", ExportFrame::OnStop::ReportAsFailure, [&] {
    CDocFormatters* registry = DocFormatterRegistry();
    return registry && registry->CloseDocFormatter(document) ? RECERR::Ok : frame.Refuse();
  });
}

RECERR UpdatePage(int sid, LS_OBJID document, LS_OBJID page, ProgressCallback progress, void* context,
                  const DF_TUpdatePageStruct* pages, int count) {
  IncrementalCall call("UpdatePage", sid, progress, context);
  if (!DocFormatterRegistry()) return RECERR::Stopped;
  if (IsMissing(pages, count)) return RECERR::InvalidParameter;
  return call.Run(document, [&](CDocFormatter& formatter) {
    call.ReloadLogicalDocument(formatter, static_cast<int>(++formatter.m_updateCount));
    for (const DF_TUpdatePageStruct& listed : ArrayOf(pages, count)) {
      call.TakeUp(formatter, listed);
      kExportLog.Line(1, "UpdatePage: PgId:%d, Mode:%d", listed.page.pageId, listed.formatFlags);
    }
    formatter.UpdateDocumentLevel();
    formatter.RegisterToUpdatePageChangedPages(call.Mode());
    if (page) {
      formatter.AddWorkingPage(page);
      formatter.ForceToFormatPage(page, call.Mode());
      kExportLog.Line(1, "UpdatePage +1: PgId:%d, Mode:%d", page.pageId, call.Mode());
    }
    const std::set<LS_OBJID> read = formatter.m_workingPages;
    formatter.UpdateWorkingPages();
    // A call with a page only reads it, and leaves the formatting to a later call. But reading a page takes it off
    // the running headers and footers that it shows: saved in between, the document would list the page under none
    // of them while the page still shows them, and a section that ends before the later call would leave it so. Such
    // a page is formatted at once.
    if (page && sts_DFNonincrementalModeEnabled && !ShowsHeadersItLeft(formatter, read)) return RECERR::Ok;
    return FormatMarkedPages(formatter);
  });
}

RECERR AddPageToStorage(int sid, LS_OBJID document, const char16_t* name, LS_OBJID after, LS_OBJID* newPage,
                        ProgressCallback progress, void* context, const DF_TUpdatePageStruct* pages, int count) {
  return AddPage({"AddPageToStorage", sid, progress, context}, NewPage::Closed, document, name, after, newPage, pages,
                 count);
}

RECERR AddPageToStorageAndOpen(int sid, LS_OBJID document, const char16_t* name, LS_OBJID after, LS_OBJID* newPage,
                               ProgressCallback progress, void* context, const DF_TUpdatePageStruct* pages, int count) {
  return AddPage({"AddPageToStorageAndOpen", sid, progress, context}, NewPage::Open, document, name, after, newPage,
                 pages, count);
}

RECERR RemovePageFromStorage(int sid, LS_OBJID document, LS_OBJID page, ProgressCallback progress, void* context,
                             const DF_TUpdatePageStruct* pages, int count) {
  IncrementalCall call("RemovePageFromStorage", sid, progress, context);
  if (IsMissing(pages, count)) return RECERR::InvalidParameter;
  return call.Run(document, [&](CDocFormatter& formatter) {
    call.ReloadLogicalDocument(formatter);
    ReadWaitingEdits(formatter, call.Mode());
    formatter.UpdateWorkingPages();
    formatter.UpdateDocumentLevel();
    formatter.RemovePage(page);
    TakeNewPlaces(formatter);
    for (const DF_TUpdatePageStruct& listed : ArrayOf(pages, count)) call.TakeUp(formatter, listed);
    formatter.UpdateWorkingPages();
    return FormatMarkedPages(formatter);
  });
}

RECERR ChangePageOrder(int sid, LS_OBJID document, LS_OBJID page1, LS_OBJID page2, ProgressCallback progress,
                       void* context) {
  IncrementalCall call("ChangePageOrder", sid, progress, context);
  return call.Run(document, [&](CDocFormatter& formatter) {
    call.ReloadLogicalDocument(formatter);
    ReadWaitingEdits(formatter, call.Mode());
    formatter.UpdateWorkingPages();
    formatter.OpenPage(page1);
    formatter.OpenPage(page2);
    formatter.UpdateDocumentLevel();
    formatter.ForceToFormatPage(page1, call.Mode());
    formatter.ForceToFormatPage(page2, call.Mode());
    formatter.ChangePageOrder(page1, page2);
    TakeNewPlaces(formatter);
    return FormatMarkedPages(formatter);
  });
}

RECERR MovePage(int sid, LS_OBJID document, LS_OBJID page, LS_OBJID after, ProgressCallback progress, void* context) {
  IncrementalCall call("MovePage", sid, progress, context);
  return call.Run(document, [&](CDocFormatter& formatter) {
    call.ReloadLogicalDocument(formatter);
    ReadWaitingEdits(formatter, call.Mode());
    formatter.UpdateWorkingPages();
    formatter.OpenPage(page);
    formatter.UpdateDocumentLevel();
    formatter.MovePage(page, after);
    TakeNewPlaces(formatter);
    return FormatMarkedPages(formatter);
  });
}

RECERR MultipleCommand(LS_OBJID document, const DF_TCommand* commands, int count, ProgressCallback progress,
                       void* context) {
  IncrementalCall call("MultipleCommand", std::nullopt, progress, context);
  if (IsMissing(commands, count) || std::ranges::any_of(ArrayOf(commands, count), LacksPointer)) {
    return RECERR::InvalidParameter;
  }
  return call.Run(document, [&](CDocFormatter& formatter) {
    call.ReloadLogicalDocument(formatter);
    formatter.UpdateDocumentLevel();
    for (const DF_TCommand& command : ArrayOf(commands, count)) Apply(formatter, command);
    TakeNewPlaces(formatter);
    ReadWaitingEdits(formatter, formatter.m_formatFlags);
    formatter.UpdateWorkingPages();
    return FormatMarkedPages(formatter);
  });
}
