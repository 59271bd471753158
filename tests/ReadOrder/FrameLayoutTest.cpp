/*
 * Checks how nested frames are dissolved, trimmed or kept so that their text joins the surrounding
 * flow. Most cases give Analyse a list of nodes, which it wraps in one column of a new frame
 * before it runs AnalyseFrameLayout and returns the outline of that frame's children. Some then
 * look at main, which holds the tree of the latest call. The remaining cases call the flattening
 * steps directly on a page or its main frame.
 */
#include "DetectorFixture.h"
#include "ReadOrder/frames/AnalyseFrameLayout.h"
#include "ReadOrder/frames/FrameFlattening.h"

namespace {

using testing::IsEmpty;

class FrameLayout : public DetectorFixture {
 protected:
  // Table detection is off so that columns side by side stay columns; the case about tables turns
  // it on again.
  FrameLayout() { rod.m_detectLayoutTable = false; }

  Ref<NupaLArea> Text(const std::string& name, int32_t top, int32_t bottom) {
    return page.Lines(name, {1000, top, 7000, bottom}, 1);
  }
  Ref<NupaLMultiColumn> Simple(const std::string& name, int32_t top, int32_t bottom) {
    return page.Band({page.Column({Text(name, top, bottom)})});
  }
  // Both columns are 2400 wide and the second moves with the gap: a gap of 400 puts it at 3800 to
  // 6200, one of 1000 at 4400 to 6800.
  Ref<NupaLMultiColumn> TwoColumns(const std::string& name, int32_t top, int32_t bottom, int32_t gap = 400) {
    return page.Named(name, page.Band({page.Column({page.Lines("l", {1000, top, 3400, bottom}, 1)}),
                                       page.Column({page.Lines("r", {3400 + gap, top, 5800 + gap, bottom}, 1)})}));
  }

  // The outline of the page's frame after the step, whose one column held these nodes.
  std::string Analyse(const NodeList& flow) {
    main = page.Frame({page.Band({page.Column(flow)})});
    AnalyseFrameLayout(rod, main);
    return page.OutlineOf(main->m_list);
  }

  Ref<NupaLFramed> main;
};

TEST_F(FrameLayout, DissolvesOnlyFramesThatMerelyGroupOneColumn) {
  const auto white = page.Frame({Simple("white", 2000, 3000), page.RuleLine("rule", {1000, 3000, 7000, 3010})});
  white->m_backgroundColor = L_C_White;
  const auto grey = page.Frame({Simple("grey", 4000, 5000)});
  grey->m_backgroundColor = 0x808080;

  // White does not keep a frame alive, but grey and a border do. Two bands of one column each are
  // still one column, so a and b come out, while text without a band leaves its frame in place.
  EXPECT_EQ(Analyse({white, grey, page.BorderedFrame({Simple("boxed", 6000, 7000)}),
                     page.Frame({Simple("a", 8000, 8500), Simple("b", 8500, 9000)}),
                     page.Frame({Text("loose", 9500, 9900)})}),
            "Band(Column(white Frame(Band(Column(grey))) Frame(Band(Column(boxed))) a b Frame(loose)))");
}

TEST_F(FrameLayout, LiftsAMultiColumnOutOfTheFlow) {
  const auto frame = page.Frame({Simple("head", 2000, 2500), TwoColumns("Two", 2500, 5500), Simple("foot", 5500, 5999),
                                 page.RuleLine("rule", {1000, 6000, 7000, 6010})});
  // The two columns split the flow: what stood above them in the frame joins the text before it,
  // and what stood below joins the text after it. The rule ends up beside the bands.
  EXPECT_EQ(Analyse({Text("before", 1000, 1900), frame, Text("after", 6100, 7000)}),
            "Band(Column(before head)) Two(Column(l) Column(r)) Band(Column(foot after)) rule");
  // The boxes follow the new content. The first band runs from the top of the text before to the
  // end of the head, the last from the foot to the end of the text after.
  EXPECT_EQ(main->m_multiColumns.front()->Box(), (tagRECT{1000, 1000, 7000, 2500}));
  EXPECT_EQ(main->m_multiColumns.back()->Box(), (tagRECT{1000, 5500, 7000, 7000}));
  EXPECT_THAT(page.Findings(*main), IsEmpty());
}

TEST_F(FrameLayout, LeavesNoEmptyContainerBehindALift) {
  // With nothing before or after the columns, the band and column that held the frame would be
  // left empty, so they have to go as well.
  EXPECT_EQ(Analyse({page.Frame({TwoColumns("Two", 1000, 3000)})}), "Two(Column(l) Column(r))");
  EXPECT_EQ(Analyse({page.Frame({TwoColumns("A", 1000, 3000), Simple("m", 3000, 8000), TwoColumns("B", 8000, 9000)})}),
            "A(Column(l) Column(r)) Band(Column(m)) B(Column(l) Column(r))");
}

TEST_F(FrameLayout, StopsAtAFrameThatKeepsItsColumns) {
  // The first frame has no text below its columns and stays whole. The frame after it holds one
  // plain column and yet stays too, which shows that the pass ends there.
  EXPECT_EQ(Analyse({page.Frame({Simple("head", 1000, 2000), TwoColumns("Two", 2000, 5000)}),
                     page.Frame({Simple("later", 6000, 7000)})}),
            "Band(Column(Frame(Band(Column(head)) Two(Column(l) Column(r))) Frame(Band(Column(later)))))");
}

TEST_F(FrameLayout, ColumnsFarApartBecomeATableInTheFlow) {
  rod.m_detectLayoutTable = true;
  const auto withGap = [&](int32_t gap) {
    return Analyse({page.Frame({Simple("head", 1000, 2000), TwoColumns("Two", 2000, 3000, gap)})});
  };
  // A gap of 999 leaves the frame as it was; 1000 turns the two columns into one table area that
  // flows after the head.
  EXPECT_EQ(withGap(999), "Band(Column(Frame(Band(Column(head)) Two(Column(l) Column(r)))))");
  EXPECT_EQ(withGap(1000), "Band(Column(head LArea))");
  EXPECT_TRUE(IsTableArea(CollectNodesOfType(*main, NodeType::Area).back()));
  // One line from the head and one from each column must survive the move into the table.
  EXPECT_EQ(CollectNodesOfType(*main, NodeType::TextLine).size(), 3u);
}

TEST_F(FrameLayout, TrimsAFrameToItsBandsWithPlacedObjects) {
  const auto frame = page.Frame(
      {Simple("a", 2000, 2500), Simple("b", 2500, 3000),
       page.Band({page.Picture("picture", {2000, 3000, 4000, 4000}), page.RuleLine("rule", {2000, 3990, 4000, 4000})}),
       Simple("c", 4000, 5000)});
  // Just the band with the picture needs a frame, so the plain bands above and below join the
  // column. The pass goes on afterwards, as the later frame dissolves too.
  EXPECT_EQ(Analyse({Text("before", 1000, 1900), frame, page.Frame({Simple("later", 6000, 7000)})}),
            "Band(Column(before a b Frame(Band(picture)) c later)) rule");
  // The height shrinks to the band that is left, but the width stays at 1000 to 7000 although the
  // picture is narrower.
  EXPECT_EQ(frame->Box(), (tagRECT{1000, 3000, 7000, 4000}));
}

TEST_F(FrameLayout, FlattensAFrameWhoseOnlyTextIsStray) {
  const auto area = page.Lines("text", {1000, 1000, 3000, 1900}, 3);
  const auto frame = MainFrame({page.Band({page.Column({area})})});
  // One widened line of three is not enough. Once the last line is widened as well, the area
  // counts as stray and the band and column around it go.
  area->m_list.front()->m_shape.ExtendRight(10);
  MarkStrayTextAreasAndFlatten(*frame);
  EXPECT_EQ(page.Outline(), "Main(Band(Column(text)))");

  area->m_list.back()->m_shape.ExtendRight(10);
  MarkStrayTextAreasAndFlatten(*frame);
  EXPECT_EQ(page.Outline(), "Main(text)");
  EXPECT_EQ(area->m_areaType, LAT_StrayText);
}

TEST_F(FrameLayout, UnwrapsMultiColumnsOnThePage) {
  const auto inner = TwoColumns("Inner", 5000, 6000);
  // Placed in the band itself and not in a column, so unwrapping has to set it beside the columns,
  // after them.
  inner->AddFrame(Text("placed", 6000, 6500));
  page.Add({page.Band({page.Frame({Text("a", 1000, 2000), Text("b", 2000, 3000)})}),
            page.Band({page.Column({page.Frame({inner})})})});
  DissolveSingleFrameMultiColumns(rod);
  EXPECT_EQ(page.Outline(), "a b Inner(Column(l) Column(r)) placed");
}

// The frames inside a column give their area to that column, in its child list and its area list alike, and the page
// keeps its own children as they were.
TEST_F(FrameLayout, AFrameInAColumnOnThePageDissolvesIntoThatColumn) {
  const auto left = page.Column({Text("a", 1000, 2000), page.Frame({Text("boxed", 3000, 4000)})});
  const auto right = page.Column({page.Frame({Text("other", 3000, 4000)}), Text("b", 5000, 6000)});
  page.Add({page.Band({left, right}), Text("after", 7000, 8000)});
  DissolveSingleFrameMultiColumns(rod);
  // The freed area comes first in its column even where it lies lower on the page: boxed starts at
  // 3000 and a at 1000.
  EXPECT_EQ(page.Outline(), "Band(Column(boxed a) Column(other b)) after");
  EXPECT_EQ(page.OutlineOf(left->m_areas), "boxed a");
  EXPECT_EQ(page.OutlineOf(right->m_areas), "other b");
  EXPECT_THAT(page.Findings(*page.logPage), IsEmpty());
}

}  // namespace
