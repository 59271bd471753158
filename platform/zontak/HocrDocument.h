// How an hOCR text is parsed and its pages read. Private to the library.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "zontak/CPage.h"
#include "zontak/HocrElement.h"
#include "zontak/HocrEncoding.h"

namespace hocr {

constexpr int kMaxDepth = 100;  // of nested elements

// The entities of HTML that recognisers write and XML lacks, and the character references that stand for them.
constexpr std::pair<std::string_view, std::string_view> kXmlEntities[] = {{"&nbsp;", "&#160;"}, {"&shy;", "&#173;"}};
constexpr size_t kLongestEntity = [] {
  size_t longest = 0;
  for (const auto& [entity, reference] : kXmlEntities) longest = std::max(longest, entity.size());
  return longest;
}();

// With those entities replaced. The markup stays as it was, so that a text cut where no entity lies can be replaced
// piece by piece.
std::string WithXmlEntities(std::string_view html);
// Where the text lies, which changes it. Throws a Fault when it is not well-formed.
void Parse(std::string& xml, pugi::xml_document& document);
using PageTaker = std::function<void(CPage&& page)>;

// Hands over the document's pages, numbered on from `firstNumber`, and gives their count. Throws a Fault.
int ReadPages(const pugi::xml_document& document, int firstNumber, const PageTaker& take);
// Where a text stands for a file whose line is longer: the line that holds `end` is `columns` longer in the file from
// there on.
struct Narrowing {
  size_t end = 0;
  size_t columns = 0;
};

// Reads a text whole, as ParseHocr does, after `firstNumber` pages; throws HocrError, placed in the file that the text
// stands for, which is in `encoding`.
void ParseWhole(std::string_view text, const std::string& nameInErrors, Encoding encoding, int firstNumber,
                const PageTaker& take, const std::vector<Narrowing>& narrowings = {});

}  // namespace hocr
