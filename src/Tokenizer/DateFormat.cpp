/*
 * Builds date formats from pictures such as "M/d/yyyy" and defines their order.
 * AddBuiltInDateFormats takes the pictures of a set and has PartsOf cut each into symbols and the
 * literals behind them. The formats keep only a pointer to the name table, so the table must
 * outlive them.
 */
#include "Tokenizer/DateFormat.h"

#include <algorithm>
#include <string_view>

#include "Tokenizer/DateNames.h"

namespace {

using Picture = std::u16string_view;

// In the order of DatePartKind.
constexpr Picture kSymbols[] = {u"AP",  u"f", u"s",  u"ss",  u"m",    u"mm", u"h",  u"hh",   u"H",  u"HH",
                                u"[h]", u"M", u"MM", u"MMM", u"MMMM", u"d",  u"dd", u"dddd", u"yy", u"yyyy"};
// The brackets are not listed here, so "[h]" stays one symbol.
constexpr Picture kLiteralCharacters = u" ,-./:";

std::vector<Picture> PicturesOf(DateFormatSet set) {
  switch (set) {
    case DateFormatSet::Numeric:
      return {u"M/d/yyyy", u"M/d/yy", u"MM/dd/yy", u"MM/dd/yyyy", u"yy/MM/dd", u"yyyy/MM/dd", u"dd/MMM/yyyy",
              u"M-d-yyyy", u"M-d-yy", u"MM-dd-yy", u"MM-dd-yyyy", u"yy-MM-dd", u"yyyy-MM-dd", u"dd-MMM-yyyy",
              u"M.d.yyyy", u"M.d.yy", u"MM.dd.yy", u"MM.dd.yyyy", u"yy.MM.dd", u"yyyy.MM.dd", u"dd.MMM.yyyy"};
    case DateFormatSet::Long:
      return {u"dddd, MMMM dd, yyyy", u"MMMM dd, yyyy", u"dddd, dd MMMM, yyyy", u"dd MMMM, yyyy"};
    case DateFormatSet::Times:
      return {u"HH:mm:ss", u"h:mm:ss AP", u"hh:mm:ss AP", u"H:mm:ss"};
    case DateFormatSet::Spreadsheet:
      return {u"MMMM-yy", u"M/d",          u"M/d/yy",   u"MM/dd/yy",   u"d-MMM",          u"d-MMM-yy",
              u"MMM-yy",  u"MMMM d, yyyy", u"M/d/yyyy", u"d-MMM-yyyy", u"M/d/yy h:mm AP", u"M/d/yy H:mm",
              u"H:mm",    u"h:mm AP",      u"H:mm:ss",  u"h:mm:ss AP", u"m:ss.f",         u"[h]:mm:ss"};
    case DateFormatSet::MonthAndYear:
      return {u"MMMM, yyyy", u"MMMM, yy", u"MMMM yyyy", u"MMMM yy"};
  }
  return {};
}

// A length of npos takes all that is left. The prefix is removed by the size of `front`, because
// remove_prefix, unlike substr, does not clamp its argument.
Picture TakeFront(Picture& picture, std::size_t length) {
  const Picture front = picture.substr(0, length);
  picture.remove_prefix(front.size());
  return front;
}

std::vector<DatePart> PartsOf(Picture picture) {
  std::vector<DatePart> parts;
  while (!picture.empty()) {
    // "h:mm AP" becomes h with ":", mm with a space, and AP with an empty literal, which marks a
    // part that ends with its word.
    const Picture symbol = TakeFront(picture, picture.find_first_of(kLiteralCharacters));
    const Picture literal = TakeFront(picture, picture.find_first_not_of(kLiteralCharacters));
    // The index of the symbol is its kind: "yyyy" is at 19, the value of DP_YEAR4. A change to the
    // table or to the enum must be made in both.
    parts.push_back(
        {static_cast<DatePartKind>(std::ranges::find(kSymbols, symbol) - kSymbols), std::u16string(literal)});
  }
  return parts;
}

}  // namespace

bool DateFormatLess::operator()(const DateFormat& a, const DateFormat& b) const {
  if (a.parts.size() != b.parts.size()) return a.parts.size() < b.parts.size();
  if (const auto order = a.parts <=> b.parts; std::is_neq(order)) return std::is_lt(order);
  // Formats without a name table sort behind those that have one. Two tables are compared by
  // content, so the order does not depend on their addresses.
  if (a.names == nullptr || a.names == b.names) return false;
  return b.names == nullptr || a.names->Less(*b.names);
}

void AddBuiltInDateFormats(std::vector<DateFormat>& formats, DateFormatSet set, const CDateNames* names) {
  for (const Picture picture : PicturesOf(set)) formats.push_back({PartsOf(picture), names});
}
