#include "DFormat/core/FormatFootnotes.h"

#include <algorithm>

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/core/CheckedOpen.h"
#include "Nupa/base/StoreCall.h"
#include "dorvu/Store.h"

namespace {

constexpr char kOperation[] = "CDocFormatter::FormatFootnotes";
constexpr DFReporter kReporter(kDFFormatterSource, kOperation);

struct Separator {
  LS_OBJID ruleLine;
  uint32_t status = 0;
};

std::vector<Separator> SeparatorsOf(const CPageInfo& page) {
  const auto ruleLines = StoreChildren(
      page.m_physicalPage, L_PPGInitPRuleLineIterator, L_PPGNextPRuleLineId, [](RECERR code, bool started) {
        kReporter.Check(code, started ? "L_PPGNextPRuleLineId( physPageId, &pruleLineId, NULL )"
                                      : "L_PPGInitPRuleLineIterator( physPageId, NULL, L_FALSE )");
      });
  std::vector<Separator> separators;
  for (const TypedObjId& ruleLine : ruleLines) {
    uint32_t status = 0;
    kReporter.Check(L_PRLGetStatus(ruleLine.id, &status), "L_PRLGetStatus( pruleLineId , &statusBits )");
    if (status & X_RULELINE_FOOTNOTE_BARRIER) separators.push_back({ruleLine.id, status});
  }
  return separators;
}

// One step down the reading order.
std::vector<TypedObjId> MembersOf(const TypedObjId& object) {
  switch (object.type) {
    case L_OT_LOGICALPAGE:
      return StoreChildren(object.id, L_LPGInitArticleIterator, L_LPGNextArticleId);
    case L_OT_LARTICLE:
      return StoreChildren(object.id, L_LARTInitLGrouplikeIterator, L_LARTNextLGrouplikeId);
    case L_OT_LGROUP:
      return StoreChildren(object.id, L_LGInitLGrouplikeIterator, L_LGNextLGrouplikeId);
    case L_OT_LTABLE:
      return StoreChildren(object.id, L_LTInitLCellIterator, L_LTNextLCell);
    case L_OT_LCELL:
      return StoreChildren(object.id, L_LCInitLParalikeIterator, L_LCNextLParalikeId);
    default:
      return {};
  }
}

bool PointsAtObject(const TypedObjId& crossRef) {
  LS_OBJID target;
  L_LCRGetObjectId(crossRef.id, &target);
  return !target.IsNull();
}

// From the store: the page's record has its paragraphs only during the run that read them.
bool HoldsReference(const TypedObjId& object) {
  if (object.type != L_OT_LPARA) return std::ranges::any_of(MembersOf(object), HoldsReference);
  CheckedOpen opened(kReporter, object.id, L_LPOpenLPara, L_LPCloseLPara, "L_LPOpenLPara(paraId)");
  const bool found =
      std::ranges::any_of(StoreChildren(object.id, L_LPInitLCrossRefIterator, L_LPNextLCrossRefId), PointsAtObject);
  opened.Close("L_LPCloseLPara(paraId)");
  return found;
}

void RemoveSeparatorMarks(const CPageInfo& page) {
  for (const auto& [id, status] : SeparatorsOf(page)) {
    kReporter.Check(L_PRLSetStatus(id, status & ~X_RULELINE_FOOTNOTE_BARRIER),
                    "L_PRLSetStatus( pruleLineId , statusBits & ~X_RULELINE_FOOTNOTE_BARRIER )");
    kDFFormatterLog.Line(2, "FN#Separator removed status bit (%d,%d,%d)", id.sectionId, id.pageId, id.localId);
  }
}

void JudgeSeparators(std::vector<CPageInfo*> pages) {
  std::erase_if(pages, [](const CPageInfo* page) { return !page->HasState(L_PS_PAGE_FORMATTED); });
  int separatorPages = 0;
  int referencePages = 0;
  for (const CPageInfo* page : pages) {
    if (!SeparatorsOf(*page).empty()) ++separatorPages;
    if (HoldsReference({L_OT_LOGICALPAGE, page->m_logicalPage})) ++referencePages;
  }

  if (referencePages != 0 && separatorPages > referencePages / 2) {
    return kDFFormatterLog.Line(2, "FN#Separator ON (%d/%d)", separatorPages, referencePages);
  }
  kDFFormatterLog.Line(2, "FN#Separator OFF (%d/%d)", separatorPages, referencePages);
  for (const CPageInfo* page : pages) RemoveSeparatorMarks(*page);
}

}  // namespace

void FormatFootnotes(CDocFormatter& formatter) {
  DFTrace trace(kDFFormatterSource, kOperation);
  try {
    trace.GuardPass({"Dorvu Error - FormatFootnotes error", "Internal Error - FormatFootnotes error"},
                    [&] { JudgeSeparators(formatter.PagesInOrder()); });
  } catch (RECERR) {
    trace.End();
    throw;
  }
}
