// A page formatter's link to the document formatter of the page at hand. There is one only within an incremental
// section; outside, every query is empty and every operation gives false.
//
//   hintMan.SetDocument(pageId);
//   CHintList hints;
//   hintMan.Dispatch(HintType::PageSizeMargin, pageId, hints);
//   if (const auto* hint = BestHint<CPageSizeMarginHint>(hints)) ...
#pragma once

#include "DFormat/hints/CHintMan.h"

class CDocFormatter;

class CFormatterHintMan final : public CHintMan {
 public:
  explicit CFormatterHintMan(uint16_t storageNumber = 0);

  // Takes any id of the document, and refreshes its formatter.
  void SetDocument(LS_OBJID id);

  PageRecordList GetPageRecords(const std::vector<LS_OBJID>& pages) const override;
  PageRecordList GetNeighbourPageRecords(LS_OBJID page, uint32_t before, bool includeSelf,
                                         uint32_t after) const override;
  std::shared_ptr<const CDocInfo> GetDocInfo(uint16_t storageNumber) const override;

  // These give false for any document but the current one.
  bool OnPageChanged(LS_OBJID page);
  bool UpdateChangedPages(uint16_t storageNumber);
  bool SetDocumentChanged(uint16_t storageNumber);
  // Brings the formatter's records up to date, without formatting anything.
  bool RefreshPageAndDocumentData(LS_OBJID storageId);

 private:
  // The current formatter, locked for as long as the result is held; null unless it is that of the storage. It is
  // looked up for each use, because its section can end at any time.
  std::shared_ptr<CDocFormatter> Borrow(uint16_t storageNumber) const;

  uint16_t m_storageNumber;
  int m_refreshCount = 0;  // numbers the dumps
};
