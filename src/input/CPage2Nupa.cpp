/*
 * Converts a kernel page in a fixed series of stages that hand their results on through one
 * `CPage2NupaContext`. The header and physical page come first, then image, languages and size,
 * then letters, and after them the words, zones and lines that refer to letters. `CPage2Nupa`
 * wraps the series: it refuses protected pages, and drops the half-built tree when a stage throws.
 * Hooks for a form and for diagnostics act near the end of the series.
 */
#include "input/CPage2Nupa.h"

#include "Nupa/base/NodeTree.h"
#include "Nupa/diag/NodeDump.h"
#include "Nupa/physical/NupaPImage.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "Util/DumpPath.h"
#include "Util/FormatterSettingImpl.h"
#include "dibrel/Strings.h"
#include "input/CPage2NupaContext.h"
#include "input/ConversionSettings.h"
#include "input/ConvertLetters.h"
#include "input/ConvertTable.h"
#include "input/ConvertWordInfos.h"
#include "input/ConvertZones.h"
#include "input/InputPageDump.h"
#include "input/KernelStyles.h"
#include "input/RemoveEmptyLetters.h"
#include "input/forms/FormInput.h"
#include "zontak/CPage.h"
#include "zontak/Images.h"

namespace {

// Has to run first: the later stages write into the header and physical page made here. The font
// context is filled in last, because it needs the physical page.
void CreatePage(CPage2NupaContext& context, const PageConversionOptions& options) {
  context.pageHeader = MakeNode<NupaPageHeader>();
  NupaPageHeader& header = *context.pageHeader;
  header.m_pageDescriptor = context.page.GetPageDescriptor();
  header.m_backgroundColor = KernelColorOr(context.page.GetPageColor(), L_C_DefBackground);
  header.m_ownID = options.pageId;
  header.SetStorage(options.storage);
  // Registering comes after the id and the storage are set, and is left out for a page that is not
  // in a store.
  if (header.IsInStore()) header.RegisterInStorage();

  context.physPage = header.GetOrCreatePhysPage();
  context.fonts = PFontContext(context.physPage, context.resolution);
}

void ConvertPageImage(CPage2NupaContext& context) {
  context.imageNode = CreateChildNode<NupaPImage>(*context.physPage);
  NupaPImage& image = *context.imageNode;
  // Without an application page id the kernel page itself describes the image. With one, the node
  // carries that id, page number 0 and the data of `descImage`.
  if (context.appPageId == 0) {
    image.SetFromCPage(context.page);
    return;
  }
  image.m_appPageId = context.appPageId;
  image.m_PageNumber = 0;
  image.Describe(context.descImage);
}

void ConvertPageLanguages(CPage2NupaContext& context) {
  for (int language : context.page.GetLanguagesFromOCRZones()) {
    // Negative language numbers are left out.
    if (language >= 0) context.pageHeader->m_languages.insert(language);
  }
}

// The size comes from the same image and resolution that scale the letters, so boxes and page
// share one measure.
void ConvertPageSize(CPage2NupaContext& context) {
  context.physPage->SetPageSize(
      {context.resolution.X(context.resImage.width), context.resolution.Y(context.resImage.height)});
}

void ConvertAlternatives(CPage2NupaContext& context) { context.physPage->m_alternatives = context.page.Alternatives(); }

// The kernel is asked for the page's rotation; the page is converted as it lies, whatever the answer.
void AskRotation(const CPage& page) {
  IMG_ROTATE rotation = IMG_ROTATE::None;
  ImgAskRotation(&page, &rotation);
}

void ReadHookedForm(NupaPageHeader& header) {
  const std::u16string& path = g_conversionFormPath.Value();
  if (!path.empty()) ReadFormIntoPage(header, path);
}

void ShowHookedDiagnostics(NupaPageHeader& header) {
  DumpNodeTreeXmlDefault(header, g_conversionXmlDumpPath.Value());
  if (g_conversionDrawSwitch.Value() != 0) header.DrawDebugPage("CPage2Nupa");
}

// The order matters. `ConvertLetters` clips boxes to the page size, so the size must be known by
// then, and it fills the letter ends without which `ZoneLetters` has no ranges to give. Statistics
// and dumps come before `RemoveEmptyLetters`, so they show the page as it was before that step.
void BuildNupaPage(CPage2NupaContext& context, const PageConversionOptions& options) {
  CreatePage(context, options);
  ConvertPageImage(context);
  ConvertPageLanguages(context);
  AskRotation(context.page);
  ConvertPageSize(context);
  ConvertAlternatives(context);

  // Before the letters are converted: sorted afterwards, the cells would take other letters than their own.
  SortRightToLeftTables(context.page);
  ConvertLetters(context);
  ConvertWordInfos(context);

  ConvertOcrZones(context);
  ConvertUserZones(context);
  ConvertRuleLinesAndFrames(context);

  NupaPageHeader& header = *context.pageHeader;
  ReadHookedForm(header);
  header.CountStatistics();
  ShowHookedDiagnostics(header);
  RemoveEmptyLetters(header);
}

// The header is still null when the failure came before it was made.
void DiscardConvertedPage(CPage2NupaContext& context) {
  if (context.pageHeader) context.pageHeader->ReleaseReferences();
  context.pageHeader.reset();
}

}  // namespace

RECERR CPage2Nupa(CPage& page, const PageConversionOptions& options, Ref<NupaPageHeader>& header) {
  if (options.settings) {
    const PageDumpGroup& dump = options.settings->m_debug.dump;
    DumpInputPage(page, Utf8Str(MakePageDumpPath(dump, dump.cpage.Get(), u"")));
  }
  // Cleared before the protection test, so that a refused page does not leave the caller with the
  // header of an earlier one.
  header.reset();
  if (page.TxtProtected()) return RECERR::TextProtected;

  // Built outside the `try`: the `ConversionFailed` of a page without images reaches the caller,
  // while what the stages throw does not.
  CPage2NupaContext context(page, options.appPageId);
  try {
    BuildNupaPage(context, options);
  } catch (...) {
    DiscardConvertedPage(context);
  }
  // Null after a discarded conversion, so a caller must test the header and not only the code.
  header = context.pageHeader;
  return RECERR::Ok;
}

// The result code is dropped: a protected page and a failed conversion both come back as null. A
// page without any image still throws.
Ref<NupaPageHeader> CPage2NupaDefault(CPage& page) {
  Ref<NupaPageHeader> header;
  CPage2Nupa(page, {}, header);
  return header;
}
