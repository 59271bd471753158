/*
 * Starts a text search on construction, keeps the latest result code and hit, and closes the
 * search on destruction. Next and Hits move the same handle, so Hits returns what is left from the
 * current hit on and leaves the search used up.
 */
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "dibrel/Strings.h"
#include "morvat/FindText.h"
#include "support/Format.h"

// An open search, from the document's first letter or, backwards, from its last.
class Search {
 public:
  Search(LS_OBJID document, const std::vector<std::u16string>& texts, int options = 0, int contextSize = 0) {
    std::vector<const char16_t*> patterns;
    for (const std::u16string& text : texts) patterns.push_back(text.c_str());
    // The call gets no count of patterns; the null entry marks the end of the array.
    patterns.push_back(nullptr);
    const int start = (options & FindBackward) != 0 ? -1 : 0;
    result = DFFindTextFirst(document, start, start, patterns.data(), options, contextSize, &handle, &hit, false);
  }
  Search(const Search&) = delete;
  ~Search() { EXPECT_EQ(DFFindTextClose(handle), RECERR::Ok); }

  bool HasHit() const { return result == RECERR::Ok; }
  void Next() { result = DFFindTextNext(handle, &hit, false); }

  // All the remaining hits as "page:position:context".
  std::vector<std::string> Hits() {
    std::vector<std::string> hits;
    for (; HasHit(); Next()) {
      // The position counts from the context's start: a context at 10 with a hit offset of 3 gives
      // 13.
      hits.push_back(std::to_string(hit.pageIndex) + ":" + std::to_string(hit.contextStart + hit.hitOffset) + ":" +
                     Utf8Str(hit.text));
    }
    // A failed step ends the loop too, so the last result has to tell the two apart.
    EXPECT_EQ(result, RECERR::NoMoreHits);
    return hits;
  }

  RECFT* handle = nullptr;
  _FoundText hit;
  RECERR result = RECERR::Ok;
};

inline PageBuilder PageWith(std::string_view paragraph, const TextStyle& style = kBody) {
  PageBuilder page;
  page.Zone({1440, 1440, 10800, 13000}).Paragraph(paragraph, style).Tight();
  return page;
}
