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
#include "dorvu/Types.h"

class NupaLPara;
class NupaNode;
class NupaPageHeader;

// Where the list markers of a stored page, spelled back into its letters, begin, each with the kind of its list.
using StoredMarkers = std::map<int32_t, _LE_BULLETTYPE>;

// Spells the markers of a page's paragraphs in the order they are given. The store keeps a number only where a list
// starts or jumps, so each list is counted on from there.
class ListMarkerSpeller {
 public:
  // Empty for a paragraph that is no list item; nothing for a marker that cannot be spelled.
  std::optional<LetterArray> Spell(const NupaLPara& para);
  // The number that the item shows; a bullet is counted too.
  int32_t Count(const _LS_BULLETS& bullets);

 private:
  std::map<std::pair<int32_t, _LE_BULLETTYPE>, int32_t> m_numbers;  // the last one given, by level and type
};

// In the order of their letters; those without letters last.
std::vector<Ref<NupaLPara>> ParagraphsInTextOrder(const NupaNode& logPage);

// The marker that each paragraph of the page shows: empty for one that is no list item, nothing for one that cannot be
// spelled. A list counts on in the order the page is read, through its articles as the store reads them, then over
// any paragraph that no article holds, in the order of its letters. After a document pass has regrouped an edited
// page, the order of its letters is not the order its items are read in, and counted so, an item would get a number
// that the page never showed.
using ListMarkers = std::map<const NupaLPara*, std::optional<LetterArray>>;
ListMarkers SpellListMarkers(const NupaNode& logPage);

// The paragraphs of the page in the order its lists are counted in: a paragraph that the articles name twice is
// counted twice.
std::vector<Ref<NupaLPara>> ParagraphsInCountOrder(const NupaNode& logPage);

// The number that each numbered list item of the page shows, counted as its markers are spelled.
using ListNumbers = std::map<const NupaLPara*, int32_t>;
ListNumbers CountListNumbers(const NupaNode& logPage);

// Where each marker now begins in the page's letters. Nothing, and the page left as it was, when a marker cannot be
// spelled or has no place in the letters.
std::optional<StoredMarkers> RestoreListMarkers(NupaPageHeader& header);
