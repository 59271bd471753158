/*
 * Exercises the structure helpers that move, remove, shrink and shape layout objects, against a
 * page built in the store. Tests build a small tree from an outline string, call one helper, then
 * read the tree back as an outline or as boxes. The logical page and the article are two separate
 * trees over the same paragraphs, so several tests check that a change in one leaves the other
 * alone.
 */
#include "DFormat/core/CPageInfo.h"
#include "DFormat/structure/MoveObject.h"
#include "DFormat/structure/ObjectShape.h"
#include "DFormat/structure/RemoveEmptyObject.h"
#include "DFormat/structure/ShrinkContainer.h"
#include "StructurePage.h"
#include "support/LogCapture.h"
#include "zontak/QPRZ_Shape.h"

namespace {

using LayoutEditing = StructurePage;

TEST_F(LayoutEditing, AMoveDeletesTheContainersThatItEmpties) {
  Build("4[17[a P T]]");
  const LS_OBJID column = L_LMCOLAddLColumn(L_LFRAddLMultiColumn(L_LPGAddLFramed(logical)));
  const LS_OBJID other = L_LPGAddLArea(logical);
  MoveObject(logical, column, L_NULL_ID, area);

  MoveObject(area, other, L_NULL_ID, ids['T']);
  // L_NULL_ID puts the object first: T goes in, then a lands ahead of it, and P is later placed
  // after T, giving (a T P).
  MoveObject(area, other, L_NULL_ID, ids['a']);
  EXPECT_EQ(Outline(column), "|(P)|");
  // P is the last content, so its move removes the area, and with it the column, multi-column and
  // frame around it.
  MoveObject(area, other, ids['T'], ids['P']);

  EXPECT_EQ(Outline(logical), "(a T P)");
  EXPECT_EQ(Outline(article), "4[17[a P T]]");
}

TEST_F(LayoutEditing, AMoveBetweenUnsuitableTypesChangesNothing) {
  Build("17[a]");
  EXPECT_THROW(MoveObject(groups['a'], article, L_NULL_ID, ids['a']), RECERR);
  EXPECT_THROW(MoveObject(logical, area, L_NULL_ID, ids['a']), RECERR);
  EXPECT_EQ(Outline(article), "17[a]");
  EXPECT_EQ(Outline(logical), "(a)");
}

TEST_F(LayoutEditing, AnEmptyFrameStaysOnlyWhenItShows) {
  const struct {
    _LS_LINEATTR side;
    uint32_t color;
    bool stays;
  } kCases[] = {
      {{L_LINE_NONE, 20}, L_C_DefBackground, false},
      {{L_LINE_SINGLE, 0}, L_C_DefBackground, false},
      {{L_LINE_SINGLE, 20}, L_C_DefBackground, true},
      {{}, L_C_White, true},
  };
  for (const auto& [side, color, stays] : kCases) {
    const LS_OBJID frame = L_LPGAddLFramed(logical);
    EXPECT_OK(L_LFRSetBorder(frame, {.right = side}));
    EXPECT_OK(L_LFRSetBackgroundColor(frame, color));
    // The emptied area goes in all four cases; "?" means that the frame went with it.
    RemoveEmptyObject(L_LFRAddLArea(frame));
    EXPECT_EQ(Outline(frame), stays ? "{}" : "?");
  }
}

TEST_F(LayoutEditing, ContainersShrinkToTheBandOfTheirContentFromTheInsideOut) {
  const LS_OBJID frame = L_LPGAddLFramed(logical);
  const LS_OBJID multiColumn = L_LFRAddLMultiColumn(frame);
  const LS_OBJID column = L_LMCOLAddLColumn(multiColumn);
  SetBand(L_LFRSetShape, frame, 0, 900);
  SetBand(L_LMCOLSetShape, multiColumn, 0, 900);
  SetBand(L_LCOLSetShape, column, 0, 900);
  SetBand(L_LASetShape, L_LCOLAddLArea(column), 400, 500);
  EXPECT_OK(L_LASetShape(L_LCOLAddLArea(column), NupaShape(tagRECT{300, 100, 400, 200}).ToStore()));
  // The ends run from bottom to top, and the line belongs to the multi-column: that reaches 600
  // while the column stops at 500.
  EXPECT_OK(L_LRLSetPosition(L_LMCOLAddLRuleLine(multiColumn), {910, 600}, {900, 300}));
  // With nothing inside to shrink to, this frame keeps its own band and stretches the outer one to
  // 700.
  const LS_OBJID emptyFrame = L_LFRAddLFramed(frame);
  SetBand(L_LFRSetShape, emptyFrame, 650, 700);

  QPRZ_Shape shape;
  ShrinkContainer(frame, shape);

  EXPECT_EQ(BoxOf(L_LCOLGetShape, column), Band(100, 500));
  EXPECT_EQ(BoxOf(L_LMCOLGetShape, multiColumn), Band(100, 600));
  EXPECT_EQ(BoxOf(L_LFRGetShape, emptyFrame), Band(650, 700));
  EXPECT_EQ(BoxOf(L_LFRGetShape, frame), Band(100, 700));
  EXPECT_EQ(shape.GetBoundRectangle(), Band(100, 700));
}

TEST_F(LayoutEditing, ShapesGoByTheTypeThatTheCallerNames) {
  const NupaShape given(Band(10, 20));
  _LS_SHAPE shape = given.ToStore();
  SetObjectShape(area, L_OT_LAREA, &shape);
  SetObjectShape(article, L_OT_LARTICLE, &shape);

  // An article keeps no shape, so the read must overwrite the box still in `shape` from the calls
  // above.
  GetObjectShape(article, L_OT_LARTICLE, &shape);
  EXPECT_EQ(shape.boundingRect, kAbsentBox);
  EXPECT_EQ(shape.numberOfRects, 0);
  GetObjectShape(area, L_OT_LAREA, &shape);
  EXPECT_EQ(NupaShape(shape), given);

  const LogCapture log;
  EXPECT_THROW(GetObjectShape(area, L_OT_LTABLE, &shape), RECERR);
  EXPECT_THAT(log.errors, testing::Contains(testing::HasSubstr("ERROR : L_LTGetShape( objId , shape )")));
}

}  // namespace
