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

// All the letters of the physical page, as a run starts from them.
PageWords WordsOfLetters(const NupaPageHeader& header);
// What the paragraphs of the page's logical page show: their letters and their markers.
PageWords WordsOfParagraphs(const NupaPageHeader& header);
