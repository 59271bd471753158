// Asks the kernel for text and grids that the loaded page does not hold. Only new fonts reach the page and the store.
#pragma once

#include <vector>

#include "Nupa/base/LetterArray.h"
#include "editing/CZoneAreaSet.h"
#include "editing/zones/ZoneCommands.h"

RecognitionValues RecognitionValuesOf(const NupaPZone& zone);
// The shape that the kernel is given for the zone: normalised when it has several rectangles.
NupaShape KernelShapeOf(const NupaPZone& zone);

// Reads the zone's part of its image as that type, after making its shape a chain. Every zone that is found comes with
// a new area that holds its letters and word information. Throws when recognition fails.
std::vector<ZoneAreaPair> RecognizeZone(CRTPageFormatter& editor, NupaPZone& zone, _LE_ZONETYPE type);

// Only the letters, read with other values from the zone's `KernelShapeOf`; none when the reading fails.
LetterArray RecognizeZoneLetters(CRTPageFormatter& editor, const NupaPZone& zone, const RecognitionValues& values);

// Makes the zone a table zone, gives it the table that the letters form and puts them in the order of its cells. When
// no table is found the zone stays without one.
void ParseTableZone(CRTPageFormatter& editor, NupaPZone& zone, LetterArray& letters);
