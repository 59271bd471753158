/*
 * Checks the steps that prepare a page for layout detection and finish it: making the main frame,
 * treating sections, forms and line numbers, reducing areas, fitting zones and computing margins.
 * Most cases call one step on a hand-built page and read the outcome from its outline, where a
 * node made by the step appears under its type name. The last cases run the whole detection and
 * stop it early, by progress callback, by a crowd of areas or by an exception, to see that the
 * page is handed back unturned.
 */
#include "DetectorFixture.h"
#include "Nupa/table/NupaLCell.h"
#include "Nupa/table/NupaLTable.h"
#include "ReadOrder/detector/CalcMargin.h"
#include "ReadOrder/detector/CreateMainPage.h"
#include "ReadOrder/detector/ExtendZonesToAreas.h"
#include "ReadOrder/detector/PageFrame.h"
#include "ReadOrder/detector/PreProcessFormFrames.h"
#include "ReadOrder/detector/PreProcessParagraphZones.h"
#include "ReadOrder/detector/ReduceAreaNumber.h"

namespace {

using testing::ElementsAre;

class DetectorSteps : public DetectorFixture {
 protected:
  // Section and order are stored on the zone, not on the area. The tests use section 0 for text
  // that belongs to no section.
  Ref<NupaLArea> InSection(const std::string& name, int32_t section, int32_t order, const tagRECT& box) {
    const Ref<NupaLArea> area = page.Lines(name, box, 1);
    area->m_pZone->m_sectionNumber = section;
    area->m_pZone->m_rodNumber = order;
    return area;
  }

  // A form with a table whose only cell holds a check box for each of the boxes, and an empty group.
  Ref<NupaLFramed> Form(std::initializer_list<tagRECT> fields) {
    constexpr tagRECT kBox{1000, 1000, 5000, 2000};
    const Ref<NupaLArea> area = page.Area("table", kBox, L_ZONE_TABLE);
    const Ref<NupaLTable> table = CreateChildNode<NupaLTable>(*area);
    // A placeholder that covers the whole table makes the table build exactly one cell. The cell
    // has to be read from its parent before the placeholder is unlinked, after which the cell is
    // empty and takes the real fields.
    const NupaNodePtr first = CreateNupaNode(NodeType::CheckBox);
    table->m_shape = first->m_shape = NupaShape(kBox);
    table->BuildFromNodes({first}, {});
    const NupaNodePtr cell = first->m_Parent;
    UnlinkNode(first);
    // An empty group beside the fields, there to show that the step clears it away.
    CreateChildNode(*cell, NodeType::FormGroup);
    for (const tagRECT& field : fields) CreateChildNode(*cell, NodeType::CheckBox)->m_shape = NupaShape(field);
    const Ref<NupaLFramed> form = page.Frame({area});
    form->m_frameTypeFlags = LFT_FormZone;
    return form;
  }

  // Too many for anything but the first steps.
  void AddCrowd(_LE_TEXTDIRECTION direction) {
    // Joining is off, so the areas stay separate. The loop includes its upper end: tops from 100
    // to 15100 in steps of 100 make 151 areas, each 50 tall with 50 free below.
    settings.m_rod.joinArea = false;
    for (int32_t top = 100; top <= 15100; top += 100) {
      const Ref<NupaLArea> area = page.Lines("area", {1000, top, 2000, top + 50}, 1);
      area->m_txtDirection = direction;
      page.Add({area});
    }
  }
};

// Everything moves into the new frame except the empty column, which stays on the page. The sums
// count outer objects only: 10 by 10 for the frame, 100 by 50 for the text, 20 by 20 for the
// picture and 30 by 30 for the table. The text inside the frame and the rule line add to none of
// them.
TEST_F(DetectorSteps, NewMainFrameTakesInThePageAndSumsItUp) {
  page.Add({page.Frame({page.Text("boxed", {100, 100, 110, 110})}), page.Text("text", {200, 200, 300, 250}),
            page.Picture("picture", {400, 400, 420, 420}), page.Area("table", {500, 500, 530, 530}, L_ZONE_TABLE),
            page.RuleLine("rule", {100, 600, 900, 610}), page.Column({})});
  Ref<NupaLFramed> main;
  CreateMainPage(rod, main);
  EXPECT_EQ(page.Outline(), "Column() Frame(Frame(boxed) text picture table rule)");
  EXPECT_EQ(main->m_frameTypeFlags, LFT_MainFrame | LFT_PageFrame);
  EXPECT_EQ(main->m_extShape, NupaShape(tagRECT{0, 0, 12240, 15840}));
  EXPECT_THAT((std::array{rod.m_frameAreaSum, rod.m_textAreaSum, rod.m_pictureAreaSum, rod.m_tableAreaSum}),
              ElementsAre(100, 5000, 400, 900));
}

// A font is no layout, so the first call returns a frame that hangs nowhere. With a single frame
// on the page that frame itself is used, and it gets the main flag without the page flag.
TEST_F(DetectorSteps, SingleFrameIsTheMainFrameAndAPageWithoutLayoutGetsALooseOne) {
  Ref<NupaLFramed> main;
  CreateChildNode(*page.logPage, NodeType::Font);
  CreateMainPage(rod, main);
  ASSERT_TRUE(main);
  EXPECT_FALSE(main->m_Parent);

  const auto only = MainFrame({page.Text("text", {100, 100, 200, 200})});
  CreateMainPage(rod, main);
  EXPECT_EQ(main, only);
  EXPECT_EQ(main->m_frameTypeFlags, LFT_MainFrame);
}

// The areas are listed out of order and sorted by their number. The gap from "a" to "b" is 499 and
// they merge; from "b" to "c" it is 500 and they do not. Distance alone does not decide, as "c"
// and "d" stay apart at 100.
TEST_F(DetectorSteps, SectionBecomesAColumnInWhichCloseAreasJoin) {
  const auto main =
      MainFrame({InSection("d", 1, 4, {1000, 4100, 3000, 4500}), InSection("free", 0, 0, {5000, 900, 6000, 2000}),
                 InSection("a", 1, 1, {1000, 1000, 3000, 1500}), InSection("b", 1, 2, {1000, 1999, 3000, 3000}),
                 InSection("c", 1, 3, {1000, 3500, 3000, 4000})});
  PreProcessParagraphZones(rod, *main);
  ASSERT_EQ(page.Outline(), "Main(free Column(LArea c d))");
  EXPECT_TRUE(rod.m_hasParagraphZones);
  EXPECT_TRUE(FindFirstNode<NupaLColumn>(*main)->HasMark(LCT_ParagraphZones));
  // The merged area has a new zone, the last on the physical page, that covers both parts and the
  // gap between them.
  EXPECT_EQ(page.physPage->m_list.back()->Box(), (tagRECT{1000, 1000, 3000, 3000}));
}

// In section 1 the second area starts exactly at the right edge of the first and gets a column of
// its own. In section 2 it overlaps by one unit, so it is released from the section. In section 3
// the step back up comes at the second of three areas, and the whole section stays without a
// column.
TEST_F(DetectorSteps, OnlyTheLastAreaOfASectionMayStartAnewAndOnlyToTheRight) {
  const auto overlapping = InSection("d", 2, 2, {2999, 3000, 5000, 3400});
  const auto main = MainFrame(
      {InSection("a", 1, 1, {1000, 1000, 3000, 2000}), InSection("b", 1, 2, {3000, 1000, 5000, 2000}),
       InSection("c", 2, 1, {1000, 3000, 3000, 4000}), overlapping, InSection("e", 3, 2, {1000, 5000, 3000, 5500}),
       InSection("f", 3, 1, {1000, 6000, 3000, 6500}), InSection("g", 3, 3, {1000, 7000, 3000, 7500})});
  PreProcessParagraphZones(rod, *main);
  EXPECT_EQ(page.Outline(), "Main(d e f g Column(a) Column(b) Column(c))");
  // A released area loses its section number too, so later steps see it as free text.
  EXPECT_EQ(overlapping->m_pZone->m_sectionNumber, 0);
}

// The stack alone stays as it is. A title across the top and a tall text beside it then bound the
// stack, and only its two members go into the frame, which is placed at the end.
TEST_F(DetectorSteps, StackIsFramedOnlyWhenSomethingEndsIt) {
  const auto main = MainFrame({page.Text("a", {1000, 2000, 3000, 3000}), page.Text("b", {1000, 3100, 3000, 4000})});
  FrameBlockedStacks(*main);
  EXPECT_EQ(page.Outline(), "Main(a b)");

  main->AddFrames({page.Text("title", {1000, 1000, 6000, 1500}), page.Text("tall", {4000, 2000, 6000, 5000})});
  FrameBlockedStacks(*main);
  EXPECT_EQ(page.Outline(), "Main(title tall Frame(a b))");
}

// Two stacked text areas, each a band of its own once sliced, and a ladder of rule lines below them.
class AreaReduction : public DetectorFixture {
 protected:
  // The areas are 300 apart and hold two lines each. The rule lines start at 4000, every 100, so
  // their number can be varied without touching the text.
  Ref<NupaLFramed> Reduce(int ruleLines) {
    NodeList children{page.Lines("upper", {1000, 1000, 9000, 2000}, 2),
                      page.Lines("lower", {1000, 2300, 9000, 3300}, 2)};
    for (int index = 0; index < ruleLines; ++index) {
      const int32_t top = 4000 + 100 * index;
      children.push_back(page.RuleLine("rule", {1000, top, 9000, top + 10}));
    }
    const auto main = MainFrame(children);
    ReduceAreaNumber(rod, main);
    return main;
  }
};

// The bands are only a means of joining and must be gone afterwards. Counting the four text lines
// both in the joined area and on the whole page shows that none was lost or left behind elsewhere.
TEST_F(AreaReduction, LoneBandsJoinAndNoBandIsLeft) {
  const auto main = Reduce(80);
  EXPECT_TRUE(main->m_multiColumns.empty());
  EXPECT_EQ(CollectNodesOfType(*main, NodeType::RuleLine).size(), 80u);
  const NodeList areas = CollectNodesOfType(*main, NodeType::Area);
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_EQ(CollectNodesOfType(*areas.front(), NodeType::TextLine).size(), 4u);
  EXPECT_EQ(CollectNodesOfType(*page.logPage, NodeType::TextLine).size(), 4u);
  EXPECT_EQ(areas.front()->Box(), (tagRECT{1000, 1000, 9000, 3300}));
}

// One line above the limit of 80 removes the whole ladder and not just the surplus, while the text
// is joined as before.
TEST_F(AreaReduction, MoreThanEightyRuleLinesAllLeave) {
  const auto main = Reduce(81);
  EXPECT_EQ(CollectNodesOfType(*page.logPage, NodeType::RuleLine).size(), 0u);
  EXPECT_EQ(CollectNodesOfType(*main, NodeType::Area).size(), 1u);
}

// The fields are separated by free space from 2000 to 3000, so the cell can be divided between
// them. Both new cells must belong to the same table, and the empty group goes.
TEST_F(DetectorSteps, FormFieldsSideBySideGetCellsOfTheirOwn) {
  const auto form = Form({{1100, 1100, 2000, 1900}, {3000, 1100, 4900, 1900}});
  PreProcessFormFrames(*MainFrame({form}));
  const Ref<NupaLTable> table = FindFirstNode<NupaLTable>(*form);
  const NodeList fields = CollectNodesOfType(*form, NodeType::CheckBox);
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_NE(fields.front()->m_Parent, fields.back()->m_Parent);
  for (const NupaNodePtr& field : fields) EXPECT_EQ(field->m_Parent->m_Parent, table);
  EXPECT_FALSE(FindFirstNodeOfType(*form, NodeType::FormGroup));
}

TEST_F(DetectorSteps, OverlappingFormFieldsLeaveTheTable) {
  const auto form = Form({{1100, 1100, 3000, 1900}, {2000, 1200, 4900, 1800}});
  // The step is given the form itself here, and the frame around it in the test before; both work.
  PreProcessFormFrames(*form);
  // The fields overlap from 2000 to 3000 and no cell border fits between them. Each moves into an
  // area of its own behind the table, shaped like the field and marked as lying outside a cell,
  // and the old cell is left empty.
  ASSERT_EQ(page.Outline(*form), "Frame(table LArea LArea)");
  EXPECT_EQ(form->m_list.back()->Box(), FindChildOfType(*form->m_list.back(), NodeType::CheckBox)->Box());
  EXPECT_EQ(form->m_list.back().As<NupaLArea>()->m_areaType, LAT_FormContent | LAT_OutOfCell);
  EXPECT_TRUE(FindFirstNode<NupaLCell>(*form)->m_list.empty());
}

// The numbers first reach one unit into the text, 1001 against 1000, and no frame is made. Once
// they merely touch, the body is framed, and the rule line at its top leaves the outline for as
// long as the frame exists.
TEST_F(DetectorSteps, LineNumberedBodyIsFramedAndSetFreeAgain) {
  const auto numbers = page.Text("numbers", {500, 1000, 1001, 9000});
  numbers->m_areaType = LAT_LineNumbers;
  const auto text = page.Text("text", {1000, 1200, 9000, 9000});
  const auto main = MainFrame({page.RuleLine("rule", {1000, 1000, 9000, 1020}), numbers, text});
  CreatePageFrame(*main);
  EXPECT_EQ(page.Outline(), "Main(rule numbers text)");

  numbers->m_shape.ExtendRight(-1);
  CreatePageFrame(*main);
  AnalysePageLayout(*main);
  ASSERT_EQ(page.Outline(), "Main(numbers Frame(text))");

  const auto body = text->m_Parent.As<NupaLFramed>();
  // The text is taken out of the body before it goes into a column, so that it never stands in two
  // lists. With a band inside, the next call dissolves the frame, moves the band up to the main
  // frame and puts back a rule line under its type name.
  body->RemoveFrame(text);
  body->AddMultiColumn(page.Band({page.Column({text})}));
  AnalysePageLayout(*main);
  EXPECT_EQ(page.Outline(), "Main(LRuleLine numbers Band(Column(text)))");
}

// The lower part of the zone is 300 short on either side. The rule line stands in the left strip,
// so that side stays at 1300 and does not even move up to the line, while the right side goes all
// the way to 3000.
TEST_F(DetectorSteps, ZoneStepsWidenTowardsTheAreaInFullOrNotAtAll) {
  const auto area = page.Text("text", {1000, 1000, 3000, 3000});
  Reshape(*area->m_pZone, {{1000, 1000, 3000, 2000}, {1300, 2000, 2700, 3000}});
  rod.m_ignoreZones = {page.RuleLine("rule", {1090, 2100, 1100, 2900})};
  ExtendZonesToAreas(rod);
  EXPECT_THAT(area->m_pZone->m_shape.rects,
              ElementsAre(tagRECT{1000, 1000, 3000, 2000}, tagRECT{1300, 2000, 3000, 3000}));

  rod.m_ignoreZones.clear();
  // With the obstacle gone the left side could be widened, but a zone drawn by the user keeps its
  // two rectangles. Only as a detected zone does it take the shape of the area.
  area->m_pZone->m_Origin = L_ZO_USER;
  ExtendZonesToAreas(rod);
  EXPECT_EQ(area->m_pZone->m_shape.rects.size(), 2u);
  area->m_pZone->m_Origin = L_ZO_AUTODETECT;
  ExtendZonesToAreas(rod);
  EXPECT_EQ(area->m_pZone->m_shape, area->m_shape);
}

// A band without columns gives no measure, so left and right stay at 1440. The column from 1000 to
// 12300 then yields 1000 and 12240 - 12300 = -60, a negative margin for text beyond the page. With
// header and footer the limits lie 200 inside them: 700 + 200 = 900 and 15840 - 15000 + 200 =
// 1040.
TEST_F(DetectorSteps, MarginsFollowTheColumnsAndTheHeaders) {
  const auto margins = [&](const NupaLFramed& main) {
    CalcMargin(rod, main);
    const _LS_MARGIN& margin = page.logPage->m_Margin;
    return std::array{margin.left, margin.top, margin.right, margin.bottom};
  };
  const auto main = MainFrame({page.Band({page.Text("loose", {100, 100, 200, 200})})});
  EXPECT_THAT(margins(*main), ElementsAre(1440, 0, 1440, 0));
  main->AddMultiColumn(page.Band({page.Column({page.Text("text", {1000, 2000, 12300, 12000})})}));
  EXPECT_THAT(margins(*main), ElementsAre(1000, 1440, -60, 0));
  rod.m_headerNodes = {page.Text("header", {1000, 500, 2000, 700})};
  rod.m_footerNodes = {page.Text("footer", {1000, 15000, 2000, 15200})};
  EXPECT_THAT(margins(*main), ElementsAre(1000, 900, -60, 1040));
}

TEST_F(DetectorSteps, StopAtTheFirstProgressStepLeavesThePageAlone) {
  page.Add({page.Text("text", {100, 100, 200, 200})});
  // A result other than zero stops the detection, so only what is set before the first progress
  // report can be seen.
  settings.m_progress.callback = [](int, void*) { return 1; };
  settings.m_rod.keepZoneOrderActPage_Hidden = true;
  const struct {
    uint32_t descriptor;
    bool tables, textOnImage;
  } cases[] = {{0, true, true}, {0x10101, true, true}, {0x400, true, false}, {0x40000, false, true}};
  // One detector serves all cases, so both options have to be set anew from the descriptor in each
  // run; a value left from the case before would fail the next.
  for (const auto& c : cases) {
    page.header->m_pageDescriptor = c.descriptor;
    rod.DetectLayout(65, 95);
    EXPECT_EQ(rod.m_detectLayoutTable, c.tables) << c.descriptor;
    EXPECT_EQ(rod.m_textOnImage, c.textOnImage) << c.descriptor;
  }
  EXPECT_EQ(page.Outline(), "text");
  EXPECT_FALSE(settings.m_rod.joinArea);
}

// Vertical text is handled by turning the page to the left. The direction used stays readable in
// the detector, but boxes, orientation, header direction and page width must be back at their
// first values, and all 151 areas still share one parent.
TEST_F(DetectorSteps, CrowdedVerticalPageIsLeftFlatAndTurnedBack) {
  AddCrowd(L_TD_VERTICAL);
  const NupaNodePtr first = page.logPage->m_list.front();
  rod.DetectLayout(65, 95);
  EXPECT_EQ(rod.m_detectDirection, L_ROT_LEFT);
  EXPECT_EQ(page.header->m_txtDirection, L_TD_VERTICAL);
  EXPECT_EQ(first->m_Parent->m_list.size(), 151u);
  EXPECT_EQ(first->Box(), (tagRECT{1000, 100, 2000, 150}));
  EXPECT_EQ(first->m_orientation, L_ROT_NONE);
  EXPECT_EQ(page.logPage->m_PageSize.width, 12240);
}

TEST_F(DetectorSteps, FailureOnAMirroredPageTurnsItBack) {
  // Throws once, at the first question for its direction while it is mirrored. It disarms itself
  // before throwing, because turning the page back may ask again and must not fail. The flag is
  // mutable since the method is const.
  struct FailingArea : NupaLArea {
    _LE_TEXTDIRECTION GetTextDirection() const override {
      if (m_orientation == L_ROT_MIRRORED && armed) {
        armed = false;
        throw RECERR::NotSupported;
      }
      return m_txtDirection;
    }
    mutable bool armed = true;
  };
  const Ref<NupaLArea> area = MakeNode<FailingArea>();
  area->SetAttachedZone(page.Text("text", {1000, 100, 2000, 150})->m_pZone);
  page.Add({area});
  page.header->m_txtDirection = L_TD_RIGHT_TO_LEFT;

  EXPECT_THROW(rod.DetectLayout(65, 95), RECERR);
  // Shows that the failure came after the page was mirrored, so the unchanged box below proves
  // that it was turned back.
  EXPECT_EQ(rod.m_detectDirection, L_ROT_MIRRORED);
  EXPECT_EQ(area->Box(), (tagRECT{1000, 100, 2000, 150}));
}

}  // namespace
