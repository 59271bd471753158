/*
 * Deletes one paragraph by taking it apart from the inside. The helpers first remove what hangs on
 * the open paragraph: field codes, cross references, the attribute, text lines, word infos and
 * fonts. RemovePara then notes the range of its letters, closes it, deletes it and last deletes
 * the letters from the physical page. A store call that fails ends the removal by throwing, so the
 * later steps do not run.
 */
#include "DFormat/headerfooter/apply/RemovePara.h"

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/core/CheckedChildren.h"
#include "DFormat/core/CheckedOpen.h"
#include "DFormat/logdoc/CLogDoc.h"
#include "Nupa/logical/NupaDParaAttr.h"
#include "Nupa/store/ParaContents.h"
#include "dorvu/Store.h"

namespace {

constexpr char kOperation[] = "CDocFormatter::RemovePara";
constexpr DFReporter kReporter(kDFFormatterSource, kOperation);

void RemoveFieldCodes(LS_OBJID paraId) {
  for (const RangedObjId& field :
       CheckedFieldCodes(kReporter, paraId, "L_LPInitLFieldCodeIterator( paraId , NULL , L_FALSE )",
                         "L_LPNextLFieldCode( paraId , &region , &objId , NULL )")) {
    kReporter.Check(L_LFCDeleteLFieldCode(field.id), "L_LFCDeleteLFieldCode( objId )");
  }
}

void RemoveCrossRefs(LS_OBJID paraId) {
  for (const RangedObjId& crossRef :
       CheckedCrossRefs(kReporter, paraId, "L_LPInitLCrossRefIterator( paraId , NULL , L_FALSE )",
                        "L_LPNextLCrossRefId( paraId , &region , &objId , NULL )")) {
    kReporter.Check(L_LCRDeleteLCrossRef(crossRef.id), "L_LCRDeleteLCrossRef( objId )");
  }
}

void RemoveAttribute(CDocFormatter& formatter, LS_OBJID paraId) {
  LS_OBJID attributeId;
  kReporter.Check(L_LPGetDParaAttrId(paraId, &attributeId), "L_LPGetDParaAttrId( paraId ,&objId )");
  // A null id means that the paragraph has no attribute. Otherwise the removal goes through the
  // logical document, which takes the node of the element model and not the id.
  if (attributeId)
    formatter.m_logDoc->RemoveDParaAttr(formatter.m_nodeStorage.FindNode(attributeId).As<NupaDParaAttr>());
}

// Form elements go with the paragraph that owns them: deleted as text lines, they would fail the removal.
void RemoveTextLines(LS_OBJID paraId) {
  for (const auto& [type, id] : CheckedChildren(
           kReporter, paraId, L_LPInitTextElementIterator, "L_LPInitTextElementIterator( paraId , NULL , L_FALSE)",
           L_LPNextTextElement, "L_LPNextTextElement( paraId , &objId , &objType , NULL )")) {
    if (type == L_OT_LTEXTLINE) kReporter.Check(L_LTLDeleteLTextLine(id), "L_LTLDeleteLTextLine( objId )");
  }
}

void RemoveWordInfos(LS_OBJID paraId) {
  for (const RangedObjId& word : CheckedWordInfos(kReporter, paraId, "L_LPInitPWordInfoIterator( paraId )",
                                                  "L_LPNextPWordInfoId( paraId , &objId , &region )")) {
    // The alternatives are reached through the word info's id, so they have to go before the word
    // info does.
    kReporter.Check(L_PWIDeleteAllAlternativeWord(word.id), "L_PWIDeleteAllAlternativeWord( objId )");
    kReporter.Check(L_PWIDeletePWordInfo(word.id), "L_PWIDeletePWordInfo( objId )");
  }
}

// The fonts are gathered in a first pass and deleted in a second, so no run names a deleted font
// while the runs are still being read. The set drops repeats: runs with fonts 7, 7 and 9 lead to
// two deletions, where a second one of 7 would fail.
void RemoveFonts(CLogDoc& document, LS_OBJID paraId) {
  std::set<LS_OBJID> fonts;
  // With no end bits set, runs end at changes of format only, so one font id stands for a whole
  // run.
  ForEachFormatRun(kReporter, paraId, "L_LPInitTextRunIterator( paraId )",
                   "L_LPSetEndOfTextRun( paraId , 0x00 , L_FALSE)", "L_LPNextTextRun( paraId , &range , &isValid )",
                   [&](_LS_COUNTRANGE) {
                     LS_OBJID fontId;
                     kReporter.Check(L_LPGetTextRunLFontId(paraId, &fontId, L_FALSE),
                                     "L_LPGetTextRunLFontId( paraId , &fontId , L_FALSE)");
                     // A run without a font has none to delete.
                     if (fontId) fonts.insert(fontId);
                   });
  for (const LS_OBJID fontId : fonts) {
    // The logical document forgets the font first, or it would go on naming a font that is gone.
    if (document.m_fontid.contains(fontId)) document.RemoveLFont(fontId);
    kReporter.Check(L_LFDeleteLFont(fontId), "L_LFDeleteLFont( *it )");
  }
}

}  // namespace

void RemovePara(CDocFormatter& formatter, LS_OBJID paraId, LS_OBJID physPageId) {
  const DFTrace trace(kDFFormatterSource, kOperation);
  CheckedOpen opened(trace, paraId, L_LPOpenLPara, L_LPCloseLPara, "L_LPOpenLPara(paraId)", CheckedOpen::kLeaveOpen);
  RemoveFieldCodes(paraId);
  RemoveCrossRefs(paraId);
  RemoveAttribute(formatter, paraId);
  RemoveTextLines(paraId);
  RemoveWordInfos(paraId);
  RemoveFonts(*formatter.m_logDoc, paraId);

  // The range has to be read while the paragraph exists, as nothing else here knows which letters
  // were its own.
  _LS_COUNTRANGE letters;
  trace.Check(L_LPGetTextRegion(paraId, &letters), "L_LPGetTextRegion( paraId, &range )");
  opened.Close("L_LPCloseLPara(paraId)");
  trace.Check(L_LPDeleteLPara(paraId), "L_LPDeleteLPara(paraId)");
  // Deleting the paragraph leaves its letters on the physical page, so they are removed
  // separately. The range is applied to physPageId, which must therefore be the page that holds
  // them.
  trace.Check(L_PPGDeleteLetters(physPageId, letters), "L_PPGDeleteLetters( physPageId, range )");
}
