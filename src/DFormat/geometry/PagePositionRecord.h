// Where the parts of a page lie: its header, its content and its footer. Any of them may be absent.
#pragma once

#include "DFormat/core/CPageInfo.h"
#include "zontak/QPRZ_Shape.h"

struct PagePositionRecord {
  bool HasHeader() const { return IsBoxPresent(headerRect); }
  bool HasContent() const { return !contentShape.IsShapeEmpty(); }
  bool HasFooter() const { return IsBoxPresent(footerRect); }
  // `kAbsentBox` without content.
  tagRECT ContentRect() const { return HasContent() ? contentShape.GetBoundRectangle() : kAbsentBox; }
  // Around all three parts.
  tagRECT Extent() const { return Union(Union(headerRect, footerRect), ContentRect()); }

  tagRECT headerRect = kAbsentBox;
  QPRZ_Shape contentShape;
  tagRECT footerRect = kAbsentBox;
  _LS_SIZE pageSize;
  LengthUnit unit = LengthUnit::Unknown;
  CPageInfo* pageInfo = nullptr;
  tagPOINT displacement;
  // The vertical displacements between these keep all parts on the sheet. Consolidation sets them.
  int32_t lowestShift = 0;
  int32_t highestShift = 0;
};

// Fills the record from the page's zones and its header and footer paragraphs. True when the page has a header.
bool CalcPageContentShape(CPageInfo& page, PagePositionRecord& record);

// On a page with margins, a header above the content and a footer below it reach out to the margins, on each side
// where the margin lies beyond the band's own edge.
void WidenBandsToMargins(PagePositionRecord& record);
