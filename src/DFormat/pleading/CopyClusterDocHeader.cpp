// Copies the line numbers of a cluster's best page into a document header.
#include "DFormat/core/CDocFormatter.h"
#include "DFormat/logdoc/CLogDoc.h"
#include "DFormat/pleading/CPleadingNumbers.h"
#include "Nupa/store/CopyInStore.h"
#include "dorvu/Store.h"

namespace {

constexpr const DFReporter& kReporter = kPleadingReporter;
constexpr DFFailureTexts kHeaderFailures{"Dorvu Error - Unable to Copy a cluster doc header",
                                         "DocFormatter Internal Error - Unable to Copy a cluster doc header",
                                         "Internal Error - Unable to Copy a cluster doc header"};
constexpr DFFailureTexts kAreaFailures{"Dorvu Error - Unable to Copy an area to a page",
                                       "DocFormatter Internal Error - Unable to Copy an area to a page",
                                       "Internal Error - Unable to Copy an area to a page"};
constexpr DFFailureTexts kParaFailures{"Dorvu Error - Unable to Copy a paragrapgh into an area",
                                       "CPleadingNumbers Internal Error - Unable to Copy a paragrapgh into an area",
                                       "Internal Error - Unable to Copy a paragrapgh into an area"};

// Null when it lies in none.
LS_OBJID AreaOf(LS_OBJID id) {
  // Climbs from parent to parent. The type is tested after each step, so the object passed in is
  // not itself considered.
  for (;;) {
    kReporter.Check(L_LOGetParentId(id, &id), "L_LOGetParentId( parentId , &parentId )");
    const L_OBJTYPE type = L_GetObjType(id);
    if (type == L_OT_LAREA) return id;
    if (type == L_OT_NONE) return L_NULL_ID;
  }
}

LS_OBJID CopyAreaToPage(LS_OBJID areaId, LS_OBJID logPageId) {
  return CopyAreaInStore(kReporter, areaId, logPageId, {.shape = AreaShape::Copied, .reportedAs = &kAreaFailures});
}

// The copy stands where `paraId` does, and has the text of `textParaId`. A failure while copying leaves it as far as
// it got.
LS_OBJID CopyParaIntoArea(CLogDoc& logDoc, LS_OBJID paraId, LS_OBJID textParaId, LS_OBJID areaId, PageLayerIds page) {
  // The lambda refers to `logDoc`, so the options must not outlive this call.
  const ParagraphCopyOptions options{
      .flow = ParagraphFlow::Copied,
      .fieldsLinksAndWords = false,
      .textFrom = textParaId,
      .sourceName = "paraId",
      .textSourceName = "fixLParaId",
      .tieFont = [&](LS_OBJID, LS_OBJID font) { logDoc.FindOrAddDFont(font); },
      .reportedAs = &kParaFailures,
      .halfMade = HalfMadeCopy::Kept,
  };
  return CopyParagraphInStore(kReporter, paraId, areaId, page, options).id;
}

}  // namespace

LS_OBJID CPleadingNumbers::FindReplacement(int32_t clusterIndex, const DFParaInfo& para) const {
  const auto variants = m_textVariants.find(clusterIndex);
  // This is also the case when SetDisplacement failed after choosing the best page. The numbers
  // are then copied with the text they have.
  if (variants == m_textVariants.end()) return para.id;
  const auto variant = variants->second.find(para.id.localId);
  return variant == variants->second.end() ? para.id : variant->second.paraId;
}

bool CPleadingNumbers::CopyClusterDocHeader(const HFListEntry& entry, LS_OBJID physPageId, LS_OBJID logPageId,
                                            DFParaInfoMap& copies) {
  const int32_t cluster = GetHeaderCluster(entry);
  const auto best = m_bestPages.find(cluster);
  // Footers, and headers whose first page has no line numbers, end here too: their cluster is
  // `kNoCluster`, while SetDisplacement enters only indexes from 0 up.
  if (best == m_bestPages.end()) return false;

  // Set only after the last paragraph, so it stays false both when the guarded code throws and
  // when it returns early. What was added to `copies` by then remains there, so a caller that gets
  // false may still find some records.
  bool done = false;
  kReporter.Guard(kHeaderFailures, [&] {
    std::map<LS_OBJID, LS_OBJID> areaCopies;
    for (const DFParaInfo* para : best->second->paras) {
      const LS_OBJID areaId = AreaOf(para->id);
      if (!areaId) return;
      // A null id means that the area has not been copied yet. Numbers that share an area thus
      // share its copy: 25 paragraphs in one area lead to one new area, not 25.
      LS_OBJID& areaCopy = areaCopies[areaId];
      if (!areaCopy) areaCopy = CopyAreaToPage(areaId, logPageId);
      // Only the id is replaced. The record keeps the other values of the best page's paragraph,
      // its rectangles among them, even where the text comes from a paragraph on another page.
      DFParaInfo copy = *para;
      copy.id = CopyParaIntoArea(*m_formatter.m_logDoc, para->id, FindReplacement(cluster, *para), areaCopy,
                                 {physPageId, logPageId});
      copies.PushBack(std::move(copy));
    }
    done = true;
  });
  return done;
}
