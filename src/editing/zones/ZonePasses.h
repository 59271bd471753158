// The passes that take the changes of a zone edit into the page. Each records and reports what it changes as it goes,
// so a failure leaves what was done before it, with its undo elements.
#pragma once

#include "editing/CZoneAreaSet.h"

class NupaShape;

// Takes the shape out of the old zones: each connected piece that keeps some content becomes a new zone with an area.
// A table that would not stay rectangular is left alone. Sets `ZES_OldZonesCut`.
void CutOldZones(CRTPageFormatter& editor, ZoneAreaSets& changes, const NupaShape& cutShape);

// Gives every new zone an area, with the letters of an old zone that covers it or else with freshly recognised ones.
// Sets `ZES_NewZonesFilled`.
void FillNewZones(CRTPageFormatter& editor, ZoneAreaSets& changes);
// Anything but a zone is passed over.
void CopyZoneDataToZones(const NodeList& zones, const NupaNodePtr& source);

// Of the areas that replace one in a column, those that stand beside another get a change of their own.
void SeparateSideBySideAreas(ZoneAreaSets& changes);

// Throws when a new table area has no table to put its text in. Called before the old zones are replaced, since such an
// area would take their text out of the page without a word of it shown.
void RequireTables(const ZoneAreaSets& changes);

// Sets `ZES_StructureReplaced`.
void ReplaceZonesOfChanges(CRTPageFormatter& editor, ZoneAreaSets& changes);

// Dissolves the multi-columns that the containers of the new areas now overlap.
void BreakOverlappedMultiColumns(CRTPageFormatter& editor, const ZoneAreaSets& changes);

// Gives the new areas their picture, table or paragraphs, and writes them. Sets `ZES_AreasCompleted`.
void CommitNewAreas(CRTPageFormatter& editor, ZoneAreaSets& changes);
// The new areas take over their zones' data again.
void ReattachNewZones(const ZoneAreaSets& changes);
