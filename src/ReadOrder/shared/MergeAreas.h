// Replaces several areas by one, with one new zone. The usual way:
//
//   if (!CanMergeAreas(rod, areas)) return;
//   const NodeList newLines = MergeTextLines(rod, lines);
//   if (const Ref<NupaLArea> merged = MergeAreas(rod, areas, lines)) {
//     column.AddArea(merged);
//     AppendChildNode(*rod.m_physPage, merged->m_pZone);
//   } else {
//     ReleaseLines(newLines);
//   }
#pragma once

#include "Nupa/base/Ref.h"

class CROD;

// The areas have zones, run the same way, and no foreign zone lies in their joint outline.
bool CanMergeAreas(const CROD& rod, const NodeList& areas);

// Null, with nothing changed, when they cannot be merged. The new area's children are a deep copy of each old area and
// then the content; the old areas and their zones leave the page. The caller places the new area and its zone.
Ref<NupaLArea> MergeAreas(const CROD& rod, const NodeList& areas, const NodeList& content);

// Both leave the page and are dismantled. Doing it again does no harm.
void DiscardAreaAndZone(const Ref<NupaLArea>& area);

// The text lines of the areas, in their order. The copies inside an area that was merged before are left out, or its
// text would come twice.
NodeList CollectLinesOfAreas(const NodeList& areas);

// The nodes share one direction, and are turned so that their lines run from left to right.
bool RunLeftToRightTogether(const NodeList& nodes);
