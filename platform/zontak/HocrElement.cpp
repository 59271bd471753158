/*
 * Takes an element's class and title attributes apart and turns the title's properties into
 * checked numbers and boxes. A title goes through VisitProperties, NameOf and ValueOf, and a value
 * then goes through VisitNumbersIn, which parses each word and holds it to a range; the readers of
 * numbers and boxes all end there. Whatever is malformed leaves through Fail, which throws a Fault
 * placed at the element. The string views that come back point into the pugixml document, so they
 * must not outlive it.
 */
#include "zontak/HocrElement.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "dibrel/Format.h"
#include "dibrel/Strings.h"

namespace hocr {

namespace {

// Holds on both sides of zero, so a box may start left of or above the page. The range is checked
// before a number is cast to int32_t.
constexpr double kFarthestCoordinate = 2 * CImage::kMaxSide;
constexpr size_t kBoxNumbers = 4;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Semicolons part the properties, except inside quotes. Calls `visit` with each, trimmed, until it returns true.
template <class Visit>
void VisitProperties(std::string_view title, Visit visit) {
  // Kept between rounds, so that the quotes are not searched again at each semicolon. In `image
  // "a;b"; bbox 0 0 9 9` the quote at 6 comes before the semicolon at 8, so the search goes on
  // from 11 and the first property is `image "a;b"`.
  size_t quote = title.find('"');  // the next one that opens a quotation
  size_t start = 0;
  for (size_t from = start;;) {
    const size_t semicolon = std::min(title.find(';', from), title.size());
    if (quote < semicolon) {
      // A quotation that is never closed runs to the end of the title.
      const size_t closing = title.find('"', quote + 1);
      from = closing == std::string_view::npos ? title.size() : closing + 1;
      quote = title.find('"', from);
      continue;
    }
    // The last property needs no semicolon after it. An empty title, or one that ends in a
    // semicolon, gives an empty property here.
    if (visit(Trimmed(title.substr(start, semicolon - start))) || semicolon == title.size()) return;
    start = from = semicolon + 1;
  }
}

std::string_view NameOf(std::string_view property) {
  // A property without blanks is all name, and its value is then empty.
  return property.substr(0, std::ranges::find_if(property, IsBlank) - property.begin());
}

// Without its quotes.
std::string_view ValueOf(std::string_view property, std::string_view name) {
  // The property must start with `name`. A lone quote is both front and back of its value, so the
  // size check keeps it as it is.
  const std::string_view value = Trimmed(property.substr(name.size()));
  const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
  return quoted ? value.substr(1, value.size() - 2) : value;
}

// Calls `visit` with each word of the text that blanks part.
template <class Visit>
void VisitWords(std::string_view text, Visit visit) {
  const auto isWordLetter = [](char c) { return !IsBlank(c); };
  for (auto start = std::ranges::find_if(text, isWordLetter); start != text.end();) {
    const auto end = std::find_if(start, text.end(), IsBlank);
    visit(std::string_view(start, end));
    start = std::find_if(end, text.end(), isWordLetter);
  }
}

// Nearly every number in a title is a whole one, which needs no floating-point parser. "-0" is left to that parser,
// which keeps its sign.
std::optional<double> NumberOf(std::string_view text) {
  int whole = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), whole);
  // The whole word must be used up: "12.5" stops at the point and goes to the other parser, as
  // does a whole number too large for int.
  if (error == std::errc() && end == text.data() + text.size() && (whole != 0 || text.front() != '-')) return whole;
  return TextToDouble(text);
}

}  // namespace

bool Element::IsTag(std::initializer_list<std::string_view> names) const {
  const std::string_view tag = m_node.name();
  return std::ranges::any_of(names, [&](std::string_view name) { return EqualsIgnoreCase(name, tag); });
}

// Whole names are compared, and with their case, unlike the tags in IsTag: "ocr_page" does not
// match "ocr_pages".
bool Element::HasClass(std::initializer_list<std::string_view> names) const {
  bool found = false;
  VisitWords(Attribute("class"), [&](std::string_view name) { found = found || std::ranges::count(names, name) > 0; });
  return found;
}

// The search covers the subtree below the element, not the element itself, and also meets text
// nodes, which the type check passes over.
bool Element::HasDescendantOfClass(std::initializer_list<std::string_view> names) const {
  const auto hasClass = [&](pugi::xml_node node) {
    return node.type() == pugi::node_element && Element(node).HasClass(names);
  };
  return !m_node.find_node(hasClass).empty();
}

// The first property of that name wins. One that stands without a value gives an empty view, not
// none, which the readers of numbers then refuse.
std::optional<std::string_view> Element::Property(std::string_view name) const {
  std::optional<std::string_view> found;
  VisitProperties(Attribute("title"), [&](std::string_view property) {
    if (NameOf(property) != name) return false;
    found = ValueOf(property, name);
    return true;
  });
  return found;
}

void Element::Properties(std::span<const std::string_view> names,
                         std::span<std::optional<std::string_view>> values) const {
  VisitProperties(Attribute("title"), [&](std::string_view property) {
    const std::string_view name = NameOf(property);
    for (size_t i = 0; i < names.size(); ++i) {
      // Keeps the first of two equal properties, as Property does. That needs `values` to come in
      // empty, and at least as long as `names`.
      if (names[i] == name && !values[i]) values[i] = ValueOf(property, name);
    }
    return false;
  });
}

template <class Take>
bool Element::VisitNumbers(std::string_view name, double min, double max, Take take) const {
  return VisitNumbersIn(Property(name), name, min, max, take);
}

std::optional<double> Element::NumberIn(std::optional<std::string_view> value, std::string_view name, double min,
                                        double max) const {
  std::optional<double> first;
  // Later numbers are not returned but still checked, so "90 x" throws although 90 is in range.
  VisitNumbersIn(value, name, min, max, [&](double number) {
    if (!first) first = number;
  });
  return first;
}

template <class Take>
bool Element::VisitNumbersIn(std::optional<std::string_view> property, std::string_view name, double min, double max,
                             Take take) const {
  if (!property) return false;
  bool any = false;
  VisitWords(*property, [&](std::string_view text) {
    const std::optional<double> number = NumberOf(text);
    // Written as a negated "within", so that a NaN, which compares false with both limits, is
    // refused too.
    if (!number || !(*number >= min && *number <= max)) {
      Fail(StrFormat("%s: \"%s\" is not a number from %g to %g", name, text, min, max));
    }
    take(*number);
    any = true;
  });
  // A property that is there must hold at least one number; only a missing one passes quietly,
  // with false.
  if (!any) Fail(StrFormat("%s has no value", name));
  return true;
}

std::vector<double> Element::Numbers(std::string_view name, double min, double max) const {
  return Numbers(Property(name), name, min, max);
}

std::vector<double> Element::Numbers(std::optional<std::string_view> value, std::string_view name, double min,
                                     double max) const {
  std::vector<double> numbers;
  VisitNumbersIn(value, name, min, max, [&](double number) { numbers.push_back(number); });
  return numbers;
}

std::optional<double> Element::Number(std::string_view name, double min, double max) const {
  std::optional<double> first;
  VisitNumbers(name, min, max, [&](double number) {
    if (!first) first = number;
  });
  return first;
}

std::vector<tagRECT> Element::Boxes(std::optional<std::string_view> value, std::string_view name) const {
  std::vector<tagRECT> boxes;
  std::array<int32_t, kBoxNumbers> edges{};
  size_t count = 0;
  VisitNumbersIn(value, name, -kFarthestCoordinate, kFarthestCoordinate, [&](double number) {
    // The four slots are filled in turn, so eight numbers give two boxes and six throw after the
    // loop. The cast drops fractions: 10.7 becomes 10.
    edges[count++ % kBoxNumbers] = static_cast<int32_t>(number);
    if (count % kBoxNumbers == 0) boxes.push_back({edges[0], edges[1], edges[2], edges[3]});
  });
  if (count % kBoxNumbers != 0) Fail(StrFormat("%s needs four numbers", name));
  return boxes;
}

std::optional<tagRECT> Element::Box(std::optional<std::string_view> bbox) const {
  std::array<int32_t, kBoxNumbers> edges{};
  size_t count = 0;
  const bool given = VisitNumbersIn(bbox, "bbox", -kFarthestCoordinate, kFarthestCoordinate, [&](double number) {
    if (count < kBoxNumbers) edges[count] = static_cast<int32_t>(number);
    // Counts on past four without storing, so that a fifth number is a fault and not a write past
    // the array.
    ++count;
  });
  if (!given) return std::nullopt;
  if (count != kBoxNumbers) Fail("bbox needs four numbers");
  const tagRECT box{edges[0], edges[1], edges[2], edges[3]};
  // A box without width or height passes; only swapped edges are refused.
  if (Width(box) < 0 || Height(box) < 0) Fail("bbox is inside out");
  return box;
}

tagRECT Element::BoxOn(std::optional<std::string_view> bbox, const tagRECT& page) const {
  const std::optional<tagRECT> box = Box(bbox);
  if (!box) Fail("bbox is missing");
  // Touching is not reaching in: on a page from 0 to 1000, a box with its left edge at 1000 is
  // refused. A box that is partly outside is returned whole, not clipped.
  if (box->right <= page.left || box->left >= page.right || box->bottom <= page.top || box->top >= page.bottom) {
    Fail("bbox lies outside the page");
  }
  return *box;
}

}  // namespace hocr
