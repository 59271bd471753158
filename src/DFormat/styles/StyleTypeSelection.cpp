#include "DFormat/styles/StyleTypeSelection.h"

#include "DFormat/cluster/ClusterTrace.h"
#include "DFormat/core/CPageInfo.h"
#include "DFormat/core/CheckedOpen.h"
#include "DFormat/logdoc/CLogDoc.h"
#include "Nupa/logical/NupaDParaStyle.h"
#include "dorvu/CrossRef.h"
#include "dorvu/DocumentStyles.h"
#include "dorvu/Paragraph.h"
#include "dorvu/Styles.h"

namespace {

constexpr TraceLog kTrace(TraceModule::DocFormatter, kStyleSelectorSource);

constexpr DFFailureTexts kSelectCharFailures{"StyleSelector::SelectCharStyleType Dorvu Error !!!",
                                             "StyleSelector::SelectCharStyleType Internal Error !!!",
                                             "StyleSelector::SelectCharStyleType Generic Error !!!"};
constexpr DFFailureTexts kSelectParaFailures{"StyleSelector::SelectParaStyleType Dorvu Error !!!",
                                             "StyleSelector::SelectParaStyleType Internal Error !!!",
                                             "StyleSelector::SelectParaStyleType Generic Error !!!"};
constexpr DFFailureTexts kQueryFailures{"StyleSelector::QueryParaStyleType Dorvu Error !!!",
                                        "StyleSelector::QueryParaStyleType Internal Error !!!",
                                        "StyleSelector::QueryParaStyleType Generic Error !!!"};
constexpr DFFailureTexts kOldStyleFailures{"StyleSelector::GetOldDCharStyleSet Dorvu Error !!!",
                                           "StyleSelector::GetOldDCharStyleSet Internal Error !!!",
                                           "StyleSelector::GetOldDCharStyleSet Generic Error !!!"};

template <class Find>
DFStyleType Select(const char* operation, const DFFailureTexts& failures, const char* noneLine, Find find) {
  DFTrace trace(kStyleSelectorSource, operation);
  std::optional<DFStyleType> type;
  trace.Guard(failures, [&] { type = find(trace); });
  if (type) {
    trace.OmitEnd();
    return *type;
  }
  trace.End();
  kTrace.Line(kTraceSummary, noneLine);
  return DST_None;
}

// The record of a paragraph that has moved to a header or footer still names the body; its copy knows better.
_LE_GROUPTYPE PresentGroupType(const CPageInfo& page, const DFParaInfo& para) {
  if (para.original != L_GT_BODY) return para.original;
  for (const DFParaInfoMap* copies : {&page.m_headerstore, &page.m_footerstore}) {
    const auto copy = copies->Find(para.Key());
    if (copy != copies->end() && copy->original != L_GT_BODY) return copy->original;
  }
  return L_GT_BODY;
}

std::optional<DFStyleType> TypeByGroup(_LE_GROUPTYPE group) {
  if (group == L_GT_HEADER || group == L_GT_DOC_HEADER || group == L_GT_PAGE_HEADER) return DST_Header;
  if (group == L_GT_FOOTER || group == L_GT_DOC_FOOTER || group == L_GT_PAGE_FOOTER) return DST_Footer;
  return std::nullopt;
}

std::optional<DFStyleType> TypeByCrossRef(const DFReporter& reporter, LS_OBJID paraId, _LS_COUNTRANGE run) {
  reporter.Check(L_LPInitLCrossRefIterator(paraId), "L_LPInitLCrossRefIterator(paraId, NULL, L_FALSE )");
  for (;;) {
    _LS_COUNTRANGE region;
    LS_OBJID crossRef;
    reporter.Check(L_LPNextLCrossRefId(paraId, &region, &crossRef),
                   "L_LPNextLCrossRefId(paraId, &aTextRegion, &crossRefId, NULL)");
    if (!crossRef) return std::nullopt;
    if (run.low < region.low || run.high > region.high) continue;
    LS_OBJID target;
    reporter.Check(L_LCRGetObjectId(crossRef, &target), "L_LCRGetObjectId(crossRefId, &referencedID)");
    return target ? DST_FootnoteReference : DST_Hyperlink;
  }
}

// A heading's level is the last character of its name.
DFStyleType TypeOfStyle(const NupaDParaStyle& style) {
  int32_t type = style.m_state;
  if (type == DST_Heading && style.m_styleName.size() > 1) {
    type = std::min<int32_t>(DST_Heading1 + style.m_styleName.back() - u'1', DST_Heading9);
  }
  // A name that ends below the digit 1 would give a type that no clusterer has: it counts as none.
  return type >= 0 && type < kStyleTypeCount ? static_cast<DFStyleType>(type) : DST_None;
}

std::optional<DFStyleType> TypeByPresentStyle(const DFReporter& reporter, CLogDoc& document, LS_OBJID paraId) {
  LS_OBJID styleId;
  reporter.Check(L_LPGetLParaStyle(paraId, &styleId), "L_LPGetLParaStyle(paraInfo.id, &aPageParStyle)");
  if (!styleId) return std::nullopt;
  kTrace.Piece(kTraceSummary, "Para have L-style already: ");
  TraceObjId(kTraceSummary, "paraId", paraId);
  TraceObjId(kTraceSummary, "styleId", styleId);

  const char16_t* name = nullptr;
  reporter.Check(L_LPSGetStyleName(styleId, &name), "L_LPSGetStyleName(aPageParStyle, &aStyleName)");
  if (name == nullptr) {
    kTrace.Line(kTraceSummary, "style name is NULL ");
    return std::nullopt;
  }
  kTrace.Line(kTraceSummary, " name: %s", name);
  const Ref<NupaDParaStyle> style = document.CreateDParaStyle(name, false);
  return style ? std::optional(TypeOfStyle(*style)) : std::nullopt;
}

LS_OBJID DCharStyleOfPara(const DFReporter& reporter, LS_OBJID paraId) {
  LS_OBJID attribute, paraStyle, charStyle;
  reporter.Check(L_LPGetDParaAttrId(paraId, &attribute), "L_LPGetDParaAttrId(paraId, &dParaAttrId)");
  if (!attribute) return L_NULL_ID;
  CheckedOpen opened(reporter, attribute, L_DPOpenDParaAttr, L_DPCloseDParaAttr, "L_DPOpenDParaAttr(dParaAttrId)");
  reporter.Check(L_DPGetDParaStyleId(attribute, &paraStyle), "L_DPGetDParaStyleId(dParaAttrId, &dParaStyleId)");
  opened.Close("L_DPCloseDParaAttr(dParaAttrId )");
  if (!paraStyle) return L_NULL_ID;
  reporter.Check(L_DPSGetDCharStyle(paraStyle, &charStyle), "L_DPSGetDCharStyle(dParaStyleId, &dCharStyleId)");
  return charStyle;
}

}  // namespace

DFStyleType SelectParaStyleType(const CPageInfo& page, const DFParaInfo& para, bool useCrossRefs) {
  return Select(
      "SelectParaStyleType", kSelectParaFailures, "SelectParaStyleType: none", [&](const DFReporter& reporter) {
        const std::optional<DFStyleType> byGroup = TypeByGroup(PresentGroupType(page, para));
        if (byGroup || !useCrossRefs) return byGroup;
        int32_t references = 0;
        reporter.Check(L_LPGetCrossRefCounter(para.id, &references), "L_LPGetCrossRefCounter(paraInfo.id, &aCounter)");
        return references > 0 ? std::optional(DST_FootnoteText) : std::nullopt;
      });
}

DFStyleType SelectCharStyleType(LS_OBJID paraId, _LS_COUNTRANGE run, bool useCrossRefs) {
  return Select(
      "SelectCharStyleType", kSelectCharFailures, "SelectCharStyleType: none",
      [&](const DFReporter& reporter) { return useCrossRefs ? TypeByCrossRef(reporter, paraId, run) : std::nullopt; });
}

DFStyleType QueryParaStyleType(CLogDoc& document, const DFParaInfo& para) {
  return Select("QueryParaStyleType", kQueryFailures, "QueryParaStyleType: NULL",
                [&](const DFReporter& reporter) { return TypeByPresentStyle(reporter, document, para.id); });
}

OldCharStyle GetOldDCharStyleSet(LS_OBJID paraId) {
  const DFTrace trace(kStyleSelectorSource, "GetOldDCharStyleSet");
  OldCharStyle old;
  trace.Guard(kOldStyleFailures, [&] {
    const LS_OBJID style = DCharStyleOfPara(trace, paraId);
    if (!style) return;
    trace.Check(L_DCSGetFontId(style, &old.dFontId), "L_DCSGetFontId(dCharStyleId, &styleDFontId, &isSet)");
    _LS_CHARACTERFORMAT format;
    trace.Check(L_DCSGetCharFormat(style, &format), "L_DCSGetCharFormat(dCharStyleId, &cCharFormat )");
    old.set = format.set;
  });
  return old;
}
