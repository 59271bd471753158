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

// The alignment that a step which decided one for the paragraph gives it: on a stored page formatted again, the one
// that a stored paragraph of the same letters was stored with. What the run measures to decide anew need not be what
// the first run measured: a document pass may have cut a running title into an area of its own, and within an
// incremental section the page's size and margins are the section's estimate. The paragraph's style and whether it is
// a heading follow its alignment, so a pass after this run would find others than the pass after the first. Each step
// marks the lines of the paragraph by the alignment it gives.
_LE_ALIGNMENT StoredOrDecided(const StoredAlignments* stored, const NupaLPara& para, _LE_ALIGNMENT decided);
