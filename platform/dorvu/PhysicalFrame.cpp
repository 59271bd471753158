/*
 * Reads and writes the look of a physical frame and walks the frames nested in it. Attributes map
 * one to one to fields of the record, while nested frames sit in the `Children` slot, which adding
 * and iterating share.
 */
#include "dorvu/PhysicalFrame.h"

#include "dorvu/core/Attributes.h"
#include "dorvu/core/Lists.h"
#include "dorvu/records/PhysicalFrame.h"

using namespace dorvu;

RECERR L_PFROpenPFrame(LS_OBJID id) { return Open(id, L_OT_PFRAME); }
RECERR L_PFRClosePFrame(LS_OBJID id) { return Close(id, L_OT_PFRAME); }

RECERR L_PFRGetShape(LS_OBJID id, _LS_SHAPE* shape) { return Get(id, &PhysicalFrameRecord::shape, shape); }
RECERR L_PFRSetShape(LS_OBJID id, const _LS_SHAPE& shape) { return Set(id, &PhysicalFrameRecord::shape, shape); }
RECERR L_PFRGetBorder(LS_OBJID id, _LS_BORDER* border) { return Get(id, &PhysicalFrameRecord::border, border); }
RECERR L_PFRSetBorder(LS_OBJID id, const _LS_BORDER& border) { return Set(id, &PhysicalFrameRecord::border, border); }
RECERR L_PFRGetBackgroundColor(LS_OBJID id, uint32_t* backgroundColor) {
  return Get(id, &PhysicalFrameRecord::backgroundColor, backgroundColor);
}
RECERR L_PFRSetBackgroundColor(LS_OBJID id, uint32_t backgroundColor) {
  return Set(id, &PhysicalFrameRecord::backgroundColor, backgroundColor);
}
RECERR L_PFRGetFrameType(LS_OBJID id, _LE_FRAMETYPE* frameType) {
  return Get(id, &PhysicalFrameRecord::frameType, frameType);
}
RECERR L_PFRSetFrameType(LS_OBJID id, _LE_FRAMETYPE frameType) {
  return Set(id, &PhysicalFrameRecord::frameType, frameType);
}

// Parent and child are of the same type, so calling this on a returned frame builds a tree of
// whatever depth is needed.
LS_OBJID L_PFRAddPFrame(LS_OBJID id) { return Add({id, L_OT_PFRAME, Slot::Children}, L_OT_PFRAME); }
RECERR L_PFRInitPFrameIterator(LS_OBJID id, L_ITERATOR iterator, bool backwards) {
  return Start({id, L_OT_PFRAME, Slot::Children}, iterator, backwards);
}
// Reports no type, since this file adds nothing but frames to the slot. It gives direct children;
// deeper levels need an iteration on each child.
RECERR L_PFRNextPFrameId(LS_OBJID id, LS_OBJID* next, L_ITERATOR iterator) {
  return Step({id, L_OT_PFRAME, Slot::Children}, iterator, next);
}
