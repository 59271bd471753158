/*
 * Reads and writes an object's shape through one table that pairs each supported object type with
 * its getter and setter in the store. Both entry points look the type up there, call the function
 * they find and hand its result to the reporter together with the text of the call. A further type
 * therefore needs one more row and no new branch.
 */
#include "DFormat/structure/ObjectShape.h"

#include <algorithm>

#include "DFormat/core/CPageInfo.h"
#include "Util/DFTrace.h"
#include "dorvu/Store.h"

namespace {

constexpr DFReporter kReporter(kDFFormatterSource);

struct ShapeCalls {
  L_OBJTYPE type;
  RECERR (*get)(LS_OBJID, _LS_SHAPE*);
  const char* getText;
  RECERR (*set)(LS_OBJID, const _LS_SHAPE&);
  const char* setText;
};

// Searched from the front by type, so the order of the rows is free, but a second row for the same
// type would never be reached.
constexpr ShapeCalls kShapeCalls[] = {
    {L_OT_PZONE, L_PZGetShape, "L_PZGetShape( objId , shape )", L_PZSetShape, "L_PZSetShape( objId , *shape )"},
    {L_OT_PWORDINFO, L_PWIGetShape, "L_PWIGetShape( objId , shape )", L_PWISetShape, "L_PWISetShape( objId , *shape )"},
    {L_OT_LAREA, L_LAGetShape, "L_LAGetShape( objId , shape )", L_LASetShape, "L_LASetShape( objId , *shape )"},
    {L_OT_LCOLUMN, L_LCOLGetShape, "L_LCOLGetShape( objId , shape )", L_LCOLSetShape,
     "L_LCOLSetShape( objId , *shape )"},
    {L_OT_LFRAMED, L_LFRGetShape, "L_LFRGetShape( objId , shape )", L_LFRSetShape, "L_LFRSetShape( objId , *shape )"},
    {L_OT_LMULTICOLUMN, L_LMCOLGetShape, "L_LMCOLGetShape( objId , shape )", L_LMCOLSetShape,
     "L_LMCOLSetShape( objId , *shape )"},
    {L_OT_LPARA, L_LPGetShape, "L_LPGetShape( objId , shape )", L_LPSetShape, "L_LPSetShape( objId , *shape )"},
    {L_OT_LPICTURE, L_LPIGetShape, "L_LPIGetShape( objId , shape )", L_LPISetShape, "L_LPISetShape( objId , *shape )"},
    {L_OT_LTABLE, L_LTGetShape, "L_LTGetShape( objId , shape )", L_LTSetShape, "L_LTSetShape( objId , *shape )"},
};

const ShapeCalls* CallsFor(L_OBJTYPE type) {
  const auto* calls = std::ranges::find(kShapeCalls, type, &ShapeCalls::type);
  return calls == std::end(kShapeCalls) ? nullptr : calls;
}

}  // namespace

void GetObjectShape(LS_OBJID objId, L_OBJTYPE objType, _LS_SHAPE* shape) {
  // The caller's type alone picks the row. The object is not asked for its own, so the two must
  // agree.
  if (const ShapeCalls* calls = CallsFor(objType)) {
    kReporter.Check(calls->get(objId, shape), calls->getText);
  } else {
    *shape = {.boundingRect = kAbsentBox};
  }
}

void SetObjectShape(LS_OBJID objId, L_OBJTYPE objType, const _LS_SHAPE* shape) {
  // The shape is dereferenced only when a row was found.
  if (const ShapeCalls* calls = CallsFor(objType)) kReporter.Check(calls->set(objId, *shape), calls->setText);
}
