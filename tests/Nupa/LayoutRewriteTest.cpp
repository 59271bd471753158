/*
 * Runs the operations that reshape a layout tree: turning edge lines into borders, flattening
 * nested frames, opening frames and bands into a plain page flow, and moving or replacing content.
 * A test builds a tree from named nodes, applies one operation and compares the outline, a string
 * of names in list order with the children in parentheses. Boxes, colours, anchors and flags are
 * checked where the operation hands them on, and some tests also run the layout checker to see
 * that the result is still consistent.
 */
#include "Nupa/logical/NupaLogPage.h"
#include "support/LayoutBuilder.h"

using testing::IsEmpty;

namespace {

constexpr uint32_t kGrey = 0xc0c0c0;
constexpr uint32_t kRed = 0x0000ff;

// Lays boxes on a grid: rows are 100 apart and 90 high, columns 600 apart and 400 wide. Cell(2) is
// {100, 200, 500, 290}, and Cell(2, 1) is {700, 200, 1100, 290}, so neighbours never touch.
constexpr tagRECT Cell(int row, int column = 0) {
  return {100 + 600 * column, 100 * row, 500 + 600 * column, 100 * row + 90};
}

class LayoutRewrite : public testing::Test, protected LayoutBuilder {
 protected:
  // Hands back the node it was given, so a colour can be set in the middle of a nested tree
  // expression.
  template <class T>
  static Ref<T> Colored(uint32_t color, Ref<T> node) {
    node->SetBackgroundColor(color);
    return node;
  }

  template <class T>
  void ConvertOnPage(const Ref<T>& node) {
    // The two neighbours show on which side of the node its pieces end up. Rows 0 and 20 lie above
    // and below the boxes the tests use.
    Add({Text("before", Cell(0)), node, Text("after", Cell(20))});
    // The position can be looked up only once the node stands in the page, as it refers to a place
    // in the parent's list.
    NodePosition position = FindNodeInParent(*node);
    node->ConvertToWordLike(*logPage, position);
  }
};

TEST_F(LayoutRewrite, LinesAlongTheEdgesBecomeTheBorder) {
  const auto inner = RuleLine("inner", {0, 90, 1000, 100});
  inner->m_lineAttr.color = kRed;
  // The lines probe the limits. "short" covers 899 of the 1000 of its edge and stays, while
  // "right" covers 900 of 1000 and is taken. "deep" ends 101 inside the left edge and stays.
  // "third" runs along the top, where two lines already make the border.
  const auto frame = Frame({0, 50, 1000, 1050}, {
                                                    Text("text", {100, 200, 900, 900}),
                                                    inner,
                                                    RuleLine("outer", {0, 50, 1000, 60}),
                                                    RuleLine("third", {0, 120, 1000, 130}),
                                                    RuleLine("short", {0, 1040, 899, 1050}),
                                                    RuleLine("deep", {91, 50, 101, 1050}),
                                                    RuleLine("right", {990, 100, 1000, 1000}),
                                                });
  frame->AbsorbEdgeRuleLines();
  // The double top border reaches from the top of "outer" at 50 to the bottom of "inner" at 100,
  // hence the width of 50, and it takes the red of "inner".
  EXPECT_EQ(frame->m_border, (_LS_BORDER{.top = {L_LINE_DOUBLE, 50, kRed}, .right = kThinLine}));
  EXPECT_EQ(Outline(*frame), "Frame(text third short deep)");
  // An absorbed line has to leave both lists, or the frame would still refer to it through one of
  // them.
  EXPECT_EQ(frame->m_frames, frame->m_list);
}

TEST_F(LayoutRewrite, FlatteningKeepsOnlyTheFramesThatCanBeSeen) {
  const auto extra = Named("Extra", Frame(Cell(9), {}));
  extra->m_extraFrame = true;
  const auto white = Named("White", Colored(L_C_White, Frame({Band({Column({Text("c", Cell(3))})})})));
  // Inside the grey frame, the frame around b has no looks of its own and the one around d has the
  // same grey, so both dissolve. The white one stands out and stays. The extra frame is empty, yet
  // it is kept and moves out behind its parent.
  const auto frame = Colored(kGrey, Frame({
                                        Band({Column({Text("a", Cell(1)), Frame({Text("b", Cell(2))}), white})}),
                                        Colored(kGrey, Frame({Band({Column({Text("d", Cell(4))})})})),
                                        extra,
                                    }));
  Add({frame});
  frame->m_anchor = Text("anchor", Cell(1, 1));

  frame->FlattenNestedFrames();
  EXPECT_EQ(Outline(), "Frame(a b White(c) d) Extra()");
  EXPECT_THAT(Findings(*frame), IsEmpty());
  // A frame that survives the flattening takes over the anchor of the frame around it.
  EXPECT_EQ(white->m_anchor, frame->m_anchor);
}

TEST_F(LayoutRewrite, FlatteningMergesAFrameOfTheSameSizeAndPassesUnlistedContent) {
  // Both frames get their box from the same area and so have the same size. The inner one goes,
  // but its border must live on in the outer one.
  const auto frame = Frame({BorderedFrame({Text("a", Cell(1))})});
  frame->FlattenNestedFrames();
  EXPECT_EQ(Outline(*frame), "Frame(a)");
  EXPECT_TRUE(frame->HasDecoration());

  const auto column = Column({Text("listed", Cell(2))});
  // Appending the node directly leaves it out of the column's side list of areas. Flattening moves
  // the listed area out, and the column stays because it still has a child.
  AppendChildNode(*column, Text("unlisted", Cell(3)));
  frame->AddFrame(column);
  frame->FlattenNestedFrames();
  EXPECT_EQ(Outline(*frame), "Frame(a Column(unlisted) listed)");
}

TEST_F(LayoutRewrite, AFrameAroundOneAreaHandsItsLooksToIt) {
  const auto area = Text("boxed", Cell(3));
  const auto frame = Colored(kGrey, BorderedFrame({Band({Column({area})}), RuleLine("line", {100, 400, 500, 410})}));
  frame->m_distfromtext = {100, 100, 100, 100};
  // The box is read before the conversion, which removes the frame and gives its box to the area.
  const tagRECT box = frame->Box();
  const auto band = Band({Column({Text("above", {100, 260, 500, 290}), frame})});

  ConvertOnPage(band);
  EXPECT_EQ(Outline(), "before Band(Column(above boxed line)) after");
  EXPECT_THAT(Findings(*band), IsEmpty());
  EXPECT_EQ(std::tuple(area->Box(), area->m_border.top, area->m_backgroundColor), std::tuple(box, kThinLine, kGrey));
  // The distances asked for are cut down to the room inside the column. The frame starts at 300
  // and the column at 260, which leaves 300 - 260 = 40 above; on the other three sides the frame
  // already touches the column's edge.
  EXPECT_EQ(area->m_distfromtext, (_LS_MARGIN{.top = 40}));
}

TEST_F(LayoutRewrite, FramesInAColumnAreOpenedOrMovedOut) {
  const auto form = Named("Form", Frame({Text("a", Cell(1))}));
  form->m_frameTypeFlags = LFT_FormZone;
  const auto boxed = Named("Boxed", BorderedFrame({Text("d", Cell(4)), Text("e", Cell(5))}));
  const auto row = Named("Row", Frame({Band({Column({Text("f", Cell(6))}), Column({Text("g", Cell(6, 1))})})}));
  const auto stacked = Frame({Text("b", Cell(2)), Text("c", Cell(3))});
  // The column mixes the cases: a form zone, a bordered frame and a frame with columns side by
  // side move out in front of the band, while the plain stack is opened where it stands. The
  // nested column is opened too, so b, c and h end up in one column.
  const auto band = Band({Column({form, stacked, Column({boxed, row, Text("h", Cell(7))})})});

  ConvertOnPage(band);
  EXPECT_EQ(Outline(), "before Form(a) Boxed(d e) Row(f g) Band(Column(b c h)) after");
  EXPECT_THAT(Findings(*band), IsEmpty());
  // The band shrinks to what is left in it, from the top of b at 200 to the bottom of h at 790.
  EXPECT_EQ(band->Box(), Union(Cell(2), Cell(7)));
  EXPECT_TRUE(boxed->HasFlag(LFT_HaveToBeFrame));
  EXPECT_FALSE(row->HasFlag(LFT_HaveToBeFrame));
}

TEST_F(LayoutRewrite, ARowOfFramesLeavesItsBandEmpty) {
  const auto early = Picture("early", Cell(2));
  // With m_placeAfter off, the picture goes in front of the band; the other picture lands behind
  // the frames that moved out.
  early->m_placeAfter = false;
  ConvertOnPage(Band({Column({Frame({Text("a", Cell(1))})}), Column({Frame({Text("b", Cell(1, 1))})}),
                      Picture("late", Cell(3)), early, RuleLine("line", {100, 500, 1100, 510})}));
  EXPECT_EQ(Outline(), "before early Band() line Frame(a) Frame(b) late after");
}

TEST_F(LayoutRewrite, OnlyAFullLineInTheMiddleOfAGapStaysInItsBand) {
  const auto line = [&](const char* name, int32_t x, int32_t bottom) {
    return RuleLine(name, {x - 5, 100, x + 5, bottom});
  };
  // The gap runs from 500 to 900 with its middle at 700. An axis at 799 is 99 away and stays, one
  // at 800 is 100 away and goes. "short" ends at 800 where the columns end at 900, and "last"
  // follows the last column instead of standing between two.
  ConvertOnPage(Band({Column({Text("a", {100, 100, 500, 900})}), line("middle", 799, 900), line("off", 800, 900),
                      line("short", 700, 800), Column({Text("b", {900, 100, 1300, 900})}), line("last", 700, 900)}));
  EXPECT_EQ(Outline(), "before Band(Column(a) middle Column(b)) off short last after");
}

TEST_F(LayoutRewrite, AnOpenedFrameGoesAwayUnlessItCanBeSeen) {
  ConvertOnPage(Frame({Band({Column({Text("a", Cell(1))})}), Text("b", Cell(2))}));
  EXPECT_EQ(Outline(), "before Band(Column(a)) b after");
}

TEST_F(LayoutRewrite, AVisibleFrameStaysEmptyAndAnchoredToItsFirstText) {
  const auto text = Colored(kGrey, Text("text", Cell(2)));
  const auto plain = Picture("plain", Cell(1));
  const auto stepped = Picture("stepped", Cell(3));
  // The added strip runs under the left half of the picture, so its shape is no longer a plain
  // rectangle. That is the one difference from "plain", and only "stepped" gets an anchor.
  stepped->m_list.front()->m_shape.AddRect({100, 390, 300, 400});
  const auto frame = Colored(kGrey, Frame({Band({Column({plain, text, stepped})})}));

  ConvertOnPage(frame);
  EXPECT_EQ(Outline(), "before Band(Column(plain text stepped)) Frame() after");
  EXPECT_TRUE(frame->m_extraFrame);
  // The text had the grey of the frame. The emptied frame still shows that colour, so the text
  // goes back to the default background.
  EXPECT_EQ(text->m_backgroundColor, L_C_DefBackground);
  EXPECT_EQ((NodeList{frame->m_anchor, stepped->m_anchor, plain->m_anchor}), (NodeList{text, text, nullptr}));
}

TEST_F(LayoutRewrite, AVisibleFrameFollowsItsContentAlsoAtTheEndOfThePage) {
  const auto frame = BorderedFrame({Band({Column({Text("text", Cell(1))})})});
  Add({frame});
  // The frame is the last node of the page, so nothing follows it that its place could be
  // described by.
  frame->ConvertToWordLike(*logPage, logPage->m_list.begin());
  EXPECT_EQ(Outline(), "Band(Column(text)) Frame()");
}

TEST_F(LayoutRewrite, StackedBandsGiveUpTheirContentUntilOneHasColumnsSideBySide) {
  const auto frame = Frame({Band({Column({Text("a", Cell(1)), Text("b", Cell(2))})}),
                            Band({Column({Text("c", Cell(3))}), Column({Text("d", Cell(3, 1))})}),
                            Band({Column({Text("e", Cell(4))})})});
  frame->DissolveStackedMultiColumns();
  // The first band has a single column and gives up a and b. The second has two columns side by
  // side and ends the work, so the third keeps its content although it has just one column.
  EXPECT_EQ(OutlineOf(frame->m_frames), "a b");
  EXPECT_EQ(Outline(*frame->m_multiColumns.back()), "Band(Column(e))");
}

TEST_F(LayoutRewrite, AFrameThatMovesItsChildrenOutTakesItsEmptiedBandAlong) {
  const auto frame = Frame({Text("a", Cell(1)), Text("b", Cell(2))});
  Add({Text("first", Cell(0)), Band({frame}), Text("last", Cell(3))});
  // The children go in behind the node at the given position, which is "first". The band held
  // nothing but the frame and disappears with it.
  frame->MoveChildrenTo(*logPage, logPage->m_list.begin());
  EXPECT_EQ(Outline(), "first a b last");
}

TEST_F(LayoutRewrite, ChildrenPlacedBeforeTheFlowMayReachTheFrontOfThePage) {
  const auto frame = BorderedFrame({Text("a", Cell(1)), Text("b", Cell(2))});
  for (const NupaNodePtr& child : frame->m_list) child->m_placeAfter = false;
  Add({frame, Text("after", Cell(3))});
  frame->ConvertToWordLike(*logPage, logPage->m_list.begin());
  // Each child goes in ahead of the one placed before it, so b precedes a, and the emptied frame
  // ends up in front of both.
  EXPECT_EQ(Outline(), "Frame() b a after");
}

TEST_F(LayoutRewrite, ReplacingFramesLosesNeitherALoneRuleLineNorItsColumn) {
  // The first frame holds a line and no area, so the line has to pass to the column. The second
  // holds two areas and is not replaced.
  const auto main = Frame({Band({Column({Frame({RuleLine("line", {100, 100, 500, 110})})}),
                                 Column({Frame({Text("a", Cell(1, 1)), Text("b", Cell(1, 2))})})})});
  main->ReplaceSingleAreaFrames();
  EXPECT_EQ(Outline(*main), "Frame(Band(Column(line) Column(Frame(a b))))");
  EXPECT_THAT(Findings(*main), IsEmpty());
}

TEST_F(LayoutRewrite, DismantledTreesAreFreedWithoutTheirOwner) {
  // The fixture may own nodes of its own, so the test compares differences and not absolute
  // counts.
  const int64_t before = LiveNodeCount();
  {
    const auto frame = Frame({Band({Column({Frame({RuleLine("a", Cell(1))})}), RuleLine("b", Cell(2))})});
    frame->FlattenNestedFrames();
    // The outer frame and the two lines remain; the band, the column and the inner frame must
    // already be freed here, although the builder is still alive.
    EXPECT_EQ(LiveNodeCount() - before, 3);
    // The tree lets go of its references before the last handle to the frame goes out of scope,
    // after which the count must be back at its start.
    frame->ReleaseReferences();
  }
  EXPECT_EQ(LiveNodeCount(), before);
}

}  // namespace
