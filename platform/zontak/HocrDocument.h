// How an hOCR text is parsed and its pages read. Private to the library.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "zontak/CPage.h"
#include "zontak/HocrElement.h"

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
// Appends the document's pages, numbered on from `firstNumber`. Throws a Fault.
void ReadPages(const pugi::xml_document& document, int firstNumber, std::vector<CPage>& pages);

}  // namespace hocr
