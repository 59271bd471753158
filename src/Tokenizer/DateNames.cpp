/*
 * Translates between numbers and names for a language, using fixed tables. The getters share
 * NameOf except for the halves of the day, and the searches share NumberOf, so the count from 1 is
 * handled in one place for each direction. Names are views: they do not own their characters.
 */
#include "Tokenizer/DateNames.h"

#include <algorithm>
#include <span>
#include <tuple>

namespace {

using Name = CDateNames::Name;

Name NameOf(std::span<const Name> names, uint32_t number) {
  // The lower bound is tested first, so a number of 0 does not wrap around in the subtraction.
  return number >= 1 && number <= names.size() ? names[number - 1] : Name();
}

std::optional<uint32_t> NumberOf(std::span<const Name> names, Name name) {
  const auto found = std::ranges::find(names, name);
  if (found == names.end()) return std::nullopt;
  // The index counts from 0 and the result from 1: "MAR" lies at index 2 and gives 3.
  return static_cast<uint32_t>(found - names.begin()) + 1;
}

}  // namespace

// Constant initialisation makes the table ready before any constructor runs at startup, including
// that of g_dateFinder, which takes its address.
constinit const CDateNames g_englishDateNames(
    {u"JAN", u"FEB", u"MAR", u"APR", u"MAY", u"JUN", u"JUL", u"AUG", u"SEP", u"OCT", u"NOV", u"DEC"},
    {u"JANUARY", u"FEBRUARY", u"MARCH", u"APRIL", u"MAY", u"JUNE", u"JULY", u"AUGUST", u"SEPTEMBER", u"OCTOBER",
     u"NOVEMBER", u"DECEMBER"},
    {u"MONDAY", u"TUESDAY", u"WEDNESDAY", u"THURSDAY", u"FRIDAY", u"SATURDAY", u"SUNDAY"}, u"AM", u"PM");

constinit const CDateNames g_hungarianDateNames(
    {u"JAN", u"FEBR", u"MÁRC", u"ÁPR", u"MÁJ", u"JÚN", u"JÚL", u"AUG", u"SZEPT", u"OKT", u"NOV", u"DEC"},
    {u"JANUÁR", u"FEBRUÁR", u"MARCIUS", u"ÁPRILIS", u"MÁJUS", u"JÚNIUS", u"JÚLIUS", u"AUGUSZTUS", u"SZEPTEMBER",
     u"OKTÓBER", u"NOVEMBER", u"DECEMBER"},
    {u"HÉTFŐ", u"KEDD", u"SZERDA", u"CSÜTÖRTÖK", u"PÉNTEK", u"SZOMBAT", u"VASÁRNAP"}, u"de.", u"du.");

Name CDateNames::GetShortMonthName(uint32_t month) const { return NameOf(m_shortMonths, month); }
Name CDateNames::GetMonthName(uint32_t month) const { return NameOf(m_months, month); }
Name CDateNames::GetDayName(uint32_t day) const { return NameOf(m_days, day); }
Name CDateNames::GetAmPmName(uint32_t half) const { return half == 1 ? m_amPm.front() : m_amPm.back(); }

std::optional<uint32_t> CDateNames::FindShortMonth(Name name) const { return NumberOf(m_shortMonths, name); }
std::optional<uint32_t> CDateNames::FindMonth(Name name) const { return NumberOf(m_months, name); }
std::optional<uint32_t> CDateNames::FindDay(Name name) const { return NumberOf(m_days, name); }
std::optional<uint32_t> CDateNames::FindAmPm(Name name) const { return NumberOf(m_amPm, name); }

bool CDateNames::Less(const CDateNames& other) const {
  for (std::size_t i = 0; i < m_months.size(); ++i) {
    // The short and full names of a month are compared as a pair before the next month is looked
    // at. English and Hungarian share "JAN", so "JANUARY" against "JANUÁR" decides, and English
    // comes first because A is less than Á.
    const auto order = std::tie(m_shortMonths[i], m_months[i]) <=> std::tie(other.m_shortMonths[i], other.m_months[i]);
    if (std::is_neq(order)) return std::is_lt(order);
  }
  return m_days < other.m_days;
}
