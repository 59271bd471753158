// One page's side of a page relation, and how much it looks like body text.
#pragma once

#include "DFormat/headerfooter/detect/HFRelationItem.h"

class HFSimEngine;

struct HFParaListExt {
  HFItemList m_items;
  PerHFEdge<double> m_rectSum{};  // how far the items' differences are from those of the first
  int32_t m_geomCount = 0;        // higher for what looks like body text
  int32_t m_geomDelta = 0;        // the part of it that depends on the margin
  const HFSimEngine* m_sim = nullptr;
};

// Of logical rectangles.
bool IsVerticallyOverlapping(const tagRECT& a, const tagRECT& b);
// Of physical rectangles.
bool IsVerticallyClose(const tagRECT& a, const tagRECT& b);

// Counts anew, for a list that is to end before `cut`. `page` may be null.
void GeometryCount(HFParaListExt& list, bool isHeader, HFItemList::const_iterator cut, DF_HeaderFooter* page);
void GeometryCountAndCut(HFParaListExt& list, bool isHeader, HFItemList::const_iterator cut, DF_HeaderFooter* page);
// After the engine's margin has changed.
void RecountByMargin(HFParaListExt& list, bool isHeader);
