// Dates and times. All formats that can start at a separator are followed together, and the longest valid reading wins.
#pragma once

#include <optional>
#include <vector>

#include "Tokenizer/DateFields.h"
#include "Tokenizer/Finder.h"
#include "Util/IndexedList.h"

class CDateToken : public CToken, public DateFields {
 public:
  const CFinder& GetKind() const override;
  std::unique_ptr<CToken> Clone() const override;

  DateFormat m_format;  // the one that recognised it

 private:
  bool PayloadLess(const CToken& other) const override;
  bool PayloadEquals(const CToken& other) const override;
};

class CDateFinder final : public CWordsFinder {
 public:
  CDateFinder();

  // With `moveFirst`, the format of each date that is found is tried first from then on. What is left out stays.
  void SetDateFormats(std::optional<bool> moveFirst, const std::optional<std::vector<DateFormat>>& formats);
  void ResetFormats();

 private:
  int32_t DateAction(const TokenScan& scan, const MatchState& separator);

  IndexedList<DateFormat, std::identity, DateFormatLess> m_formats;  // in the order of trial
  bool m_moveMatchedFormatFirst = true;
};

extern CDateFinder g_dateFinder;
