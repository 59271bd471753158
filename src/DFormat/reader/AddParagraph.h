// Files stored paragraphs in their page's record. A paragraph that is filed already keeps its record and its group, a
// page without a record is passed over, and a failure of the store is thrown.
#pragma once

#include "dorvu/Types.h"

class CDocFormatter;

// Into `m_tempparas`. Its letters also count towards its paragraph attribute, or else towards its style.
void AddParagraph(CDocFormatter& formatter, LS_OBJID pageId, LS_OBJID paraId, LS_OBJID groupId, _LE_GROUPTYPE original);
// A copy of that record, which is made if need be, into `m_headerstore` or `m_footerstore`.
void AddHeaderParagraph(CDocFormatter& formatter, LS_OBJID pageId, LS_OBJID paraId, LS_OBJID groupId);
void AddFooterParagraph(CDocFormatter& formatter, LS_OBJID pageId, LS_OBJID paraId, LS_OBJID groupId);

// The groups whose paragraphs are filed that way.
constexpr bool HoldsHeaderText(_LE_GROUPTYPE type) {
  return type == L_GT_HEADER || type == L_GT_DOC_HEADER || type == L_GT_PAGE_HEADER;
}
constexpr bool HoldsFooterText(_LE_GROUPTYPE type) {
  return type == L_GT_FOOTER || type == L_GT_DOC_FOOTER || type == L_GT_PAGE_FOOTER;
}
