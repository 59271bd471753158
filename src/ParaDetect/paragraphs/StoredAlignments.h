// The alignments that the paragraphs of a stored page were stored with.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <tuple>
#include <vector>

#include "dorvu/Types.h"

class NupaLPara;
class NupaPageHeader;

// Each alignment is found again by the letters of its paragraph: their codes and boxes, in order, blanks and breaks
// aside. Letters that two paragraphs with different alignments share find none.
class StoredAlignments {
 public:
  void Add(std::span<const _LS_LETTER> letters, _LE_ALIGNMENT alignment);
  // For a paragraph that holds in its lines the very letters of a stored one.
  std::optional<_LE_ALIGNMENT> Find(const NupaLPara& para) const;
  void Clear() { m_byLetters.clear(); }

 private:
  using Letter = std::tuple<char16_t, int32_t, int32_t, int32_t, int32_t>;
  static void AppendLetters(std::span<const _LS_LETTER> letters, std::vector<Letter>& key);

  std::map<std::vector<Letter>, _LE_ALIGNMENT> m_byLetters;  // L_ALIGN_NOSET where they disagree
};

// Those of the paragraphs of a formatted page as it was read from the store; none for a page not formatted.
StoredAlignments AlignmentsOfStoredParagraphs(const NupaPageHeader& page);
