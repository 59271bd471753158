/*
 * Adapts the store's copy routines to the formatter. The paragraph copy is steered by callbacks
 * that tie fonts to the document model, clone the paragraph attribute on request and take a copy
 * away again through RemovePara. The area copy needs only the failure texts.
 */
#include "DFormat/headerfooter/apply/CopyToPage.h"

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/headerfooter/apply/RemovePara.h"
#include "DFormat/logdoc/CLogDoc.h"
#include "Nupa/logical/NupaDFont.h"
#include "Nupa/logical/NupaDParaAttr.h"
#include "dorvu/Store.h"

namespace {

constexpr DFFailureTexts kParaFailures{"Dorvu Error - Unable to Copy a paragrapgh into an area",
                                       "DocFormatter Internal Error - Unable to Copy a paragrapgh into an area",
                                       "Internal Error - Unable to Copy a paragrapgh into an area"};
constexpr DFFailureTexts kAreaFailures{"Dorvu Error - Unable to Copy an area to a page",
                                       "DocFormatter Internal Error - Unable to Copy an area to a page",
                                       "Internal Error - Unable to Copy an area to a page"};

// The copy gets a document paragraph attribute like the source's.
void CopyAttribute(const DFReporter& reporter, CDocFormatter& formatter, LS_OBJID source, LS_OBJID target,
                   int32_t textLength) {
  // Looked up in the formatter's node storage; where no NupaDParaAttr is found under the id, the
  // copy simply gets no attribute from here.
  LS_OBJID attributeId;
  reporter.Check(L_LPGetDParaAttrId(source, &attributeId), "L_LPGetDParaAttrId( para.id , &objId )");
  const Ref<NupaDParaAttr> attribute = formatter.m_nodeStorage.FindNode(attributeId).As<NupaDParaAttr>();
  if (!attribute) return;
  // A separate attribute is added instead of sharing the source's id, because the text length is
  // passed in for the copy while format and style come from the source.
  const auto copy = formatter.m_logDoc->AddDParaAttr(attribute->m_paraFormat, attribute->m_paraStyle, textLength);
  reporter.Check(L_LPSetDParaAttrId(target, copy->m_ownID), "L_LPSetDParaAttrId( newParaId , ptr->m_ownID )");
}

}  // namespace

ParaCopy CopyParaToThisPage(CDocFormatter& formatter, LS_OBJID paraId, LS_OBJID areaId, PageLayerIds page,
                            const ParaCopyOptions& options) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::CopyParaToThisPage");
  // The callbacks capture the formatter, the page ids and the trace by reference, so this object
  // must not outlive the call.
  ParagraphCopyOptions copy{
      .textLines = options.textLines,
      .after = options.after,
      .tieFont = [&](LS_OBJID, LS_OBJID font) { formatter.m_logDoc->FindOrAddDFont(font); },
      .reportedAs = &kParaFailures,
      .remove = [&](LS_OBJID target) { RemovePara(formatter, target, page.physical); },
  };
  // Without the option the callback stays unset, and no document paragraph attribute is made here.
  if (options.paraAttr) {
    copy.attribute = [&](LS_OBJID source, LS_OBJID target, int32_t textLength) {
      CopyAttribute(trace, formatter, source, target, textLength);
    };
  }
  return CopyParagraphInStore(trace, paraId, areaId, page, copy);
}

LS_OBJID CopyAreaToThisPage(LS_OBJID areaId, LS_OBJID logPageId) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::CopyAreaToThisPage");
  return CopyAreaInStore(trace, areaId, logPageId, {.reportedAs = &kAreaFailures});
}
