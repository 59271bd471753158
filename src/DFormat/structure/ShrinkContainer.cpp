#include "DFormat/structure/ShrinkContainer.h"

#include "DFormat/reader/CDFReader.h"
#include "Nupa/geometry/Rect.h"
#include "dorvu/Store.h"
#include "zontak/QPRZ_Shape.h"

namespace {

struct ContainerCalls {
  RECERR (*init)(LS_OBJID, L_ITERATOR, bool);
  const char* initText;
  RECERR (*next)(LS_OBJID, LS_OBJID*, L_OBJTYPE*, L_ITERATOR);
  const char* nextText;
  RECERR (*getShape)(LS_OBJID, _LS_SHAPE*);
  const char* getText;
  RECERR (*setShape)(LS_OBJID, const _LS_SHAPE&);
  const char* setText;
};

constexpr ContainerCalls kColumn{
    L_LCOLInitLAreaIterator, "L_LCOLInitLAreaIterator( obj , NULL , L_FALSE )",
    L_LCOLNextLAreaId,       "L_LCOLNextLAreaId( obj, &tempId , &childObjType , NULL )",
    L_LCOLGetShape,          "L_LCOLGetShape( obj, &dorvuShape )",
    L_LCOLSetShape,          "L_LCOLSetShape( obj, dorvuShape )",
};
constexpr ContainerCalls kFrame{
    L_LFRInitLArealikeIterator,
    "L_LFRInitLArealikeIterator( obj , NULL , L_FALSE )",
    L_LFRNextLArealikeId,
    "L_LFRNextLArealikeId( obj, &tempId , &childObjType , NULL )",
    L_LFRGetShape,
    "L_LFRGetShape( obj, &dorvuShape )",
    L_LFRSetShape,
    "L_LFRSetShape( obj, dorvuShape )",
};
constexpr ContainerCalls kMultiColumn{
    L_LMCOLInitLArealikeIterator,
    "L_LMCOLInitLArealikeIterator( obj , NULL , L_FALSE )",
    L_LMCOLNextLArealikeId,
    "L_LMCOLNextLArealikeId( obj, &tempId , &childObjType , NULL )",
    L_LMCOLGetShape,
    "L_LMCOLGetShape( obj, &dorvuShape )",
    L_LMCOLSetShape,
    "L_LMCOLSetShape( obj, dorvuShape )",
};

void ReadShape(const DFTrace& trace, LS_OBJID obj, RECERR (*get)(LS_OBJID, _LS_SHAPE*), const char* text,
               QPRZ_Shape& shape) {
  _LS_SHAPE fromStore;
  trace.Check(get(obj, &fromStore), text);
  shape.SetShape(
      TRectBaseShape{fromStore.boundingRect, {fromStore.rects, static_cast<size_t>(fromStore.numberOfRects)}});
}

tagRECT RuleLineBox(const DFTrace& trace, LS_OBJID ruleLine) {
  tagPOINT start;
  tagPOINT end;
  trace.Check(L_LRLGetPosition(ruleLine, &start, &end), "L_LRLGetPosition( obj , &start , &end )");
  return SpannedRect(start, end);
}

void CutToContent(const DFTrace& trace, LS_OBJID container, const ContainerCalls& calls, QPRZ_Shape& shape) {
  QPRZ_Rect content;
  for (const TypedObjId& child :
       CheckedChildren(trace, container, calls.init, calls.initText, calls.next, calls.nextText)) {
    QPRZ_Shape childShape;
    ShrinkContainer(child.id, childShape);
    if (!childShape.IsShapeEmpty()) content.Add(childShape.GetBoundRectangle());
  }

  ReadShape(trace, container, calls.getShape, calls.getText, shape);
  // A container without content keeps its shape: cut to an empty band, a frame that still shows its border or its
  // colour would lose its place on the page.
  if (content.IsEmpty()) return;
  shape.RemoveAbove(content.top);
  shape.RemoveBelow(content.bottom);
  const _LS_SHAPE cut{shape.GetBoundRectangle(), shape.GetRectCount(), shape.GetRectArray().data()};
  trace.Check(calls.setShape(container, cut), calls.setText);
}

}  // namespace

void ShrinkContainer(LS_OBJID obj, QPRZ_Shape& shape) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::ShrinkContainer");
  switch (L_GetObjType(obj)) {
    case L_OT_LAREA:
      return ReadShape(trace, obj, L_LAGetShape, "L_LAGetShape( obj, &dorvuShape )", shape);
    case L_OT_LCOLUMN:
      return CutToContent(trace, obj, kColumn, shape);
    case L_OT_LFRAMED:
      return CutToContent(trace, obj, kFrame, shape);
    case L_OT_LMULTICOLUMN:
      return CutToContent(trace, obj, kMultiColumn, shape);
    case L_OT_LRULELINE:
      return shape.SetShape(RuleLineBox(trace, obj));
    default:
      return;
  }
}
