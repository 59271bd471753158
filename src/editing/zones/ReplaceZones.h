// Puts new zones, each with its area and a new area group, into the page and the store in place of old ones.
#pragma once

#include "editing/CRTPageFormatter.h"

// A new zone succeeds the old one of which it covers the largest share. Old zones without a successor are deleted.
void ReplaceZones(CRTPageFormatter& editor, const NodeList& oldZones, const NodeList& newZones);

// The new zones, areas and groups stand in list order where the old ones stood.
void SplitZone(CRTPageFormatter& editor, const Ref<NupaPZone>& oldZone, const NodeList& newZones);
// When the two overlap, the old zone lives on with the new one's data and area.
void ReplaceZone(CRTPageFormatter& editor, const Ref<NupaPZone>& oldZone, const Ref<NupaPZone>& newZone);
// The same for the first old zone; the others are deleted.
void MergeZones(CRTPageFormatter& editor, const NodeList& oldZones, const Ref<NupaPZone>& newZone);

// Their areas become top-level objects.
void InsertNewZones(CRTPageFormatter& editor, const NodeList& zones);
// The area's group becomes the second member of the body, which is made when the page has none.
void AddAreaToBodyGroup(CRTPageFormatter& editor, const Ref<NupaLArea>& area);
