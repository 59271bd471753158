// The commands that work on the logical layer. Each adds its result codes; the dispatcher answers for what it throws.
// A TLO is a top-level object of the page, a PTLO one that holds others, an MTLO a multi-column.
#pragma once

#include "Nupa/geometry/NupaShape.h"
#include "editing/CRTPageFormatter.h"

// The objects' text comes first in the reading order, in the order of the list.
void ChangeRODOfTLO(CRTPageFormatter& editor, const ObjIdList& ids);
// The same for objects inside one, whose text stays where the first of them stood.
void ChangeRODInPTLO(CRTPageFormatter& editor, LS_OBJID containerId, const ObjIdList& ids);
// Makes the text body (`L_GT_BODY`), header (`L_GT_HEADER`) or footer (`L_GT_FOOTER`) text of the document.
void ChangeAreaType(CRTPageFormatter& editor, const ObjIdList& ids, _LE_GROUPTYPE kind);

void DeleteTLO(CRTPageFormatter& editor, const ObjIdList& ids);
// The parts of frames and multi-columns take their place.
void BreakTLO(CRTPageFormatter& editor, const ObjIdList& ids);
void CreatePTLO(CRTPageFormatter& editor, const ObjIdList& ids);
void CreateMTLO(CRTPageFormatter& editor, const ObjIdList& ids);
void ResizingPTLO(CRTPageFormatter& editor, LS_OBJID id, const NupaShape& shape);

// Writes the object and its subtree again.
void SaveObject(CRTPageFormatter& editor, LS_OBJID id);
// The offsets count from the object's first letter.
void RedactTextRegion(CRTPageFormatter& editor, LS_OBJID id, _LS_COUNTRANGE offsets);

// No message leads to these. The setters catch their own failures.
void MoveTLO(CRTPageFormatter& editor, LS_OBJID id, int32_t dx, int32_t dy);
void SetTLOBackgroundColor(CRTPageFormatter& editor, LS_OBJID id, uint32_t color);
void SetTLOBorders(CRTPageFormatter& editor, LS_OBJID id, const _LS_BORDER& borders);
void SetTLOLineAttr(CRTPageFormatter& editor, LS_OBJID id, const _LS_LINEATTR& lineAttr);
