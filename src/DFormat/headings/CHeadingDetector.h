// Decides which paragraphs of a document are headings, and of which level. Those that stand out from the body text are
// clustered by their looks, each cluster becomes a level, and the levels that do not behave like headings are dropped.
#pragma once

#include "DFormat/headings/CHDPageInfo.h"

class CHeadingDetector {
 public:
  void Clear(bool resetDetected);

  // The key is the page field of the page's id. A missing record is made.
  CHDPageInfo& GetPageInfo(uint16_t pageKey, uint32_t pageNumber);
  const CHDPageInfo* FindPageInfo(uint16_t pageKey) const;
  // For the pages in document order.
  void AddObjectInfos(CHDPageInfo& page, const HDObjRefList& list) { page.AddObjectInfos(list, m_bullets); }

  // Does nothing when no page was added since the last call.
  void Detect();

  // By level, then by page. The levels count from 1 without gaps; a title has one of its own.
  HeadingList m_headings;

 private:
  bool m_detected = false;
  HDPageMap m_pages;
  CHDStats m_docStats;
  HDBulletCounter m_bullets;
};
