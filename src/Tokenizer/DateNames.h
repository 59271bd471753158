// The names of months, weekdays and the halves of the day in one language.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// Months count from 1 (January), weekdays from 1 (Monday); AM is 1 and PM 2. A number without a name gives an empty
// text, and a name is found only in its exact spelling.
class CDateNames {
 public:
  using Name = std::u16string_view;
  using Months = std::array<Name, 12>;
  using Days = std::array<Name, 7>;

  constexpr CDateNames(const Months& shortMonths, const Months& months, const Days& days, Name am, Name pm)
      : m_shortMonths(shortMonths), m_months(months), m_days(days), m_amPm{am, pm} {}

  Name GetShortMonthName(uint32_t month) const;
  Name GetMonthName(uint32_t month) const;
  Name GetDayName(uint32_t day) const;
  Name GetAmPmName(uint32_t half) const;  // PM for every number but 1

  std::optional<uint32_t> FindShortMonth(Name name) const;
  std::optional<uint32_t> FindMonth(Name name) const;
  std::optional<uint32_t> FindDay(Name name) const;
  std::optional<uint32_t> FindAmPm(Name name) const;

  // By the month names, then the weekday names.
  bool Less(const CDateNames& other) const;

 private:
  Months m_shortMonths;
  Months m_months;
  Days m_days;
  std::array<Name, 2> m_amPm;
};

extern const CDateNames g_englishDateNames;
extern const CDateNames g_hungarianDateNames;
