#include "DFormat/headerfooter/apply/CopyToPage.h"

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/core/CheckedChildren.h"
#include "DFormat/core/CheckedOpen.h"
#include "DFormat/headerfooter/apply/ParaContents.h"
#include "DFormat/headerfooter/apply/RemovePara.h"
#include "DFormat/logdoc/CLogDoc.h"
#include "Nupa/logical/NupaDFont.h"
#include "Nupa/logical/NupaDParaAttr.h"
#include "dorvu/Store.h"

namespace {

constexpr char kOperation[] = "CDocFormatter::CopyParaToThisPage";
constexpr DFReporter kReporter(kDFFormatterSource, kOperation);
constexpr DFFailureTexts kParaFailures{"Dorvu Error - Unable to Copy a paragrapgh into an area",
                                       "DocFormatter Internal Error - Unable to Copy a paragrapgh into an area",
                                       "Internal Error - Unable to Copy a paragrapgh into an area"};
constexpr DFFailureTexts kAreaFailures{"Dorvu Error - Unable to Copy an area to a page",
                                       "DocFormatter Internal Error - Unable to Copy an area to a page",
                                       "Internal Error - Unable to Copy an area to a page"};

class ParaCopier {
 public:
  ParaCopier(CDocFormatter& formatter, LS_OBJID source, LS_OBJID target, PageLayerIds page)
      : m_formatter(formatter), m_source(source), m_target(target), m_page(page) {}

  ParaCopy Run(const ParaCopyOptions& options) {
    CopyLetters();
    CopyFormat();
    if (options.paraAttr) CopyAttribute();
    const tagRECT box = CopyShape();
    const std::optional<int32_t> lastFieldParam = CopyFieldCodes();
    CopyCrossRefs();
    if (options.textLines) CopyTextLines();
    CopyWordInfos();
    ForEachFormatRun(kReporter, m_source, "L_LPInitTextRunIterator( para.id )",
                     "L_LPSetEndOfTextRun( para.id , 0x00 , L_FALSE)",
                     "L_LPNextTextRun( para.id , &region , &isValid )", [this](_LS_COUNTRANGE run) { CopyRun(run); });
    return {m_target, box, lastFieldParam};
  }

 private:
  int32_t TextLength() const { return m_sourceRegion.high - m_sourceRegion.low; }
  // From a range within the paragraph to one in the letters of the target page.
  _LS_COUNTRANGE OnTargetPage(_LS_COUNTRANGE range) const {
    return {range.low + m_firstLetter, range.high + m_firstLetter};
  }

  void CopyLetters() {
    kReporter.Check(L_LPGetTextRegion(m_source, &m_sourceRegion), "L_LPGetTextRegion( para.id , &paraRegion )");
    kReporter.Check(L_PPGGetNumberOfLetters(m_page.physical, &m_firstLetter),
                    "L_PPGGetNumberOfLetters( physPageId , &numberOfLetters )");
    const _LS_COUNTRANGE text{0, TextLength()};
    const _LS_LETTER* letters = nullptr;
    kReporter.Check(L_LPGetLetters(m_source, &letters, text), "L_LPGetLetters( para.id , &letters , region )");
    if (TextLength() != 0) {
      // The lent letters may be those of the very page that grows.
      const std::vector<_LS_LETTER> copy(letters, letters + TextLength());
      kReporter.Check(L_LPGAddLetters(m_page.logical, copy.data(), TextLength()),
                      "L_LPGAddLetters( logPageId , letters , textLength )");
    }
    kReporter.Check(L_LPSetTextRegion(m_target, OnTargetPage(text)), "L_LPSetTextRegion(newParaId, region )");
  }

  void CopyFormat() const {
    _LS_PARAGRAPHFORMAT format;
    kReporter.Check(L_LPGetParFormat(m_source, &format, L_TRUE), "L_LPGetParFormat(para.id, &parFormat , L_TRUE)");
    format.pagination = L_SP_CONTINUE;
    format.keepWithNext = format.keepTogether = 0;
    kReporter.Check(L_LPSetParFormat(m_target, format), "L_LPSetParFormat(newParaId, parFormat )");
  }

  void CopyAttribute() const {
    LS_OBJID attributeId;
    kReporter.Check(L_LPGetDParaAttrId(m_source, &attributeId), "L_LPGetDParaAttrId( para.id , &objId )");
    const Ref<NupaDParaAttr> source = m_formatter.m_nodeStorage.FindNode(attributeId).As<NupaDParaAttr>();
    if (!source) return;
    const auto copy = m_formatter.m_logDoc->AddDParaAttr(source->m_paraFormat, source->m_paraStyle, TextLength());
    kReporter.Check(L_LPSetDParaAttrId(m_target, copy->m_ownID), "L_LPSetDParaAttrId( newParaId , ptr->m_ownID )");
  }

  tagRECT CopyShape() const {
    _LS_SHAPE shape;
    kReporter.Check(L_LPGetShape(m_source, &shape), "L_LPGetShape(para.id, &shape)");
    kReporter.Check(L_LPSetShape(m_target, shape), "L_LPSetShape(newParaId, shape)");
    return shape.boundingRect;
  }

  std::optional<int32_t> CopyFieldCodes() const {
    std::optional<int32_t> lastParam;
    for (const auto& [id, range] :
         CheckedFieldCodes(kReporter, m_source, "L_LPInitLFieldCodeIterator( para.id , NULL , L_FALSE )",
                           "L_LPNextLFieldCode( para.id , &region , &objId , NULL )")) {
      const LS_OBJID copy = kReporter.CheckId(L_LPAddLFieldCode(m_target, range),
                                              "fieldCodeId = L_LPAddLFieldCode( newParaId , region )");
      CheckedOpen opened(kReporter, copy, L_LFCCloseLFieldCode, CheckedOpen::kLeaveOpen);
      _LE_FIELDCODETYPE type = L_FC_NONE;
      kReporter.Check(L_LFCGetType(id, &type), "L_LFCGetType( objId , &fieldCodeType )");
      kReporter.Check(L_LFCSetType(copy, type), "L_LFCSetType( fieldCodeId , fieldCodeType )");
      int32_t param = 0;
      kReporter.Check(L_LFCGetIntParam1(id, &param), "L_LFCGetIntParam1( objId , &intParam1 )");
      kReporter.Check(L_LFCSetIntParam1(copy, param), "L_LFCSetIntParam1( fieldCodeId , intParam1 )");
      opened.Close("L_LFCCloseLFieldCode( fieldCodeId )");
      lastParam = param;
    }
    return lastParam;
  }

  void CopyCrossRefs() const {
    for (const auto& [id, range] :
         CheckedCrossRefs(kReporter, m_source, "L_LPInitLCrossRefIterator( para.id , NULL , L_FALSE )",
                          "L_LPNextLCrossRefId( para.id , &region , &objId , NULL )")) {
      const LS_OBJID copy = kReporter.CheckId(L_LPAddLCrossRef(m_target), "CrossRefId = L_LPAddLCrossRef( newParaId )");
      CheckedOpen opened(kReporter, copy, L_LCRCloseLCrossRef, CheckedOpen::kLeaveOpen);
      kReporter.Check(L_LCRSetRange(copy, OnTargetPage(range)), "L_LCRSetRange( CrossRefId , region )");
      LS_OBJID referent;
      kReporter.Check(L_LCRGetObjectId(id, &referent), "L_LCRGetObjectId( objId, &refId )");
      if (referent) {
        kReporter.Check(L_LCRSetObjectId(copy, referent), "L_LCRSetObjectId( CrossRefId, refId )");
      } else {
        const char16_t* url = nullptr;
        kReporter.Check(L_LCRGetURL(id, &url), "L_LCRGetURL( objId, &url )");
        kReporter.Check(L_LCRSetURL(copy, url), "L_LCRSetURL( CrossRefId, url)");
      }
      opened.Close("L_LCRCloseLCrossRef( CrossRefId )");
    }
  }

  // Form elements stay with the source: read as text lines, they would fail the copy.
  void CopyTextLines() const {
    for (const auto& [type, id] : CheckedChildren(
             kReporter, m_source, L_LPInitTextElementIterator, "L_LPInitTextElementIterator( para.id , NULL , L_FALSE)",
             L_LPNextTextElement, "L_LPNextTextElement( para.id , &objId , &objType , NULL )")) {
      if (type != L_OT_LTEXTLINE) continue;
      const LS_OBJID copy = kReporter.CheckId(L_LPAddLTextLine(m_target), "TextLineId = L_LPAddLTextLine( newParaId )");
      CheckedOpen opened(kReporter, copy, L_LTLCloseLTextLine, CheckedOpen::kLeaveOpen);
      _LS_COUNTRANGE range;
      kReporter.Check(L_LTLGetRange(id, &range), "L_LTLGetRange( objId , &region )");
      range = OnTargetPage({range.low - m_sourceRegion.low, range.high - m_sourceRegion.low});
      kReporter.Check(L_LTLSetRange(copy, range), "L_LTLSetRange( TextLineId , region )");
      tagRECT box;
      kReporter.Check(L_LTLGetBoundingRect(id, &box), "L_LTLGetBoundingRect( objId , &rect)");
      kReporter.Check(L_LTLSetBoundingRect(copy, box), "L_LTLSetBoundingRect( TextLineId , rect)");
      opened.Close("L_LTLCloseLTextLine( TextLineId )");
    }
  }

  static void CopyAlternatives(LS_OBJID word, LS_OBJID copy) {
    kReporter.Check(L_PWIInitAlternativeWordIterator(word), "L_PWIInitAlternativeWordIterator( objId )");
    for (const char16_t* text = nullptr;;) {
      kReporter.Check(L_PWINextAlternativeWord(word, &text), "L_PWINextAlternativeWord( objId , &text)");
      if (!text) return;
      kReporter.Check(L_PWIAddAlternativeWord(copy, text), "L_PWIAddAlternativeWord( WordInfoId , text)");
    }
  }

  void CopyWordInfos() const {
    for (const auto& [id, range] : CheckedWordInfos(kReporter, m_source, "L_LPInitPWordInfoIterator( para.id )",
                                                    "L_LPNextPWordInfoId( para.id , &objId , &region )")) {
      const LS_OBJID copy =
          kReporter.CheckId(L_PPGAddPWordInfo(m_page.physical), "WordInfoId = L_PPGAddPWordInfo( physPageId )");
      CheckedOpen opened(kReporter, copy, L_PWIClosePWordInfo, CheckedOpen::kLeaveOpen);
      _LS_SHAPE shape;
      kReporter.Check(L_PWIGetShape(id, &shape), "L_PWIGetShape( objId , &shape )");
      kReporter.Check(L_PWISetShape(copy, shape), "L_PWISetShape( WordInfoId , shape )");
      CopyAlternatives(id, copy);
      kReporter.Check(L_PWISetRange(copy, OnTargetPage(range)), "L_PWISetRange( WordInfoId , region )");
      uint32_t flags = 0;
      kReporter.Check(L_PWIGetFlags(id, &flags), "L_PWIGetFlags( objId , &Flags)");
      kReporter.Check(L_PWISetFlags(copy, flags), "L_PWISetFlags( WordInfoId , Flags)");
      opened.Close("L_PWIClosePWordInfo( WordInfoId )");
    }
  }

  LS_OBJID CopyOfFont(LS_OBJID fontId) {
    LS_OBJID& copy = m_fonts[fontId];
    if (!copy) copy = CopyFontToPage(kReporter, *m_formatter.m_logDoc, fontId, m_page.logical);
    return copy;
  }

  void CopyRun(_LS_COUNTRANGE run) {
    _LS_CHARACTERFORMAT format;
    kReporter.Check(L_LPGetTextRunFormat(m_source, &format, L_FALSE),
                    "L_LPGetTextRunFormat( para.id , &cf , L_FALSE )");
    kReporter.Check(L_LPSetCharFormat(m_target, run, format), "L_LPSetCharFormat( newParaId , region , cf )");
    LS_OBJID fontId;
    kReporter.Check(L_LPGetTextRunLFontId(m_source, &fontId, L_FALSE),
                    "L_LPGetTextRunLFontId( para.id , &fontId , L_FALSE)");
    // A run without a font keeps none: the attributes of no font cannot be read, and the copy would fail.
    if (fontId) L_LPSetFontId(m_target, run, CopyOfFont(fontId));
  }

  CDocFormatter& m_formatter;
  const LS_OBJID m_source;
  const LS_OBJID m_target;
  const PageLayerIds m_page;
  _LS_COUNTRANGE m_sourceRegion;
  int32_t m_firstLetter = 0;             // of the copy, on its page
  std::map<LS_OBJID, LS_OBJID> m_fonts;  // from the source's to the copy's
};

void CopyAreaLooks(const DFReporter& reporter, LS_OBJID source, LS_OBJID target) {
  uint32_t color = 0;
  _LS_BORDER border;
  uint32_t flags = 0;
  reporter.Check(L_LAGetBackgroundColor(source, &color), "L_LAGetBackgroundColor( AreaId, &aColor )");
  reporter.Check(L_LAGetBorder(source, &border), "L_LAGetBorder( AreaId, &aBorder )");
  reporter.Check(L_LAGetFlags(source, &flags), "L_LAGetFlags( AreaId, &flags )");
  reporter.Check(L_LASetBackgroundColor(target, color), "L_LASetBackgroundColor( newAreaId, aColor )");
  reporter.Check(L_LASetBorder(target, border), "L_LASetBorder( newAreaId, aBorder )");
  reporter.Check(L_LASetType(target, L_AREA_TEXT), "L_LASetType( newAreaId , L_AREA_TEXT )");
  reporter.Check(L_LASetFlags(target, flags), "L_LASetFlags( newAreaId, flags )");
}

}  // namespace

ParaCopy CopyParaToThisPage(CDocFormatter& formatter, LS_OBJID paraId, LS_OBJID areaId, PageLayerIds page,
                            const ParaCopyOptions& options) {
  const DFTrace trace(kDFFormatterSource, kOperation);
  CheckedOpen source(trace, paraId, L_LPOpenLPara, L_LPCloseLPara, "L_LPOpenLPara(para.id)", CheckedOpen::kLeaveOpen);
  const LS_OBJID newParaId = options.after ? trace.CheckId(L_LAInsertLPara(areaId, *options.after),
                                                           "newParaId = L_LAInsertLPara(areaId, *afterId)")
                                           : trace.CheckId(L_LAAddLPara(areaId), "newParaId=L_LAAddLPara(areaId)");
  CheckedOpen target(trace, newParaId, L_LPCloseLPara, CheckedOpen::kLeaveOpen);

  ParaCopy copy;
  trace.Guard(kParaFailures, [&] { copy = ParaCopier(formatter, paraId, newParaId, page).Run(options); });
  source.Close("L_LPCloseLPara(para.id)");
  target.Close("L_LPCloseLPara(newParaId)");
  // A copy that failed half-way is taken away again and reported as no copy, not passed off as a complete one.
  if (!copy.id) trace.Guard(kParaFailures, [&] { RemovePara(formatter, newParaId, page.physical); });
  return copy;
}

LS_OBJID CopyFontToPage(const DFReporter& reporter, CLogDoc& logDoc, LS_OBJID fontId, LS_OBJID logPageId) {
  const LS_OBJID copy = reporter.CheckId(L_LPGAddLFont(logPageId), "newFontId = L_LPGAddLFont( logPageId )");
  CheckedOpen opened(reporter, copy, L_LFCloseLFont, CheckedOpen::kLeaveOpen);
  _LS_FONTATTR attributes;
  reporter.Check(L_LFGetAttr(fontId, &attributes), "L_LFGetAttr( fontId , &fontAttr )");
  reporter.Check(L_LFSetAttr(copy, attributes), "L_LFSetAttr( newFontId , fontAttr )");
  logDoc.FindOrAddDFont(copy);
  opened.Close("L_LFCloseLFont( newFontId )");
  return copy;
}

LS_OBJID CopyEmptyArea(const DFReporter& reporter, LS_OBJID areaId, LS_OBJID logPageId, AreaShapeCopy shapeCopy) {
  CheckedOpen source(reporter, areaId, L_LAOpenLArea, L_LACloseLArea, "L_LAOpenLArea(AreaId)", CheckedOpen::kLeaveOpen);
  const LS_OBJID newAreaId = reporter.CheckId(L_LPGAddLArea(logPageId), "newAreaId=L_LPGAddLArea(logPageId)");
  CheckedOpen target(reporter, newAreaId, L_LACloseLArea, CheckedOpen::kLeaveOpen);
  reporter.Guard(kAreaFailures, [&] {
    if (shapeCopy == AreaShapeCopy::Copied) {
      _LS_SHAPE shape;
      reporter.Check(L_LAGetShape(areaId, &shape), "L_LAGetShape( AreaId, &shape )");
      reporter.Check(L_LASetShape(newAreaId, shape), "L_LASetShape( newAreaId, shape )");
    }
    CopyAreaLooks(reporter, areaId, newAreaId);
  });
  target.Close("L_LACloseLArea(newAreaId)");
  source.Close("L_LACloseLArea(AreaId)");
  return newAreaId;
}

LS_OBJID CopyAreaToThisPage(LS_OBJID areaId, LS_OBJID logPageId) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::CopyAreaToThisPage");
  return CopyEmptyArea(trace, areaId, logPageId, AreaShapeCopy::Omitted);
}
