// Carries the text of an old area over to a new zone that covers a part of it.
#pragma once

#include <set>
#include <span>
#include <vector>

#include "editing/AreaLetters.h"
#include "editing/CZoneAreaSet.h"

enum class LetterOrder { AsOnPage, ByRows };
enum class CarriedText {
  AsItIs,
  WithBullets,
  Reflowed,  // with bullets, and with spaces for the tabs, which were meant for lines of another width
};

// The areas that the changes of an edit take away: the old areas, and those of the old zones.
using RebuiltAreas = std::set<const NupaNode*>;
RebuiltAreas AreasRebuiltBy(const ZoneAreaSets& changes);

// Of each letter of the old area's range, whether a new zone keeps it; where none is given, the new zone keeps the
// letters that its shape covers by more than half.
using KeptLetters = std::vector<bool>;

// The new area gets the letters that lie in its zone: as on the page, those of the old area's own paragraphs (of them,
// those that `kept` names, where given); by rows, those of every paragraph that the old area's range spans, but for the
// paragraphs of an area that stays with them: one outside `rebuilt` whose zone the new one overlaps. False when there
// are none.
bool CarryLettersOver(NupaPhysPage& page, NupaLArea& oldArea, NupaLArea& newArea, LetterOrder order, CarriedText text,
                      const RebuiltAreas& rebuilt = {}, const KeptLetters& kept = {});

// Appends the page's letters of the area's range, `source`, that the area's own paragraphs name. An area's range runs
// from its lowest letter to its highest, so it spans the text of an area that the document pass split off from between
// two of its paragraphs, and whose zone it holds, and letters that no paragraph names: those an undone edit left
// behind, where a pass moved a paragraph's letters to the page's end. The map gives each letter of the range its place
// in the copy, or -1.
LetterIndexMap AppendOwnLetters(std::span<const _LS_LETTER> source, const NupaLArea& area, LetterArray& letters);

// A list marker is an attribute of its paragraph; this spells it again in front of the paragraph's first letter. The
// map counts from the start of the old area's range; a paragraph whose first letter maps to -1 gets its marker in
// front of its first letter that the map places, and one whose letters all map to -1 gets none.
void InsertBulletLetters(const NupaLArea& oldArea, NupaLArea& newArea, const LetterIndexMap& indexMap);
// The same for a new area whose letters were read anew from the page's letters of the old area's range: each finds its
// place there by its position on the page.
void InsertBulletLettersByPlace(const LetterArray& pageLetters, const NupaLArea& oldArea, NupaLArea& newArea);

// Shrinks the new text zones to their letters. With `setAreaShape` their areas follow, and a zone of which nothing is
// left is dropped.
void TrimNewTextZones(CZoneAreaSet& change, bool setAreaShape);
