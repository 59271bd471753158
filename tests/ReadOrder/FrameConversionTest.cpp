/*
 * Exercises the steps that reduce a frame to one area: merging loose text fragments, turning a
 * frame into text on a picture or into a table, and putting the area where the frame stood. The
 * cases build a small page through the fixture, run a step on it and read the result from
 * outlines, boxes and zones. Logical nodes and the zones of the physical page change together, so
 * several cases check both. ConvertRodCreatedArea, where used after a conversion, runs before the
 * frame's final child is inspected.
 */
#include "DetectorFixture.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "Nupa/table/NupaLPicture.h"
#include "Nupa/table/NupaLTable.h"
#include "ReadOrder/frames/ConvertFrame2SingleArea.h"
#include "ReadOrder/frames/ConvertRodCreatedArea.h"
#include "ReadOrder/frames/ReplaceFrameByArea.h"
#include "ReadOrder/frames/TryConvertAllFrame2SingleArea.h"
#include "ReadOrder/frames/TryConvertFrame2SingleArea.h"
#include "ReadOrder/shared/MergeAreas.h"

namespace {

class FrameConversion : public DetectorFixture {
 protected:
  static constexpr tagRECT kBox{1000, 1000, 5000, 5000};
  static constexpr uint32_t kGrey = 0x808080;

  int ZoneCount() const { return CountChildrenOfType(*page.physPage, NodeType::PZone); }

  // Takes the zones of earlier cases off the page.
  void ClearZones() {
    for (const auto& zone : NodesOf<NupaPZone>(page.physPage->m_list)) UnlinkNode(zone);
  }

  // Lists the lower area first, so that sorting by position can be told from keeping the given
  // order. Both areas have two lines and start at the left edge of kBox, which leaves the widths
  // to vary from call to call.
  Ref<NupaLFramed> TwoAreas(int32_t upperWidth, int32_t lowerWidth) {
    ClearZones();
    return page.Frame(kBox, {page.Lines("lower", {1000, 3000, 1000 + lowerWidth, 4000}, 2),
                             page.Lines("upper", {1000, 1000, 1000 + upperWidth, 2000}, 2)});
  }
  // Callers pass a frame with two areas; one that began with a single area would count as merged
  // without any change. The call alters the frame, so another try needs a new one.
  bool Merges(const Ref<NupaLFramed>& frame) {
    ConvertFrame2SingleArea(rod, frame);
    return CollectNodes<NupaLArea>(*frame).size() == 1;
  }

  // A detected table of two by two slots, without cells.
  Ref<NupaLArea> TableArea() {
    const Ref<NupaLArea> area = page.Area("table", kBox, L_ZONE_TABLE);
    area->m_areaType = LAT_Synthetic;
    // The table is the area's first child, and callers reach it through m_list.front() to add
    // content.
    const Ref<NupaLTable> table = CreateChildNode<NupaLTable>(*area);
    table->m_shape = area->m_shape;
    table->m_grid.Resize(2, 2);
    return area;
  }
};

TEST_F(FrameConversion, MergesFragmentsAndKeepsEveryLineOnceFromTheTop) {
  const auto frame = TwoAreas(300, 500);
  ASSERT_TRUE(Merges(frame));
  ConvertRodCreatedArea(frame);

  // The two lines of both fragments now hang in one area, and IsStacked would fail if the lower
  // pair still came first. The area covers kBox, although the fragments reach just to 1500 across
  // and 4000 down.
  const auto merged = frame->m_frames.front().As<NupaLArea>();
  EXPECT_EQ(page.OutlineOf(merged->m_list), "LTextLine LTextLine LTextLine LTextLine");
  EXPECT_TRUE(IsStacked(merged->m_list));
  EXPECT_EQ(merged->Box(), kBox);
  // The fragments' zones must go when the merged area has its own, or the page would describe the
  // same text twice.
  EXPECT_EQ(ZoneCount(), 1);
  EXPECT_EQ(page.physPage->m_list.back(), merged->m_pZone);
}

// An area merged before keeps copies of the areas it was made of, with their lines. Lines of one narrow letter would
// stand beside their copies in one row and be joined with them, so that the text came twice; wider ones overlap them.
TEST_F(FrameConversion, AFrameThatHoldsAnAreaMergedBeforeKeepsEachLetterOnce) {
  // What the frame's areas read out; the copies inside a merged area are not read.
  const auto letters = [](const NupaLFramed& frame) {
    size_t count = 0;
    for (const NupaNodePtr& line : CollectLinesOfAreas(NodeList(frame.m_list.begin(), frame.m_list.end()))) {
      count += line.As<NupaLTextLine>()->m_letters.size();
    }
    return count;
  };
  for (const int32_t lineWidth : {40, 500}) {
    ClearZones();
    // One line of one letter in each of these two and two lines of three letters in the lower area
    // give 1 + 1 + 2 * 3 = 8, the count asserted before the conversion.
    const auto first = page.Lines("first", {1000, 1000, 1000 + lineWidth, 1400}, 1, 1);
    const auto second = page.Lines("second", {1000, 1500, 1000 + lineWidth, 2000}, 1, 1);
    const auto frame = page.Frame(kBox, {first, second, page.Lines("lower", {1000, 3000, 1150, 4000}, 2, 3)});
    const NodeList earlier{first, second};
    const Ref<NupaLArea> merged = page.Named("merged", MergeAreas(rod, earlier, CollectLinesOfAreas(earlier)));
    ASSERT_TRUE(merged);
    frame->AddFrameGrowShape(merged);
    AppendChildNode(*page.physPage, merged->m_pZone);
    const size_t before = letters(*frame);
    ASSERT_EQ(before, 8u);

    ConvertFrame2SingleArea(rod, frame);
    EXPECT_EQ(letters(*frame), before) << lineWidth;
  }
}

// Width limits are pinned from both sides. With 300 above, 500 below merges and 499 does not; with
// 250 below, 200 above merges and 201 does not.
TEST_F(FrameConversion, MergesOnlyPlainLooseFragments) {
  EXPECT_FALSE(Merges(TwoAreas(300, 499)));
  EXPECT_FALSE(Merges(TwoAreas(201, 250)));
  EXPECT_TRUE(Merges(TwoAreas(200, 250)));

  // Starts from the pair of 300 and 500 that merges when left alone, so a refusal comes from the
  // one change made.
  const auto mergesAfter = [&](auto change) {
    const Ref<NupaLFramed> frame = TwoAreas(300, 500);
    change(*frame);
    return Merges(frame);
  };
  // Both rules are 10 units thick. Lying across the frame, a rule does not hinder the merge;
  // standing upright, it does.
  EXPECT_TRUE(mergesAfter([&](auto& frame) { frame.AddFrame(page.RuleLine("", {1000, 4500, 5000, 4510})); }));
  EXPECT_FALSE(mergesAfter([&](auto& frame) { frame.AddFrame(page.RuleLine("", {4500, 1000, 4510, 5000})); }));
  EXPECT_FALSE(mergesAfter([&](auto& frame) { frame.AddFrame(page.Frame({4000, 4000, 5000, 5000}, {})); }));
  EXPECT_FALSE(mergesAfter([&](auto& frame) { frame.m_frameTypeFlags = LFT_FormZone; }));
  EXPECT_FALSE(mergesAfter([&](auto& frame) { frame.m_txtDirection = L_TD_VERTICAL; }));
  EXPECT_FALSE(mergesAfter([&](auto& frame) { frame.m_frames.front()->SetBackgroundColor(kGrey); }));
}

// An area of two lines or more joins only when its colour is the one around it; where nothing around has a colour,
// white is a colour of its own too. A single line may have any colour.
TEST_F(FrameConversion, AColouredAreaOfSeveralLinesMergesOnlyOverItsOwnColour) {
  const struct {
    uint32_t around, own;
    int lines;
    bool merges;
  } cases[] = {{L_C_DefBackground, L_C_White, 2, false},
               {L_C_DefBackground, L_C_White, 1, true},
               {L_C_White, L_C_White, 2, true},
               {kGrey, L_C_White, 2, false},
               {kGrey, kGrey, 2, true},
               {L_C_DefBackground, L_C_DefBackground, 2, true}};
  for (const auto& c : cases) {
    ClearZones();
    // These widths, 300 and 500, are a pair that merges, which leaves colour and line count to
    // decide.
    const auto upper = page.Lines("upper", {1000, 1000, 1300, 2000}, c.lines);
    const auto frame = page.Frame(kBox, {page.Lines("lower", {1000, 3000, 1500, 4000}, 2), upper});
    frame->SetBackgroundColor(c.around);
    upper->SetBackgroundColor(c.own);
    EXPECT_EQ(Merges(frame), c.merges) << std::hex << c.around << " " << c.own << " " << c.lines;
  }
}

TEST_F(FrameConversion, ADetectedTableWithoutTextBecomesAPicture) {
  const auto empty = TableArea(), filled = TableArea();
  // Both tables get content, a picture in one and a line of text in the other, so the outcome
  // turns on text and not on mere emptiness.
  AppendChildNode(*empty->m_list.front(), page.Picture("", kBox));
  AppendChildNode(*filled->m_list.front(), page.Lines("", kBox, 1));
  double& coverage = settings.m_debug.rod.checkOptions.previousCoverage;
  // The box is 4000 by 4000, so coverage starts at 32,000,000. The table that becomes a picture
  // takes its 16,000,000 off; the one that stays a table takes nothing off.
  coverage = 2 * RectSurface(kBox);

  ConvertRodCreatedArea2TextOnImage(rod, MainFrame({empty, filled}));

  EXPECT_TRUE(filled->IsTable());
  EXPECT_TRUE(empty->IsPicture());
  // The table node between area and picture has to go, so that the area holds the picture
  // directly.
  ASSERT_EQ(page.OutlineOf(empty->m_list), "LPicture");
  EXPECT_EQ(FindFirstNode<NupaLPicture>(*empty)->m_image, page.image);
  EXPECT_EQ(empty->m_pZone->m_zoneType, L_ZONE_GRAPHIC);
  EXPECT_EQ(empty->m_pZone->m_pArea, empty);
  EXPECT_EQ(ZoneCount(), 3);
  EXPECT_EQ(coverage, RectSurface(kBox));
}

TEST_F(FrameConversion, PiecesOfAPictureAroundALabelBecomeTextOnOnePicture) {
  rod.m_detectLayoutTable = false;
  // Label and pictures together span kBox: the pieces cover 1000 to 5000 across, and the label
  // reaches down to 5000. The surviving picture's zone is checked against that union.
  const auto label = page.Lines("label", {1000, 4700, 2000, 5000}, 1);
  const auto first = page.Picture("first", {1000, 1000, 3000, 4600});
  const auto frame = page.Frame({page.Band({page.Column({label})}), first, page.RuleLine("", {3000, 4800, 5000, 4810}),
                                 page.Picture("second", {3000, 1000, 5000, 4600})});
  // Text on a picture no longer counts as a footer, so the sign on the area and its entry in
  // rod.m_footerNodes have to be cleared together.
  label->m_sign = SGN_HeaderORFooter;
  rod.m_footerNodes = {label};
  const auto main = MainFrame({frame, page.Lines("prose", {1000, 6000, 9000, 12000}, 30)});
  main->CalcStatistics(kLayoutStatistics);

  // The result is false although the inner frame is converted, so it cannot be read as a sign that
  // nothing changed.
  EXPECT_FALSE(TryConvertAllFrame2SingleArea(rod, main));

  EXPECT_EQ(page.Outline(), "Main(Frame(first label) prose)");
  EXPECT_EQ(frame->m_frameTypeFlags, LFT_HaveToBeFrame | LFT_TextOnImage);
  EXPECT_EQ(first->m_pZone->Box(), kBox);
  EXPECT_TRUE(first->HasMark(LAT_ImageUnderText));
  EXPECT_TRUE(label->HasMark(LAT_OnImage));
  EXPECT_EQ(label->m_backgroundColor, L_C_White);
  EXPECT_EQ(label->m_sign, 0u);
  EXPECT_TRUE(rod.m_footerNodes.empty());
  EXPECT_EQ(ZoneCount(), 3);
}

TEST_F(FrameConversion, AFormZoneAtAnyDepthKeepsItsFrames) {
  const auto form = page.Frame({page.Picture("picture", kBox)});
  form->m_frameTypeFlags = LFT_FormZone;
  EXPECT_FALSE(TryConvertAllFrame2SingleArea(rod, MainFrame({page.Frame({form})})));
  EXPECT_EQ(page.Outline(), "Main(Frame(Frame(picture)))");
}

TEST_F(FrameConversion, TheScoresDecideOnTextOnImage) {
  // The cases sit on either side of limits. Keep 99 converts and 100 does not; with an image on
  // the page and text 39, image 56 converts and 55 does not; without one and at image 120, text 45
  // converts and 46 does not.
  const struct {
    FrameScores scores;  // keep, text, flow, box, image
    bool pageHasImage;
    bool converts;
  } cases[] = {
      {{99, 24, 80, 40, 81}, false, true}, {{100, 24, 80, 40, 81}, false, false}, {{0, 24, 80, 39, 81}, false, false},
      {{0, 25, 80, 40, 81}, false, false}, {{0, 39, 80, 40, 56}, true, true},     {{0, 39, 80, 40, 55}, true, false},
      {{0, 45, 80, 40, 120}, false, true}, {{0, 46, 80, 40, 120}, false, false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(&test - cases);
    page.physPage->m_hasImage = test.pageHasImage;
    const auto frame = page.Frame(kBox, {page.Lines("label", {2000, 2000, 3000, 2300}, 1)});
    EXPECT_EQ(ConvertFrameByScores(rod, *frame, test.scores, 0.0), test.converts);
    // A conversion puts a picture in front of the label, which stays as the second node.
    EXPECT_EQ(IsPictureArea(frame->m_list.front()), test.converts);
    EXPECT_EQ(frame->m_list.size(), test.converts ? 2u : 1u);
  }
}

TEST_F(FrameConversion, ATrialTableIsKeptOrTakenApartWithoutLoss) {
  const auto cells = [&] {
    return page.Frame({page.Lines("a", {1000, 1000, 2000, 1300}, 1), page.Lines("b", {4000, 1000, 5000, 1300}, 1),
                       page.Lines("c", {1000, 2000, 2000, 2300}, 1), page.Lines("d", {4000, 2000, 5000, 2300}, 1)});
  };
  // Equal flow and box scores of 40 refuse the table; one point less of flow accepts it. A refusal
  // must leave the four areas in their order and both child lists equal.
  const auto refused = cells();
  EXPECT_FALSE(ConvertFrameByScores(rod, *refused, {.flowScore = 40, .boxScore = 40}, 0.0));
  EXPECT_EQ(page.Outline(*refused), "Frame(a b c d)");
  EXPECT_EQ(refused->m_frames, refused->m_list);

  const auto frame = cells();
  ASSERT_TRUE(ConvertFrameByScores(rod, *frame, {.flowScore = 39, .boxScore = 40}, 0.0));
  ConvertRodCreatedArea(frame);
  ASSERT_EQ(frame->m_frames.size(), 1u);
  EXPECT_TRUE(IsTableArea(frame->m_frames.front()));
  EXPECT_EQ(CollectNodesOfType(*frame, NodeType::TextLine).size(), 4u);
}

TEST_F(FrameConversion, AnAreaTakesThePlaceAndLooksOfItsFrame) {
  const auto area = page.Text("area", {2000, 2000, 3000, 3000});
  const auto frame = page.Frame(kBox, {area});
  frame->m_border.left = LayoutBuilder::kThinLine;
  const auto column = page.Column({frame, page.Text("below", {1000, 6000, 5000, 7000})});

  area->m_backgroundColor = kGrey;
  // The area's own colour inside a bordered frame prevents the replacement. The nodes must stay
  // untouched, as the second call runs on the same ones.
  ReplaceFrameByArea(frame);
  EXPECT_EQ(page.OutlineOf(column->m_areas), "Frame(area) below");

  area->m_backgroundColor = L_C_DefBackground;
  ReplaceFrameByArea(frame);
  EXPECT_EQ(page.OutlineOf(column->m_areas), "area below");
  EXPECT_EQ(area->Box(), kBox);
  EXPECT_EQ(area->m_border.left, LayoutBuilder::kThinLine);
}

TEST_F(FrameConversion, APlacedFrameJoinsTheOnlyColumnWhereThatHasAGap) {
  const auto withTextFrom = [&](int32_t top) {
    const auto frame = page.Frame({page.Text("area", kBox)});
    // The area spans 1000 to 5000, so a text from 5000 leaves a gap that fits exactly. One from
    // 4999 overlaps it by a unit, and the frame then stays beside the column.
    const auto band = page.Band(
        {page.Column({page.Text("a", {1000, 100, 5000, 1000}), page.Text("b", {1000, top, 5000, 7000})}), frame});
    page.Frame({band});
    ReplaceFrameByArea(frame);
    return page.Outline(*band);
  };
  EXPECT_EQ(withTextFrom(5000), "Band(Column(a area b))");
  EXPECT_EQ(withTextFrom(4999), "Band(Column(a b) Frame(area))");
}

TEST_F(FrameConversion, ThePageFrameStaysAndHandsItsBorderToTheGrid) {
  const auto area = TableArea();
  const auto main = MainFrame({area});
  main->m_border.top = main->m_border.right = LayoutBuilder::kThinLine;

  // The page's frame is kept and gets a band and a column around the area. Its border moves past
  // the area into the table's grid.
  ReplaceFrameByArea(main);

  EXPECT_EQ(page.Outline(), "Main(Band(Column(table)))");
  EXPECT_FALSE(main->HasDecoration());
  EXPECT_FALSE(area->HasDecoration());
  _LS_BORDER corner;
  // In a grid of two by two, column 1 of row 0 is the top right cell, where the two borders meet.
  FindFirstNode<NupaLTable>(*area)->m_grid.GetCellBorders(corner, 1, 0);
  EXPECT_EQ(corner, (_LS_BORDER{.top = LayoutBuilder::kThinLine, .right = LayoutBuilder::kThinLine}));
}

}  // namespace
