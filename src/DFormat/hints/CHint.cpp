#include "DFormat/hints/CHint.h"

#include "dibrel/Format.h"

std::string CHint::Dump() const { return StrFormat("ConfidentLevel=%.3f\n", m_confidence); }

std::string CPageSizeMarginHint::Dump() const {
  return StrFormat(
      "PageSize (width,height)=(%5d,%5d)\nMargin(top,bottom,left,right)=(%5d,%5d,%5d,%5d)\ndelta (x,y)=(%5d,%5d)\n",
      m_pageSize.width, m_pageSize.height, m_margin.top, m_margin.bottom, m_margin.left, m_margin.right, m_delta.x,
      m_delta.y);
}

void AddPageSizeMarginHint(CHintList& hints, const CPageSizeMarginHint& hint) {
  hints.insert(std::make_unique<CPageSizeMarginHint>(hint));
}
