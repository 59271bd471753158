// The words of a page, with its list markers, so that a run can tell whether it would lose any of them.
#pragma once

#include <map>
#include <span>
#include <string>

#include "Nupa/base/LetterArray.h"
#include "Nupa/base/Ref.h"

class PageWords {
 public:
  void Add(std::span<const _LS_LETTER> letters);
  // True when each of the other's words is here at least as often.
  bool HasAllOf(const PageWords& other) const;

 private:
  std::map<std::u16string, int> m_counts;
};

// What the stored paragraphs of the page show before a run: their letters and their markers. A page that was never
// formatted, or whose objects were all deleted, shows none, and its run has none to lose.
PageWords WordsShown(const NupaPageHeader& header);
// What the paragraphs of the page's logical page show: their letters and their markers.
PageWords WordsOfParagraphs(const NupaPageHeader& header);
