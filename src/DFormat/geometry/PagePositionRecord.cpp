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
  // A band of paragraphs without boxes has none: the centre of the empty bounds would fall on the page's corner, and
  // take a zone there out of the content.
  return IsBoxPresent(band) && (HoldsCentreOf(band, zone) || HoldsCentreOf(zone, band));
}

void WidenToMargins(tagRECT& band, const CPageInfo& page) {
  const int32_t left = page.m_margin.left;
  const int32_t right = page.m_pagesize.width - page.m_margin.right;
  if (left < band.right && band.right < right) band.right = right;
  if (left < band.left && band.left < right) band.left = left;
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

void WidenBandsToMargins(PagePositionRecord& record) {
  const CPageInfo& page = *record.pageInfo;
  if (!page.m_hasMargin) return;
  // An absent content box lies below every header and above every footer.
  const tagRECT content = record.ContentRect();
  if (record.HasHeader() && content.top >= record.headerRect.bottom) WidenToMargins(record.headerRect, page);
  if (record.HasFooter() && content.bottom <= record.footerRect.top) WidenToMargins(record.footerRect, page);
}
