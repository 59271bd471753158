/*
 * Moves an object with two store calls, one that takes it out of its source and one that puts it
 * into the destination. Two constant tables pair a container type and an object type with the call
 * to make, and MoveObject looks up both halves, runs them in that order and then has the source
 * cleaned up. Objects that their container owns pass through the store's save and insert calls,
 * while the paragraphs, pictures and tables listed in a group are deleted and inserted by id.
 */
#include "DFormat/structure/MoveObject.h"

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/structure/RemoveEmptyObject.h"
#include "dorvu/Store.h"

namespace {

// Half of a move, for one type of container and one type of object.
template <class Call>
struct MoveStep {
  L_OBJTYPE containerType;
  L_OBJTYPE objectType;
  Call* call;
  // Goes to the trace with the call's result, and names the store call itself rather than the
  // adapter around it.
  const char* text;
};

using TakeStep = MoveStep<RECERR(LS_OBJID source, LS_OBJID object)>;
using PlaceStep = MoveStep<RECERR(LS_OBJID dest, LS_OBJID after, LS_OBJID object)>;

// An object that its container owns is saved and then inserted. Only the entries of a group go by id.
template <RECERR (*save)(LS_OBJID)>
RECERR Save(LS_OBJID /*source*/, LS_OBJID object) {
  // The source is dropped because the store's save call needs only the object; the parameter is
  // there so that these rows fit the same signature as the group deletions, which need both ids.
  return save(object);
}

// The store call has no parameter for the object and inserts what was saved, so the matching take
// step must have run first.
template <RECERR (*insertThis)(LS_OBJID, LS_OBJID)>
RECERR InsertSaved(LS_OBJID dest, LS_OBJID after, LS_OBJID /*object*/) {
  return insertThis(dest, after);
}

// As a source, every container of the layout gives up what a logical page does.
constexpr L_OBJTYPE kAnyLayoutContainer = L_OT_LOGICALPAGE;

// An area that leaves a column is looked up as one that leaves a logical page, and so finds
// L_LASave. Areas, articles and groups keep their own type, as their rows differ. Only sources are
// folded like this, because the insert calls are separate for each container.
L_OBJTYPE SourceKind(L_OBJTYPE type) {
  return type == L_OT_LCOLUMN || type == L_OT_LFRAMED || type == L_OT_LMULTICOLUMN ? kAnyLayoutContainer : type;
}

// No row has a table or a cell as its container, so a paragraph cannot be moved straight out of a
// cell.
constexpr TakeStep kTakeSteps[] = {
    {L_OT_LAREA, L_OT_LTABLE, Save<L_LTSave>, "L_LTSave( obj )"},
    {L_OT_LAREA, L_OT_LPICTURE, Save<L_LPISave>, "L_LPISave( obj )"},
    {L_OT_LAREA, L_OT_LPARA, Save<L_LPSave>, "L_LPSave( obj )"},
    {L_OT_LARTICLE, L_OT_LARTICLE, Save<L_LARTSave>, "L_LARTSave( obj )"},
    {L_OT_LARTICLE, L_OT_LGROUP, Save<L_LGSave>, "L_LGSave( obj )"},
    {kAnyLayoutContainer, L_OT_LAREA, Save<L_LASave>, "L_LASave( obj )"},
    {kAnyLayoutContainer, L_OT_LCOLUMN, Save<L_LCOLSave>, "L_LCOLSave( obj )"},
    {kAnyLayoutContainer, L_OT_LFRAMED, Save<L_LFRSave>, "L_LFRSave( obj )"},
    {kAnyLayoutContainer, L_OT_LMULTICOLUMN, Save<L_LMCOLSave>, "L_LMCOLSave( obj )"},
    {kAnyLayoutContainer, L_OT_LRULELINE, Save<L_LRLSave>, "L_LRLSave( obj )"},
    {L_OT_LGROUP, L_OT_LGROUP, Save<L_LGSave>, "L_LGSave( obj )"},
    {L_OT_LGROUP, L_OT_LPARA, L_LGDeleteLParaId, "L_LGDeleteLParaId( sourceId , obj )"},
    {L_OT_LGROUP, L_OT_LPICTURE, L_LGDeleteLPictureId, "L_LGDeleteLPictureId( sourceId , obj )"},
    {L_OT_LGROUP, L_OT_LTABLE, L_LGDeleteLTableId, "L_LGDeleteLTableId( sourceId , obj )"},
};

// The destination's real type counts here: an area fits into a column, a framed object or a
// logical page, but not into a multicolumn, which takes just columns and rule lines. A new kind of
// move needs a row in both tables, unless one of them already covers its half.
constexpr PlaceStep kPlaceSteps[] = {
    {L_OT_LAREA, L_OT_LTABLE, InsertSaved<L_LAInsertThisLTable>, "L_LAInsertThisLTable( destId , insertAfter )"},
    {L_OT_LAREA, L_OT_LPICTURE, InsertSaved<L_LAInsertThisLPic>, "L_LAInsertThisLPic( destId , insertAfter )"},
    {L_OT_LAREA, L_OT_LPARA, InsertSaved<L_LAInsertThisLPara>, "L_LAInsertThisLPara( destId , insertAfter )"},
    {L_OT_LARTICLE, L_OT_LARTICLE, InsertSaved<L_LARTInsertThisLArticle>,
     "L_LARTInsertThisLArticle( destId , insertAfter )"},
    {L_OT_LARTICLE, L_OT_LGROUP, InsertSaved<L_LARTInsertThisLGroup>, "L_LARTInsertThisLGroup( destId , insertAfter )"},
    {L_OT_LCOLUMN, L_OT_LAREA, InsertSaved<L_LCOLInsertThisLArea>, "L_LCOLInsertThisLArea( destId , insertAfter )"},
    {L_OT_LCOLUMN, L_OT_LRULELINE, InsertSaved<L_LCOLInsertThisLRuleLine>,
     "L_LCOLInsertThisLRuleLine( destId , insertAfter )"},
    {L_OT_LFRAMED, L_OT_LAREA, InsertSaved<L_LFRInsertThisLArea>, "L_LFRInsertThisLArea( destId , insertAfter )"},
    {L_OT_LFRAMED, L_OT_LCOLUMN, InsertSaved<L_LFRInsertThisLColumn>, "L_LFRInsertThisLColumn( destId , insertAfter )"},
    {L_OT_LFRAMED, L_OT_LFRAMED, InsertSaved<L_LFRInsertThisLFramed>, "L_LFRInsertThisLFramed( destId , insertAfter )"},
    {L_OT_LFRAMED, L_OT_LMULTICOLUMN, InsertSaved<L_LFRInsertThisLMultiColumn>,
     "L_LFRInsertThisLMultiColumn( destId , insertAfter )"},
    {L_OT_LFRAMED, L_OT_LRULELINE, InsertSaved<L_LFRInsertThisLRuleLine>,
     "L_LFRInsertThisLRuleLine( destId , insertAfter )"},
    {L_OT_LGROUP, L_OT_LGROUP, InsertSaved<L_LGInsertThisLGroup>, "L_LGInsertThisLGroup( destId , insertAfter )"},
    {L_OT_LOGICALPAGE, L_OT_LAREA, InsertSaved<L_LPGInsertThisLArea>, "L_LPGInsertThisLArea( destId , insertAfter )"},
    {L_OT_LOGICALPAGE, L_OT_LCOLUMN, InsertSaved<L_LPGInsertThisLColumn>,
     "L_LPGInsertThisLColumn( destId , insertAfter )"},
    {L_OT_LOGICALPAGE, L_OT_LFRAMED, InsertSaved<L_LPGInsertThisLFramed>,
     "L_LPGInsertThisLFramed( destId , insertAfter )"},
    {L_OT_LOGICALPAGE, L_OT_LMULTICOLUMN, InsertSaved<L_LPGInsertThisLMultiColumn>,
     "L_LPGInsertThisLMultiColumn( destId , insertAfter )"},
    {L_OT_LOGICALPAGE, L_OT_LRULELINE, InsertSaved<L_LPGInsertThisLRuleLine>,
     "L_LPGInsertThisLRuleLine( destId , insertAfter )"},
    {L_OT_LMULTICOLUMN, L_OT_LCOLUMN, InsertSaved<L_LMCOLInsertThisLColumn>,
     "L_LMCOLInsertThisLColumn( destId , insertAfter )"},
    {L_OT_LMULTICOLUMN, L_OT_LRULELINE, InsertSaved<L_LMCOLInsertThisLRuleLine>,
     "L_LMCOLInsertThisLRuleLine( destId , insertAfter )"},
    {L_OT_LGROUP, L_OT_LPARA, L_LGInsertLParaId, "L_LGInsertLParaId( destId , insertAfter , obj )"},
    {L_OT_LGROUP, L_OT_LPICTURE, L_LGInsertLPictureId, "L_LGInsertLPictureId( destId , insertAfter , obj )"},
    {L_OT_LGROUP, L_OT_LTABLE, L_LGInsertLTableId, "L_LGInsertLTableId( destId , insertAfter , obj )"},
};

// Each pair of types occurs once in its table, so the order of the rows does not matter. Null
// means that the pair is not supported.
template <class Step, size_t count>
const Step* FindStep(const Step (&steps)[count], L_OBJTYPE containerType, L_OBJTYPE objectType) {
  for (const Step& step : steps) {
    if (step.containerType == containerType && step.objectType == objectType) return &step;
  }
  return nullptr;
}

}  // namespace

void MoveObject(LS_OBJID sourceId, LS_OBJID destId, LS_OBJID insertAfter, LS_OBJID obj) {
  DFTrace trace(kDFFormatterSource, "CDocFormatter::MoveObject");
  kDFFormatterLog.Line(3, "MoveObject: src=%s, dest=%s, insAfter=%s, obj=%s", sourceId, destId, insertAfter, obj);

  const L_OBJTYPE objectType = L_GetObjType(obj);
  const TakeStep* take = FindStep(kTakeSteps, SourceKind(L_GetObjType(sourceId)), objectType);
  const PlaceStep* place = FindStep(kPlaceSteps, L_GetObjType(destId), objectType);
  // Both halves are looked up before either is made: taken out and then refused a place, the object would be lost.
  if (!take || !place) {
    // No store call has failed at this point, so the trace is ended by hand before the throw.
    trace.End();
    throw RECERR::InvalidObject;
  }
  trace.Check(take->call(sourceId, obj), take->text);
  trace.Check(place->call(destId, insertAfter, obj), place->text);
  // Comes after the insert, because a destination that holds nothing but the source could
  // otherwise count as empty as well. An example is the only area of a column moving into the
  // framed object around that column: until the area is inserted there, the framed object has no
  // other content.
  RemoveEmptyObject(sourceId);
}
