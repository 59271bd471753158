// Carries the text of an old area over to a new zone that covers a part of it.
#pragma once

#include "editing/AreaLetters.h"
#include "editing/CZoneAreaSet.h"

enum class LetterOrder { AsOnPage, ByRows };
enum class CarriedText {
  AsItIs,
  WithBullets,
  Reflowed,  // with bullets, and with spaces for the tabs, which were meant for lines of another width
};

// The new area gets the letters that lie in its zone. False when there are none.
bool CarryLettersOver(NupaPhysPage& page, NupaLArea& oldArea, NupaLArea& newArea, LetterOrder order, CarriedText text);

// A list marker is an attribute of its paragraph; this spells it again in front of the paragraph's first letter. The
// map counts from the start of the old area's range; a paragraph whose first letter maps to -1 gets no marker.
void InsertBulletLetters(const NupaLArea& oldArea, NupaLArea& newArea, const LetterIndexMap& indexMap);

// Shrinks the new text zones to their letters. With `setAreaShape` their areas follow, and a zone of which nothing is
// left is dropped.
void TrimNewTextZones(CZoneAreaSet& change, bool setAreaShape);
