/*
 * Turns the text of one date part into a number in the caller's DateFields, and afterwards judges
 * whether the day and month can exist. ReadDatePart wraps the text in a PartText, which counts the
 * leading digits once; the kind of the part then selects the width, upper limit or name table that
 * the text must satisfy. Limits that depend on several fields wait for IsValidDate, which needs
 * all parts to have been read, because the day may come before its month and year.
 */
#include "Tokenizer/DateFields.h"

#include <algorithm>
#include <limits>

#include "Tokenizer/DateNames.h"
#include "zontak/Characters.h"

namespace {

constexpr int32_t kUnlimited = std::numeric_limits<int32_t>::max();
constexpr int32_t kMonths = 12;
constexpr int32_t kFebruary = 2;
constexpr int32_t kLongestMonth = 31;

// The text of one part.
class PartText {
 public:
  PartText(std::u16string_view text, const CDateNames* names) : m_text(text), m_names(names) {
    for (; m_digits < text.size() && ChrUIsDigit(text[m_digits]); ++m_digits) {
      // The step is worked out in 64 bits and capped, so a long run of digits cannot overflow:
      // 2147483647 followed by one more digit stays 2147483647.
      m_value = static_cast<int32_t>(std::min<int64_t>(int64_t{m_value} * 10 + (text[m_digits] - u'0'), kUnlimited));
    }
  }

  int32_t LeadingNumber() const { return m_value; }

  // The whole text must be digits: "12A" has two digits but three characters and is refused. An
  // empty text would read as 0, but StepDatePart does not pass one on.
  std::optional<int32_t> Number(int32_t max) const {
    if (m_digits != m_text.size() || m_value > max) return std::nullopt;
    return m_value;
  }

  // "5" and "12", but not "05".
  std::optional<int32_t> Unpadded(int32_t max) const {
    return m_value >= 10 || m_digits == 1 ? Number(max) : std::nullopt;
  }

  // The count of digits must match exactly: with a width of 2, "05" gives 5, while "5" and "005"
  // give nothing.
  std::optional<int32_t> Padded(std::size_t digits, int32_t max) const {
    return m_digits == digits ? Number(max) : std::nullopt;
  }

  // `first` is what the table's first name stands for.
  std::optional<int32_t> Named(std::optional<uint32_t> (CDateNames::*find)(std::u16string_view) const,
                               int32_t first) const {
    const std::optional<uint32_t> number = m_names ? (m_names->*find)(m_text) : std::nullopt;
    if (!number) return std::nullopt;
    // The tables count from 1. "MAR" is found as 3 and stays 3 with a `first` of 1; "PM" is found
    // as 2 and becomes 1 with a `first` of 0.
    return static_cast<int32_t>(*number) - 1 + first;
  }

 private:
  std::u16string_view m_text;
  const CDateNames* m_names;
  std::size_t m_digits = 0;
  int32_t m_value = 0;
};

bool IsLeapYear(int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month, if set, must already lie in 1 to 12, since it indexes the table. February has 29 days
// there and loses one only when a year is known and is not a leap year: 29 for 2000 or for no
// year, 28 for 1900.
int32_t DaysInMonth(const DateFields& date) {
  constexpr int32_t kDays[kMonths] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (!date.Has(DATE_MONTH)) return kLongestMonth;
  const bool lacksLeapDay = date.m_month == kFebruary && date.Has(DATE_YEAR) && !IsLeapYear(date.m_year);
  return kDays[date.m_month - 1] - (lacksLeapDay ? 1 : 0);
}

}  // namespace

bool ReadDatePart(DatePartKind kind, std::u16string_view text, const CDateNames* names, DateFields& fields) {
  const PartText part(text, names);
  // Writes the value and its flag together, or neither, so a part that cannot be read leaves the
  // fields as they were.
  const auto set = [&fields](DateFlag flag, int32_t& field, std::optional<int32_t> value) {
    if (!value) return false;
    field = *value;
    fields.m_flags |= flag;
    return true;
  };
  switch (kind) {
    case DP_AMPM:
      return set(DATE_AMPM, fields.m_ampm, part.Named(&CDateNames::FindAmPm, 0));
    case DP_TENTHS:
      return set(DATE_TENTHS, fields.m_tenths, part.Number(9));
    case DP_SECOND:
      return set(DATE_SECOND, fields.m_second, part.Unpadded(59));
    case DP_SECOND2:
      return set(DATE_SECOND, fields.m_second, part.Padded(2, 59));
    case DP_MINUTE:
      return set(DATE_MINUTE, fields.m_minute, part.Unpadded(59));
    case DP_MINUTE2:
      return set(DATE_MINUTE, fields.m_minute, part.Padded(2, 59));
    case DP_HOUR12:
      return set(DATE_HOUR, fields.m_hour, part.Unpadded(12));
    case DP_HOUR12_2:
      return set(DATE_HOUR, fields.m_hour, part.Padded(2, 12));
    case DP_HOUR24:
      return set(DATE_HOUR, fields.m_hour, part.Unpadded(24));
    case DP_HOUR24_2:
      return set(DATE_HOUR, fields.m_hour, part.Padded(2, 24));
    case DP_ELAPSED_HOURS:
      // Elapsed hours may run past a day, so no upper limit applies: "36" gives 36.
      return set(DATE_HOUR, fields.m_hour, part.LeadingNumber());
    case DP_MONTH:
      return set(DATE_MONTH, fields.m_month, part.Unpadded(kMonths));
    case DP_MONTH2:
      return set(DATE_MONTH, fields.m_month, part.Padded(2, kMonths));
    case DP_MONTH_ABBREV:
      return set(DATE_MONTH, fields.m_month, part.Named(&CDateNames::FindShortMonth, 1));
    case DP_MONTH_NAME:
      return set(DATE_MONTH, fields.m_month, part.Named(&CDateNames::FindMonth, 1));
    case DP_DAY:
      // No limit here, since in a form like "dd/MMM/yyyy" the month is not known yet. A 31 before
      // "APR" is read and then refused by IsValidDate.
      return set(DATE_DAY, fields.m_day, part.Unpadded(kUnlimited));
    case DP_DAY2:
      return set(DATE_DAY, fields.m_day, part.Padded(2, kUnlimited));
    case DP_WEEKDAY_NAME:
      return set(DATE_WEEKDAY, fields.m_weekday, part.Named(&CDateNames::FindDay, 0));
    case DP_YEAR2:
      return set(DATE_YEAR, fields.m_year, part.Padded(2, kUnlimited));
    case DP_YEAR4:
      return set(DATE_YEAR, fields.m_year, part.Padded(4, kUnlimited));
  }
  return true;
}

// The calendar knows neither a month 0 nor a day 0, though the rules of the parts let both through.
bool IsValidDate(const DateFields& fields) {
  // This has to come before the day is checked, because DaysInMonth uses the month as an index. A
  // pure time has neither flag and passes both tests.
  if (fields.Has(DATE_MONTH) && (fields.m_month < 1 || fields.m_month > kMonths)) return false;
  return !fields.Has(DATE_DAY) || (fields.m_day >= 1 && fields.m_day <= DaysInMonth(fields));
}
