// A page formatter's line to the formatter of the document that its page belongs to, if there is one.
#pragma once

#include "DFormat/hints/CHint.h"

class CFormatterHintMan {
 public:
  explicit CFormatterHintMan(uint16_t storageNumber);

  void SetDocument(LS_OBJID page);
  uint32_t Dispatch(HintType message, LS_OBJID page, CHintList& hints);
  bool OnPageChanged(LS_OBJID page);
};
