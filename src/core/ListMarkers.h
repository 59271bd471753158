// Paragraph detection takes a list item's marker out of its letters and keeps it in the paragraph's format only. A
// stored page that is formatted again starts from its letters, so its markers are spelled back in front of their
// paragraphs first, where paragraph detection finds them as it found them the first time.
#pragma once

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "Nupa/base/LetterArray.h"
#include "Nupa/base/Ref.h"

// Spells the markers of a page's paragraphs in the order of their text. The store keeps a number only where a list
// starts or jumps, so each list is counted on from there.
class ListMarkerSpeller {
 public:
  // Empty for a paragraph that is no list item; nothing for a marker that cannot be spelled.
  std::optional<LetterArray> Spell(const NupaLPara& para);

 private:
  std::map<std::pair<int32_t, _LE_BULLETTYPE>, int32_t> m_numbers;  // the last one given, by level and type
};

// In the order of their letters; those without letters last.
std::vector<Ref<NupaLPara>> ParagraphsInTextOrder(const NupaNode& logPage);

// False, and the page left as it was, when a marker cannot be spelled or has no place in the letters.
bool RestoreListMarkers(NupaPageHeader& header);
