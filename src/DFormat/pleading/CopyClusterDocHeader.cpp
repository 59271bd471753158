// Copies the line numbers of a cluster's best page into a document header.
#include "DFormat/core/CDocFormatter.h"
#include "DFormat/core/CheckedOpen.h"
#include "DFormat/headerfooter/apply/CopyToPage.h"
#include "DFormat/headerfooter/apply/ParaContents.h"
#include "DFormat/logdoc/CLogDoc.h"
#include "DFormat/pleading/CPleadingNumbers.h"
#include "dorvu/Store.h"

namespace {

constexpr const DFReporter& kReporter = kPleadingReporter;
constexpr DFFailureTexts kHeaderFailures{"Dorvu Error - Unable to Copy a cluster doc header",
                                         "DocFormatter Internal Error - Unable to Copy a cluster doc header",
                                         "Internal Error - Unable to Copy a cluster doc header"};
constexpr DFFailureTexts kParaFailures{"Dorvu Error - Unable to Copy a paragrapgh into an area",
                                       "CPleadingNumbers Internal Error - Unable to Copy a paragrapgh into an area",
                                       "Internal Error - Unable to Copy a paragrapgh into an area"};

// Null when it lies in none.
LS_OBJID AreaOf(LS_OBJID id) {
  for (;;) {
    kReporter.Check(L_LOGetParentId(id, &id), "L_LOGetParentId( parentId , &parentId )");
    const L_OBJTYPE type = L_GetObjType(id);
    if (type == L_OT_LAREA) return id;
    if (type == L_OT_NONE) return L_NULL_ID;
  }
}

LS_OBJID CopyAreaToPage(LS_OBJID areaId, LS_OBJID logPageId) {
  return CopyEmptyArea(kReporter, areaId, logPageId, AreaShapeCopy::Copied);
}

void CopyLetters(LS_OBJID source, LS_OBJID target, PageLayerIds page) {
  _LS_COUNTRANGE region;
  kReporter.Check(L_LPGetTextRegion(source, &region), "L_LPGetTextRegion( fixLParaId , &paraRegion )");
  const int32_t length = region.high - region.low;
  int32_t first = 0;
  kReporter.Check(L_PPGGetNumberOfLetters(page.physical, &first),
                  "L_PPGGetNumberOfLetters( physPageId , &numberOfLetters )");
  const _LS_LETTER* lent = nullptr;
  kReporter.Check(L_LPGetLetters(source, &lent, {0, length}), "L_LPGetLetters( fixLParaId , &letters , region )");
  if (length != 0) {
    const std::vector<_LS_LETTER> letters(lent, lent + length);
    kReporter.Check(L_LPGAddLetters(page.logical, letters.data(), length),
                    "L_LPGAddLetters( logPageId , letters , textLength )");
  }
  kReporter.Check(L_LPSetTextRegion(target, {first, first + length}), "L_LPSetTextRegion(newParaId, region )");
}

void CopyPlacement(LS_OBJID source, LS_OBJID target) {
  _LS_PARAGRAPHFORMAT format;
  kReporter.Check(L_LPGetParFormat(source, &format, L_TRUE), "L_LPGetParFormat(paraId, &parFormat , L_TRUE)");
  kReporter.Check(L_LPSetParFormat(target, format), "L_LPSetParFormat(newParaId, parFormat )");
  _LS_SHAPE shape;
  kReporter.Check(L_LPGetShape(source, &shape), "L_LPGetShape(paraId, &shape)");
  kReporter.Check(L_LPSetShape(target, shape), "L_LPSetShape(newParaId, shape)");
}

void CopyRuns(CLogDoc& logDoc, LS_OBJID source, LS_OBJID target, LS_OBJID logPageId) {
  std::map<LS_OBJID, LS_OBJID> fontCopies;
  const auto copyRun = [&](_LS_COUNTRANGE run) {
    _LS_CHARACTERFORMAT format;
    kReporter.Check(L_LPGetTextRunFormat(source, &format, L_FALSE),
                    "L_LPGetTextRunFormat( fixLParaId , &cf , L_FALSE )");
    kReporter.Check(L_LPSetCharFormat(target, run, format), "L_LPSetCharFormat( newParaId , region , cf )");
    LS_OBJID fontId;
    kReporter.Check(L_LPGetTextRunLFontId(source, &fontId, L_FALSE),
                    "L_LPGetTextRunLFontId( fixLParaId , &fontId , L_FALSE)");
    if (!fontId) return;
    LS_OBJID& fontCopy = fontCopies[fontId];
    if (!fontCopy) fontCopy = CopyFontToPage(kReporter, logDoc, fontId, logPageId);
    L_LPSetFontId(target, run, fontCopy);
  };
  ForEachFormatRun(kReporter, source, "L_LPInitTextRunIterator( fixLParaId )",
                   "L_LPSetEndOfTextRun( fixLParaId , 0x00 , L_FALSE)",
                   "L_LPNextTextRun( fixLParaId , &region , &isValid )", copyRun);
}

// The copy stands where `paraId` does, and has the text of `textParaId`.
LS_OBJID CopyParaIntoArea(CLogDoc& logDoc, LS_OBJID paraId, LS_OBJID textParaId, LS_OBJID areaId, PageLayerIds page) {
  CheckedOpen para(kReporter, paraId, L_LPOpenLPara, L_LPCloseLPara, "L_LPOpenLPara(paraId)", CheckedOpen::kLeaveOpen);
  std::optional<CheckedOpen> textPara;
  if (textParaId != paraId) {
    textPara.emplace(kReporter, textParaId, L_LPOpenLPara, L_LPCloseLPara, "L_LPOpenLPara(fixLParaId)",
                     CheckedOpen::kLeaveOpen);
  }
  const LS_OBJID newParaId = kReporter.CheckId(L_LAAddLPara(areaId), "newParaId=L_LAAddLPara(areaId)");
  CheckedOpen newPara(kReporter, newParaId, L_LPCloseLPara, CheckedOpen::kLeaveOpen);

  kReporter.Guard(kParaFailures, [&] {
    CopyLetters(textParaId, newParaId, page);
    CopyPlacement(paraId, newParaId);
    CopyRuns(logDoc, textParaId, newParaId, page.logical);
  });

  if (textPara) textPara->Close("L_LPCloseLPara(fixLParaId)");
  para.Close("L_LPCloseLPara(paraId)");
  newPara.Close("L_LPCloseLPara(newParaId)");
  return newParaId;
}

}  // namespace

LS_OBJID CPleadingNumbers::FindReplacement(int32_t clusterIndex, const DFParaInfo& para) const {
  const auto variants = m_textVariants.find(clusterIndex);
  if (variants == m_textVariants.end()) return para.id;
  const auto variant = variants->second.find(para.id.localId);
  return variant == variants->second.end() ? para.id : variant->second.paraId;
}

bool CPleadingNumbers::CopyClusterDocHeader(const HFListEntry& entry, LS_OBJID physPageId, LS_OBJID logPageId,
                                            DFParaInfoMap& copies) {
  const int32_t cluster = GetHeaderCluster(entry);
  const auto best = m_bestPages.find(cluster);
  if (best == m_bestPages.end()) return false;

  bool done = false;
  kReporter.Guard(kHeaderFailures, [&] {
    std::map<LS_OBJID, LS_OBJID> areaCopies;
    for (const DFParaInfo* para : best->second->paras) {
      const LS_OBJID areaId = AreaOf(para->id);
      if (!areaId) return;
      LS_OBJID& areaCopy = areaCopies[areaId];
      if (!areaCopy) areaCopy = CopyAreaToPage(areaId, logPageId);
      DFParaInfo copy = *para;
      copy.id = CopyParaIntoArea(*m_formatter.m_logDoc, para->id, FindReplacement(cluster, *para), areaCopy,
                                 {physPageId, logPageId});
      copies.PushBack(std::move(copy));
    }
    done = true;
  });
  return done;
}
