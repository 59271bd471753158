// Deletes objects with what belongs to them, undoably. Those that say so add a result code of their own.
#pragma once

#include "editing/CRTPageFormatter.h"

// What becomes of the containers and groups that a deletion leaves empty.
enum class Emptied { Keep, Remove };

// Reports the parent first. Nothing for a null node.
void DeleteNodeWithUndo(CRTPageFormatter& editor, NupaNodePtr node);
// Whether the deletion of a zone's area and group adds their result codes too. The zone commands answer for each zone
// alone; a zone edit also for the area and the group that leave with it.
enum class PartCodes { Add, Omit };
// With its area; adds Ok. Nothing for anything but a zone.
void DeleteZoneWithUndo(CRTPageFormatter& editor, NupaNodePtr zone, Emptied emptied, PartCodes partCodes);
// The same for a zone that is deleted with its text: its letters that no paragraph and no other zone names are blanked
// too, undoably. A picture that still covers some of them would otherwise give them back as text when the page is
// formatted again.
void DeleteZoneAndTextWithUndo(CRTPageFormatter& editor, NupaNodePtr zone, Emptied emptied, PartCodes partCodes);
// These two add Ok, or InvalidObject for a node of another type. The area's group goes with it.
void DeleteArea(CRTPageFormatter& editor, NupaNodePtr area, Emptied emptied);
void DeleteGroup(CRTPageFormatter& editor, NupaNodePtr group, Emptied emptied);
// The deepest first. Text runs stay with their paragraph.
void DeleteChildrenRecursively(CRTPageFormatter& editor, const NupaNode& node);

// Both climb while they find an empty container, or group, and report the first node that stays.
void RemoveIfEmpty(CRTPageFormatter& editor, NupaNodePtr node);
void RemoveEmptyGroups(CRTPageFormatter& editor, NupaNodePtr node);
