/*
 * Turns detected page numbers into fields of the store. Each paragraph of the entry is looked up
 * among the page's header records, then its footer records, and its first number is converted from
 * page positions to positions in the paragraph. Only then is the paragraph opened, searched for a
 * field at that place and, if there is none, given one.
 */
#include "DFormat/headerfooter/apply/PageNumberFields.h"

#include <algorithm>

#include "DFormat/core/CheckedOpen.h"
#include "DFormat/headerfooter/detect/HFList.h"
#include "Nupa/store/ParaContents.h"
#include "dorvu/FieldCode.h"
#include "dorvu/Paragraph.h"

namespace {

// Counted from the paragraph's first letter.
std::optional<_LS_COUNTRANGE> FirstNumberIn(const DFParaInfo& para, const HFNumberSet& numbers) {
  std::optional<_LS_COUNTRANGE> first;
  for (const HFPageNumber& number : numbers) {
    // In a paragraph whose range starts at 120, a number from 125 to 127 becomes 5 to 7. The
    // smallest such range wins, whatever the order of the set.
    const _LS_COUNTRANGE digits{number.start - para.range.low, number.end - para.range.low};
    if (number.LiesIn(para.range) && (!first || digits < *first)) first = digits;
  }
  return first;
}

bool HasFieldAt(const DFReporter& reporter, LS_OBJID paraId, _LS_COUNTRANGE range) {
  const auto fields = CheckedFieldCodes(reporter, paraId, "L_LPInitLFieldCodeIterator( temppara.id, NULL , L_FALSE )",
                                        "L_LPNextLFieldCode( temppara.id , &range , &fieldCodeId, NULL)");
  // Only an identical range counts, whatever the field's type; a field over more or fewer letters
  // does not prevent a new one.
  return std::ranges::find(fields, range, &RangedObjId::range) != fields.end();
}

void AddPageNumberField(const DFReporter& reporter, LS_OBJID paraId, _LS_COUNTRANGE range, int32_t pageNumber) {
  const LS_OBJID field =
      reporter.CheckId(L_LPAddLFieldCode(paraId, range), "fieldCodeId = L_LPAddLFieldCode( temppara.id , fieldrange )");
  CheckedOpen opened(reporter, field, L_LFCCloseLFieldCode, CheckedOpen::kLeaveOpen);
  reporter.Check(L_LFCSetType(field, L_FC_PAGENUMBER), "L_LFCSetType( fieldCodeId , L_FC_PAGENUMBER )");
  reporter.Check(L_LFCSetIntParam1(field, pageNumber), "L_LFCSetIntParam1( fieldCodeId , setPageNumber )");
  opened.Close("L_LFCCloseLFieldCode( fieldCodeId )");
}

}  // namespace

void ApplyPageNumberFieldCodes(const DFReporter& reporter, const HFPageEntry& entry, const CPageInfo& page,
                               std::set<LS_OBJID>& numberedPages) {
  for (const LS_OBJID paraId : entry.paraIds) {
    const DFParaInfo* para = FindWholePara(page.m_headerstore, paraId);
    if (!para) para = FindWholePara(page.m_footerstore, paraId);
    const auto digits = para ? FirstNumberIn(*para, entry.numSet) : std::nullopt;
    if (!digits) continue;

    CheckedOpen opened(reporter, paraId, L_LPOpenLPara, L_LPCloseLPara, "L_LPOpenLPara(temppara.id)",
                       CheckedOpen::kLeaveOpen);
    if (!HasFieldAt(reporter, paraId, *digits)) {
      // The field carries the page's start number, not the value read from the digits it covers.
      AddPageNumberField(reporter, paraId, *digits, page.m_startPageNumberValue);
      if (!page.HasState(L_PS_NEW_PAGE)) numberedPages.insert(entry.pageId);
    }
    opened.Close("L_LPCloseLPara(temppara.id)");
  }
}
