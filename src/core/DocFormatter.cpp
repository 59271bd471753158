// Formatting a whole document with a formatter that lives for the one call.
#include "morvat/DocFormatter.h"

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/core/CDocFormatters.h"
#include "DFormat/core/CheckVirtualPage.h"
#include "DFormat/core/FormatRun.h"
#include "DFormat/logdoc/CLogDoc.h"
#include "DFormat/reader/CDFReaderStorage.h"
#include "Util/FeatureSettings.h"
#include "core/ExportFrame.h"

namespace {

RECERR FormatOnce(const ExportFrame& frame, LS_OBJID document, uint32_t mode) {
  CDFReaderStorage reader(nullptr, document);
  CDocFormatter formatter(document, CheckVirtualPage(document, kExportSource), mode);
  return frame.RunFormatter(formatter, mode, [&] {
    // The reader keeps the storage's own logical document: a storage that has none is not read.
    reader.m_formatter = &formatter;
    reader.ReadChildren();
    formatter.ForceToFormatAllPage(mode);
    formatter.OpenLogicalDocument();
    formatter.UpdateDocumentLevel();
    formatter.RegisterToUpdatePageChangedPages(mode);
    formatter.UpdateWorkingPages();
    return FormatMarkedPages(formatter);
  });
}

// The formatter that the document keeps between incremental calls knew its styles, headers and footers as they were
// before this run saved new ones over them, and would go on opening those that are gone. It reads the document again.
// False when it cannot be made again: the host's section is gone, and the registry has reported why.
bool RenewKeptFormatter(LS_OBJID document, uint32_t mode) {
  CDocFormatters* registry = DocFormatterRegistry();
  if (!registry || !registry->CloseDocFormatter(document)) return true;
  DocFormatterEntry renewed;
  return registry->GetDocFormatter(document, renewed, mode);
}

}  // namespace

RECERR DocFormatter(int sid, LS_OBJID document, ProgressCallback progress, void* context) {
  ExportFrame frame("DocFormatter", sid, progress, context);
  const uint32_t mode = CurrentDocFormatMode();
  return frame.Run("DocFormatter", ExportFrame::OnStop::ReportAsFailure, [&] {
    const RECERR result = FormatOnce(frame, document, mode);
    const bool kept = RenewKeptFormatter(document, mode);
    return result == RECERR::Ok && !kept ? frame.Refuse() : result;
  });
}
