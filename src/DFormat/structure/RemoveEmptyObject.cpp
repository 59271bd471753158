/*
 * Climbs from an object through its parents, deleting each container that has no children left,
 * and stops at the first one that stays. A table gives the counting and the deleting function for
 * each container type. Frames need a second look, since an empty one can still be seen on the
 * page.
 */
#include "DFormat/structure/RemoveEmptyObject.h"

#include <algorithm>

#include "Util/DFTrace.h"
#include "dorvu/Store.h"

namespace {

struct ContainerCalls {
  L_OBJTYPE type;
  RECERR (*count)(LS_OBJID, int32_t*);
  const char* countText;
  RECERR (*remove)(LS_OBJID);
  const char* removeText;
};

// A type without a row here, such as a paragraph or a table, is never deleted and so ends the
// climb.
constexpr ContainerCalls kContainers[] = {
    {L_OT_LAREA, L_LAGetNumberOfLParlike, "L_LAGetNumberOfLParlike( obj , &childs )", L_LADeleteLArea,
     "L_LADeleteLArea( obj )"},
    {L_OT_LARTICLE, L_LARTGetNumberOfLGrouplike, "L_LARTGetNumberOfLGrouplike( obj , &childs )", L_LARTDeleteLArticle,
     "L_LARTDeleteLArticle( obj )"},
    {L_OT_LCOLUMN, L_LCOLGetNumberOfLArea, "L_LCOLGetNumberOfLArea( obj , &childs )", L_LCOLDeleteLColumn,
     "L_LCOLDeleteLColumn( obj )"},
    {L_OT_LFRAMED, L_LFRGetNumberOfLArealike, "L_LFRGetNumberOfLArealike( obj , &childs )", L_LFRDeleteLFramed,
     "L_LFRDeleteLFramed( obj )"},
    {L_OT_LGROUP, L_LGGetNumberOfLGrouplike, "L_LGGetNumberOfLGrouplike( obj , &childs )", L_LGDeleteLGroup,
     "L_LGDeleteLGroup( obj )"},
    {L_OT_LMULTICOLUMN, L_LMCOLGetNumberOfLArealike, "L_LMCOLGetNumberOfLArealike( obj , &childs )",
     L_LMCOLDeleteLMultiColumn, "L_LMCOLDeleteLMultiColumn( obj )"},
};

bool IsVisible(const _LS_LINEATTR& side) { return side.type != L_LINE_NONE && side.width != 0; }

// One visible side or a background other than the default is enough to keep the frame.
bool IsDecoratedFrame(const DFTrace& trace, LS_OBJID frame) {
  _LS_BORDER border;
  uint32_t color = L_C_DefBackground;
  trace.Check(L_LFRGetBorder(frame, &border), "L_LFRGetBorder( obj , &aBorder )");
  trace.Check(L_LFRGetBackgroundColor(frame, &color), "L_LFRGetBackgroundColor( obj , &aColor )");
  return color != L_C_DefBackground || IsVisible(border.left) || IsVisible(border.top) || IsVisible(border.right) ||
         IsVisible(border.bottom);
}

bool DeleteIfEmpty(const DFTrace& trace, LS_OBJID obj) {
  const auto* calls = std::ranges::find(kContainers, L_GetObjType(obj), &ContainerCalls::type);
  if (calls == std::end(kContainers)) return false;
  int32_t children = 0;
  trace.Check(calls->count(obj, &children), calls->countText);
  // The frame's decoration is read only once it is known to have no children.
  if (children != 0 || (calls->type == L_OT_LFRAMED && IsDecoratedFrame(trace, obj))) return false;
  trace.Check(calls->remove(obj), calls->removeText);
  return true;
}

}  // namespace

void RemoveEmptyObject(LS_OBJID obj) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::RemoveEmptyObject");
  for (LS_OBJID parent; obj; obj = parent) {
    // The parent has to be read first, because a deleted object can no longer be asked for it. If
    // an area was alone in its column, the column then counts 0 children in the next round and
    // goes too.
    trace.Check(L_LOGetParentId(obj, &parent), "L_LOGetParentId( obj , &parent )");
    if (!DeleteIfEmpty(trace, obj)) break;
  }
}
