#include "DFormat/geometry/PagePositionRecord.h"

#include "Nupa/layout/NupaLArea.h"

namespace {

// Grows the band around the paragraphs that count. False when none does.
template <class Counts>
bool CollectBand(const DFParaInfoMap& paras, Counts counts, tagRECT& band) {
  bool found = false;
  for (const DFParaInfo& para : paras) {
    if (!IsHeaderFooterGroupType(para.original) || !counts(para)) continue;
    found = true;
    if (para.logicalRect.left != kUnsetRect.left) band = Union(band, para.logicalRect);
  }
  return found;
}

bool HoldsCentreOf(const tagRECT& outer, const tagRECT& other) {
  return Contains(outer, tagPOINT{CenterX(other), CenterY(other)});
}

bool BelongsToBand(const tagRECT& zone, const tagRECT& band) {
  return IsBoxPresent(band) && (HoldsCentreOf(band, zone) || HoldsCentreOf(zone, band));
}

}  // namespace

bool CalcPageContentShape(CPageInfo& page, PagePositionRecord& record) {
  record = {};
  record.pageInfo = &page;
  record.pageSize = page.m_pagesize;
  record.unit = page.m_unit;
  record.displacement = page.m_delta;

  bool headerFound = false;
  if (page.HasState(L_PS_HEADER_FOOTER)) {
    headerFound = CollectBand(
        page.m_headerstore, [](const DFParaInfo& para) { return !para.inLineNumbers; }, record.headerRect);
    CollectBand(
        page.m_footerstore, [](const DFParaInfo&) { return true; }, record.footerRect);
  }

  for (const auto& [zoneId, zone] : page.m_zoneInfos) {
    if (BelongsToBand(zone.rect, record.headerRect) || BelongsToBand(zone.rect, record.footerRect)) continue;
    if (!(zone.flags & LAT_LineNumbers)) record.contentShape.Insert(zone.rect);
  }
  return headerFound;
}
