/*
 * Converts a CPage into nodes and saves them to a store page or a new page file, and dumps or
 * draws pages that are already stored. The saving calls turn exceptions into a return code, and
 * the file variant goes through the one that takes a target id. The dumps and the drawing load
 * each page into a storage of its own that lasts for one callback.
 */
#include "morvat/PageExports.h"

#include "Nupa/base/NodeOwner.h"
#include "Nupa/base/NupaStorage.h"
#include "Nupa/base/StoreCall.h"
#include "Nupa/diag/DorvuInfoXMLWriter.h"
#include "Nupa/diag/NodeDraw.h"
#include "Nupa/diag/NodeDump.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Util/GlobalFormatterSettingImpl.h"
#include "core/PageLog.h"
#include "core/PageStore.h"
#include "dorvu/Document.h"
#include "dorvu/Storage.h"
#include "input/CPage2Nupa.h"

namespace {

constexpr int32_t kDumpedLetters = 2;

// A code that the step returns passes through unchanged, but whatever it throws, a RECERR
// included, comes back as ConversionFailed.
template <class Step>
RECERR OrConversionFailed(const char* failureText, Step step) {
  try {
    return step();
  } catch (...) {
    kPageExportLog.Log(failureText);
    return RECERR::ConversionFailed;
  }
}

RECERR Convert(CPage* page, int32_t appPageId, Ref<NupaPageHeader>& header) {
  constexpr char kFailure[] = "Error in convert to Nupa";
  return OrConversionFailed(kFailure, [&] {
    RECERR result = page ? CPage2Nupa(*page, {.appPageId = appPageId}, header) : RECERR::ConversionFailed;
    // A conversion that gives no page stores nothing, and says so: Ok would tell the host that its page is stored.
    if (Succeeded(result) && !header) result = RECERR::ConversionFailed;
    if (Failed(result)) kPageExportLog.Log(kFailure);
    return result;
  });
}

// The dump of a whole document reports what failed and answers Ok, as the dumps and drawings within a run do.
template <class Action>
RECERR Reported(const char* failureText, Action action) {
  try {
    action();
  } catch (...) {
    Quietly([&] {
      GlobalSettings().m_debug.ReportException(failureText, u"", kPageExportLog.file, __LINE__, kPageExportLog.module);
    });
  }
  return RECERR::Ok;
}

// The header is valid only while the action runs, so the action must not keep it or its nodes. The
// node owner is declared after the storage and is therefore destroyed before it.
template <class Action>
void WithLoadedPage(LS_OBJID page, Action action) {
  NupaStorage storage;
  const ScopedNodeOwner nodes;
  action(*NupaPageHeader::LoadFromPage(page, &storage));
}

NodeDumpSetting LogicalStructureOnly() {
  NodeDumpSetting options;
  options.noDescendTypes = {NodeType::PhysPage, NodeType::Area};
  options.excludeTypes = {NodeType::PhysPage, NodeType::Font};
  options.pagePart = true;
  options.textLength = kDumpedLetters;
  return options;
}

// Throws its failures as RECERR values and relies on Reported to catch them. The writer is
// declared before the root element, so it is still there when the root is destroyed.
void DumpDocument(LS_OBJID storage, const char16_t* path) {
  DorvuInfoXMLWriter writer(path);
  if (!writer.IsGood()) throw RECERR::OpenFailed;
  const XmlElement root(writer, "DumpDocument");
  writer.AddDateAttribute("DumpDate", std::chrono::system_clock::now());

  LS_OBJID document;
  if (const RECERR result = L_SGetLogicalDocument(storage, &document); Failed(result)) throw result;
  const OpenedObject opened(document, L_DDOpenDLogicalDocument, L_DDCloseDLogicalDocument);
  L_DDInitPageIterator(document);
  // A failed call and a null id both end the walk.
  for (LS_OBJID page; Succeeded(L_DDNextPage(document, &page)) && page;) {
    WithLoadedPage(page,
                   [&](NupaPageHeader& header) { DumpNodeXmlRecursive(header, writer, 0, LogicalStructureOnly()); });
  }
}

}  // namespace

RECERR HPage2PhysDorvuID(CPage* page, LS_OBJID target, int32_t appPageId, const STATISTIC* statistics) {
  return OrConversionFailed("Error in HPage2PhysDorvuID", [&] {
    const ScopedNodeOwner nodes;
    Ref<NupaPageHeader> header;
    // Without a target the caller gets the successful result of the conversion, and nothing is
    // stored.
    if (const RECERR result = Convert(page, appPageId, header); Failed(result) || !target) return result;

    KeepPageImages(*header, *page);
    // Has its own handler so that a failed clearing is only logged and the save still runs; the
    // outer handler would end the call with ConversionFailed before saving.
    try {
      ClearStorePage(target);
    } catch (...) {
      kPageExportLog.Log("Error in delete PageHeader");
    }
    SavePageWithStatistics(*header, target, statistics);
    return RECERR::Ok;
  });
}

RECERR HPage2PhysDorvuFile(CPage* page, const char16_t* path, int32_t appPageId, const STATISTIC* statistics) {
  return OrConversionFailed("Error in HPage2PhysDorvuFile", [&] {
    return FillNewPageFile(path, {RECERR::ConversionFailed, RECERR::ConversionFailed},
                           [&](LS_OBJID target) { return HPage2PhysDorvuID(page, target, appPageId, statistics); });
  });
}

RECERR DumpStorage2Xml(LS_OBJID storage, const char16_t* path) {
  // An empty path answers Ok before the document is opened.
  if (TextOrEmpty(path).empty()) return RECERR::Ok;
  return Reported("Error in DumpStorage2Xml!", [&] { DumpDocument(storage, path); });
}

// These two catch nothing: what fails in the store or the window reaches the host.
RECERR DumpPage(LS_OBJID page, const char16_t* path) {
  WithLoadedPage(page, [&](NupaPageHeader& header) { DumpNodeTreeXmlDefault(header, TextOrEmpty(path)); });
  return RECERR::Ok;
}

// The window is both input and output: a null one is opened here and handed back, so a caller that
// passes it again draws the next page's nodes into the same window. With imageOnly, a window that
// is already open is left as it is.
RECERR DrawPage2WinMan(LS_OBJID page, const char* name, MANWIN*& window, bool imageOnly) {
  const std::string title(TextOrEmpty(name));
  WithLoadedPage(page, [&](NupaPageHeader& header) {
    if (!window) window = header.OpenDebugWindow(title, {}, {}, /*drawImage=*/imageOnly);
    if (!imageOnly) DrawNodeTreeDefault(header, window, title);
  });
  return RECERR::Ok;
}
