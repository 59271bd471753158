#include "DFormat/core/CheckVirtualPage.h"

#include "DFormat/core/CheckedOpen.h"
#include "dibrel/Files.h"
#include "dorvu/LogicalPage.h"
#include "dorvu/Page.h"
#include "dorvu/PhysicalPage.h"
#include "dorvu/Storage.h"

namespace {

LS_OBJID OpenOrAddVirtualPage(const DFReporter& reporter, LS_OBJID storageId, VirtualPageCallTexts texts) {
  LS_OBJID page;
  const RECERR found = L_SGetVirtualPage(storageId, &page);
  if (texts.lookup) reporter.Check(found, texts.lookup);
  if (!page) {
    return reporter.CheckId(L_SAddNewVirtualPage(storageId, CFMUtil::GetTempStreamName().c_str()), texts.add);
  }
  reporter.Check(L_PGOpenPage(page), "L_PGOpenPage(virtualPageId)");
  return page;
}

void AddMissingLayers(const DFReporter& reporter, LS_OBJID page) {
  LS_OBJID layer;
  reporter.Check(L_PGGetPhysicalPage(page, &layer), "L_PGGetPhysicalPage( virtualPageId , &physpageId )");
  if (!layer) {
    layer = reporter.CheckId(L_PGAddEmptyPhysicalPage(page), "physpageId=L_PGAddEmptyPhysicalPage( virtualPageId )");
    reporter.Check(L_PPGCloseLPhysicalPage(layer), "L_PPGCloseLPhysicalPage( physpageId )");
  }
  reporter.Check(L_PGGetLogicalPage(page, &layer), "L_PGGetLogicalPage( virtualPageId , &logPageId )");
  if (!layer) {
    layer = reporter.CheckId(L_PGAddLogicalPage(page), "logPageId = L_PGAddLogicalPage( virtualPageId )");
    reporter.Check(L_LPGCloseLLogicalPage(layer), "L_LPGCloseLLogicalPage( logPageId )");
  }
}

}  // namespace

LS_OBJID CheckVirtualPage(LS_OBJID storageId, const char* source, VirtualPageCallTexts texts) {
  DFTrace trace(source, "CheckVirtualPage");
  try {
    const LS_OBJID page = OpenOrAddVirtualPage(trace, storageId, texts);
    CheckedOpen opened(trace, page, L_PGClosePage, CheckedOpen::kLeaveOpen);
    AddMissingLayers(trace, page);
    opened.Close("L_PGClosePage(virtualPageId)");
    return page;
  } catch (...) {
    trace.ReportCaught(kDocFormatterFailures);
    trace.End();
    throw;
  }
}
