// The values of a date or time, and how each is read from its text.
#pragma once

#include <compare>
#include <cstdint>
#include <string_view>

#include "Tokenizer/DateFormat.h"

enum DateFlag : uint16_t {
  DATE_YEAR = 0x001,
  DATE_MONTH = 0x002,
  DATE_DAY = 0x004,
  DATE_WEEKDAY = 0x008,
  DATE_AMPM = 0x010,
  DATE_HOUR = 0x020,
  DATE_MINUTE = 0x040,
  DATE_SECOND = 0x080,
  DATE_TENTHS = 0x100,
};

// The fields stand in the order in which they are compared. One whose flag is clear is 0.
struct DateFields {
  uint16_t m_flags = 0;
  int32_t m_day = 0;
  int32_t m_month = 0;
  int32_t m_year = 0;     // as written: two digits are not expanded
  int32_t m_weekday = 0;  // 0 is Monday
  int32_t m_ampm = 0;     // 1 is PM
  int32_t m_hour = 0;
  int32_t m_minute = 0;
  int32_t m_second = 0;
  int32_t m_tenths = 0;

  bool Has(DateFlag flag) const { return (m_flags & flag) != 0; }
  auto operator<=>(const DateFields&) const = default;
};

// Sets the field of `kind` from its upper-case text. False when the text is not of that kind.
bool ReadDatePart(DatePartKind kind, std::u16string_view text, const CDateNames* names, DateFields& fields);

// Whether the calendar has this month and day.
bool IsValidDate(const DateFields& fields);
