// The written forms of dates and times.
#pragma once

#include <compare>
#include <string>
#include <vector>

class CDateNames;

// A kind that ends in 2 takes exactly two digits.
enum DatePartKind {
  DP_AMPM,
  DP_TENTHS,
  DP_SECOND,
  DP_SECOND2,
  DP_MINUTE,
  DP_MINUTE2,
  DP_HOUR12,
  DP_HOUR12_2,
  DP_HOUR24,
  DP_HOUR24_2,
  DP_ELAPSED_HOURS,
  DP_MONTH,
  DP_MONTH2,
  DP_MONTH_ABBREV,
  DP_MONTH_NAME,
  DP_DAY,
  DP_DAY2,
  DP_WEEKDAY_NAME,
  DP_YEAR2,
  DP_YEAR4,
};

struct DatePart {
  DatePartKind kind = DP_AMPM;
  std::u16string literal;  // what must follow; when empty, anything but a letter or digit

  auto operator<=>(const DatePart&) const = default;
};

struct DateFormat {
  std::vector<DatePart> parts;
  const CDateNames* names = nullptr;

  bool operator==(const DateFormat&) const = default;
};

// Shorter formats first, then by their parts, then by the contents of their name tables.
struct DateFormatLess {
  bool operator()(const DateFormat& a, const DateFormat& b) const;
};

enum class DateFormatSet { Numeric, Long, Times, Spreadsheet, MonthAndYear };

void AddBuiltInDateFormats(std::vector<DateFormat>& formats, DateFormatSet set, const CDateNames* names);
