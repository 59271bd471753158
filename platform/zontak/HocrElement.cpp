#include "zontak/HocrElement.h"

#include <algorithm>

#include "dibrel/Format.h"
#include "dibrel/Strings.h"

namespace hocr {

namespace {

constexpr std::string_view kBlanks = " \t\r\n";
constexpr double kFarthestCoordinate = 2 * CImage::kMaxSide;
constexpr size_t kBoxNumbers = 4;

// Semicolons part the properties, except inside quotes.
std::vector<std::string_view> SplitProperties(std::string_view title) {
  std::vector<std::string_view> properties;
  bool quoted = false;
  size_t start = 0;
  for (size_t i = 0; i <= title.size(); ++i) {
    if (i < title.size() && title[i] == '"') quoted = !quoted;
    if (i < title.size() && (quoted || title[i] != ';')) continue;
    properties.push_back(Trimmed(title.substr(start, i - start)));
    start = i + 1;
  }
  return properties;
}

}  // namespace

std::vector<Element> Element::Children() const { return std::vector<Element>(m_node.begin(), m_node.end()); }

bool Element::IsTag(std::initializer_list<std::string_view> names) const {
  return std::ranges::any_of(names, [&](std::string_view name) { return EqualsIgnoreCase(name, m_node.name()); });
}

bool Element::HasClass(std::initializer_list<std::string_view> names) const {
  const std::vector<std::string_view> classes = SplitAtAny(Attribute("class"), kBlanks);
  return std::ranges::find_first_of(classes, names) != classes.end();
}

bool Element::HasDescendantOfClass(std::initializer_list<std::string_view> names) const {
  return !m_node.find_node([&](pugi::xml_node node) { return Element(node).HasClass(names); }).empty();
}

std::optional<std::string_view> Element::Property(std::string_view name) const {
  for (const std::string_view property : SplitProperties(Attribute("title"))) {
    if (property.substr(0, property.find_first_of(kBlanks)) != name) continue;
    const std::string_view value = Trimmed(property.substr(name.size()));
    const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
    return quoted ? value.substr(1, value.size() - 2) : value;
  }
  return std::nullopt;
}

std::vector<double> Element::Numbers(std::string_view name, double min, double max) const {
  const std::optional<std::string_view> property = Property(name);
  if (!property) return {};
  std::vector<double> numbers;
  for (const std::string_view text : SplitAtAny(*property, kBlanks)) {
    const std::optional<double> number = TextToDouble(text);
    if (!number || !(*number >= min && *number <= max)) {
      Fail(StrFormat("%s: \"%s\" is not a number from %g to %g", name, text, min, max));
    }
    numbers.push_back(*number);
  }
  if (numbers.empty()) Fail(StrFormat("%s has no value", name));
  return numbers;
}

std::optional<double> Element::Number(std::string_view name, double min, double max) const {
  const std::vector<double> numbers = Numbers(name, min, max);
  return numbers.empty() ? std::nullopt : std::optional(numbers.front());
}

std::vector<tagRECT> Element::Boxes(std::string_view name) const {
  const std::vector<double> numbers = Numbers(name, -kFarthestCoordinate, kFarthestCoordinate);
  if (numbers.size() % kBoxNumbers != 0) Fail(StrFormat("%s needs four numbers", name));
  const std::vector<int32_t> edges(numbers.begin(), numbers.end());
  std::vector<tagRECT> boxes;
  for (size_t i = 0; i < edges.size(); i += kBoxNumbers)
    boxes.push_back({edges[i], edges[i + 1], edges[i + 2], edges[i + 3]});
  return boxes;
}

std::optional<tagRECT> Element::Box() const {
  const std::vector<tagRECT> boxes = Boxes("bbox");
  if (boxes.empty()) return std::nullopt;
  if (boxes.size() > 1) Fail("bbox needs four numbers");
  if (Width(boxes.front()) < 0 || Height(boxes.front()) < 0) Fail("bbox is inside out");
  return boxes.front();
}

tagRECT Element::BoxOn(const tagRECT& page) const {
  const std::optional<tagRECT> box = Box();
  if (!box) Fail("bbox is missing");
  if (box->right <= page.left || box->left >= page.right || box->bottom <= page.top || box->top >= page.bottom) {
    Fail("bbox lies outside the page");
  }
  return *box;
}

}  // namespace hocr
