#include "core/BlankLettersOfNoParagraph.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

#include "Nupa/base/NodeTree.h"
#include "Nupa/geometry/NupaShape.h"
#include "Nupa/logical/NupaLPara.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"

namespace {

// A letter that is no word letter: a run of them makes no line. Its line ends stay, so that the runs are cut where
// they were. A hyphen's softness does not: a space marked soft would read as a hyphen wherever a blank follows it, and
// the run writes its marks on into the paragraph's end.
void Blank(_LS_LETTER& letter) { letter = {.charCode = u' ', .makeUp = letter.makeUp & ~L_MU_SOFTHYPHEN}; }

std::vector<bool> HeldByParagraphs(const NupaLogPage& logPage, int32_t letterCount) {
  std::vector<bool> held(letterCount, false);
  for (const Ref<NupaLPara>& paragraph : CollectNodes<NupaLPara>(logPage)) {
    const int32_t low = std::clamp(paragraph->m_Range.low, 0, letterCount);
    const int32_t high = std::clamp(paragraph->m_Range.high, low, letterCount);
    std::fill(held.begin() + low, held.begin() + high, true);
  }
  return held;
}

bool NamesLetters(const NupaPZone& zone) { return zone.m_Range.low >= 0 && zone.m_Range.high > zone.m_Range.low; }

// A zone keeps only the letters that its range names: an edit that replaces a zone gives the new one copies of the
// letters and leaves the old ones under its shape, and undoing it leaves the copies there in the same way. Kept, either
// would be read twice. A picture names none: the letters under a picture drawn over text, or of text made a picture,
// are those of no paragraph and no zone, as a deleted area's are, and the run leaves them out.
bool Keeps(const NupaPZone& zone, int32_t position, const tagRECT& box) {
  if (!NamesLetters(zone) || position < zone.m_Range.low || position >= zone.m_Range.high) return false;
  return GetShapeCoverRatio(zone.m_shape, box) > 0.5f;
}

// A letter is known by its place and its code: two with both are the same letter, copied.
using LetterKey = std::tuple<int32_t, int32_t, int32_t, int32_t, char16_t>;

LetterKey KeyOf(const _LS_LETTER& letter) { return {letter.l, letter.t, letter.r, letter.b, letter.charCode}; }

// A zone that is still on the page keeps the letters of its range that it covers by more than half: the run gives them
// a place again. Each only once: a letter that a paragraph holds is read from there, and not from a copy. A letter
// without a box goes with the one before it.
void HoldLettersOfZones(const NupaPhysPage& page, std::vector<bool>& held) {
  const std::vector<Ref<NupaPZone>> zones = CollectNodes<NupaPZone>(page);
  const LetterArray& letters = page.m_letterArray;
  std::set<LetterKey> read;
  for (int32_t position = 0; position < letters.Count(); ++position) {
    if (held[position] && letters[position].Rect() != tagRECT{}) read.insert(KeyOf(letters[position]));
  }
  bool previousKept = false;
  for (int32_t position = 0; position < letters.Count(); ++position) {
    const _LS_LETTER& letter = letters[position];
    if (letter.Rect() != tagRECT{}) {
      const bool isCopy = !held[position] && read.contains(KeyOf(letter));
      previousKept = !isCopy && std::ranges::any_of(zones, [&](const Ref<NupaPZone>& zone) {
        return Keeps(*zone, position, letter.Rect());
      });
      if (previousKept) read.insert(KeyOf(letter));
    }
    if (previousKept) held[position] = true;
  }
}

}  // namespace

void BlankLettersOfNoParagraph(NupaPageHeader& page) {
  LetterArray& letters = page.m_physPage->m_letterArray;
  std::vector<bool> held = HeldByParagraphs(*page.m_logPage, letters.Count());
  HoldLettersOfZones(*page.m_physPage, held);
  for (int32_t position = 0; position < letters.Count(); ++position) {
    if (!held[position]) Blank(letters[position]);
  }
}
