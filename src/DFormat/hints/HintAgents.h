// The library's two hint agents. They have no state.
#pragma once

#include "DFormat/hints/CHintMan.h"

// Estimates the page's paper size and margins, in the light of the two pages on either side.
class CPageSizeMarginAgent final : public CHintAgent {
 public:
  unsigned ProcessMessage(HintType message, LS_OBJID page, CHintList& hints, CHintMan* context) override;
  unsigned GetMessageIds(std::set<HintType>& messages) const override;
};

// Adds one `CStyleHint`.
class CStyleAgent final : public CHintAgent {
 public:
  unsigned ProcessMessage(HintType message, LS_OBJID page, CHintList& hints, CHintMan* context) override;
  unsigned GetMessageIds(std::set<HintType>& messages) const override;
};

// Returns their number.
unsigned RegisterHintAgents(CHintMan& manager);
