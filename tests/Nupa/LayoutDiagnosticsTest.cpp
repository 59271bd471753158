/*
 * Runs the layout checker, the XML and text dumps and the drawing routines on small trees and
 * compares what they report. One sound tree is the usual starting point: a test changes a few of
 * its fields or links directly, then matches the findings exactly or looks for fragments in the
 * written text. Dumps go to a temporary directory, and the drawing fixture has its window write
 * there too, so a drawing can be read back as a string. The table tests build their own tree from
 * a letter sketch.
 */
#include "Nupa/diag/NodeDraw.h"
#include "Nupa/diag/NodeDump.h"
#include "Nupa/form/NupaLFormGroup.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "Nupa/physical/NupaPZone.h"
#include "TableSketch.h"
#include "dorvu/Names.h"
#include "support/LayoutBuilder.h"
#include "support/TempDirectory.h"
#include "support/TextDump.h"

using testing::AllOf;
using testing::ContainsRegex;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

namespace {

// Frame(Band(Left(a b) Right(c))), with nothing wrong.
struct SoundPage : LayoutBuilder {
  // Boxes are left, top, right, bottom. a and b are stacked with 100 between them (400 to 500),
  // and c stands beside both, 100 to the right (500 to 600). The faults planted below count on
  // these gaps.
  Ref<NupaLArea> a = Text("a", {100, 100, 500, 400});
  Ref<NupaLArea> b = Text("b", {100, 500, 500, 900});
  Ref<NupaLArea> c = Text("c", {600, 100, 1000, 900});
  // Members are initialised in the order of declaration, so the areas have to stand before the
  // columns, the columns before the band and the band before the frame.
  Ref<NupaLColumn> left = Named("Left", Column({a, b}));
  Ref<NupaLColumn> right = Named("Right", Column({c}));
  Ref<NupaLMultiColumn> band = Band({left, right});
  Ref<NupaLFramed> frame = Frame({band});
};

// Damages a sound page in one way per row and expects exactly the listed findings in that order,
// so an additional finding fails the row just as a missing one does. The first row plants nothing
// and shows that the tree passes the strict setting. Distances matter: extending a by 101 takes
// its bottom from 400 to 501, one past the top of b at 500, which is why b is named as overlapped.
TEST(LayoutCheck, ReportsEachPlantedFault) {
  using Page = SoundPage;
  const struct {
    void (*plant)(Page&);
    std::vector<std::string> findings;
  } cases[] = {
      {[](Page&) {}, {}},
      {[](Page& page) { page.a->m_pZone->ExtendBottom(1); }, {"Area doesn't contains zone: a a.zone"}},
      {[](Page& page) { page.a->m_pZone->m_pArea = page.b; }, {"Incorrect attached zone: a a.zone"}},
      {[](Page& page) { UnlinkNode(page.a->m_pZone); }, {"Incorrect parent of the attached zone: a a.zone"}},
      {[](Page& page) { AppendChildNode(*page.a, page.Text("n", page.a->Box())); },
       {"Incorrect parent of the deleted attached zone: n n.zone"}},
      {[](Page& page) { page.a->m_pZone.reset(); }, {"There isn't attached zone: a"}},
      {[](Page& page) { page.a->m_Type = L_AREA_PICTURE; }, {"Unknown TextDirection: a"}},
      {[](Page& page) { page.a->m_Type = L_AREA_TABLE; }, {"Incorrect m_list in Table Area: a"}},
      {[](Page& page) { page.a->m_distfromtext.right = -1; }, {"Wrong Distance From Text: a"}},
      {[](Page& page) { page.b->m_txtDirection = L_TD_RIGHT_TO_LEFT; }, {"Bad Text Direction: b"}},
      {[](Page& page) { page.a->ExtendBottom(101); }, {"Overlapped Frame and Area: a b", "Overlapped flowing Text: b"}},
      {[](Page& page) { page.left->m_areas.pop_back(); },
       {"Inconsistent data structure: Left", "Not found in m_areas: b"}},
      {[](Page& page) { page.band->m_list.reverse(); }, {"Wrong Column Order: Left"}},
      {[](Page& page) { page.right->ExtendRight(100); },
       {"Irregular Columns: Right", "Too small MultiColumn: Right", "Dosn't contains - LColumn: Band Right"}},
      {[](Page& page) {
         // The area spans x 510 to 590, inside the gap between the columns (500 to 600), so it
         // overlaps neither of them and its kind is the one thing left to report.
         page.band->AddFrame(page.Text("n", {510, 100, 590, 900}));
       },
       {"Bad object in MultiColumn: n"}},
      {[](Page& page) { page.frame->m_multiColumns.push_back(page.band); },
       {"Overlapped MultiColumns: Band", "Inconzistent data structure: Frame", "Duplicate in m_multiColumns: Frame"}},
      {[](Page& page) { page.frame->m_extraFrame = true; }, {"Extra Frame contains node: Frame"}},
      {[](Page& page) {
         // An empty frame has no content to take a box from, so its box is given outright, again
         // in the gap between the columns.
         page.frame->AddFrame(page.Named("n", page.Frame({510, 100, 590, 900}, {})));
       },
       {"Needless LFrame: n"}},
  };
  // With the extra checks on and the skip off, one fault may surface under several findings;
  // widening the right column from 1000 to 1100, past the edge of the band, gives three.
  NodeCheckSetting strict = LayoutBuilder::WithSideLists();
  strict.columnGeometryCheck = strict.flowOrderCheck = true;
  strict.skipChildKindChecks = false;
  for (const auto& test : cases) {
    // The page is built inside the loop because plant damages it; a shared page would carry the
    // faults of one row into the next.
    SoundPage page;
    test.plant(page);
    EXPECT_EQ(page.Findings(*page.frame, strict), test.findings);
  }
}

TEST(LayoutCheck, VerticalTextFlowsFromRightToLeft) {
  LayoutBuilder page;
  // Vertical lines are read from the right, so the area at x 600 to 900 comes first in the list
  // and the one at 100 to 500 second.
  const NodeList areas{page.Text("right", {600, 100, 900, 900}), page.Text("left", {100, 100, 500, 900})};
  for (const auto& area : NodesOf<NupaLArea>(areas)) area->m_txtDirection = L_TD_VERTICAL;
  const auto column = page.Column(areas);
  NodeCheckSetting setting;
  setting.flowOrderCheck = true;
  EXPECT_THAT(page.Findings(*column, setting), IsEmpty());
  // Reversing the list leaves the boxes alone, so the right area now comes second although it lies
  // ahead in reading direction, and it is the one named.
  column->m_list.reverse();
  EXPECT_THAT(page.Findings(*column, setting), ElementsAre("Overlapped flowing Text: right"));
}

TEST(LayoutDump, WritesMarksAlwaysAndAddressesOnRequest) {
  const TempDirectory directory;
  SoundPage page;
  // The line lies in the middle of the column gap. Its start is expected on its axis: x = (540 +
  // 560) / 2 = 550 at the top, 100.
  const auto line = page.RuleLine("line", {540, 100, 560, 900});
  page.band->AddFrame(line);
  // The same line is both a child of the band and one of its separators; the second role is what
  // the separator list in the dump shows.
  page.band->AddColumnSeparator(line);
  page.frame->m_frameTypeFlags = LFT_PageFrame | LFT_LineNumbered;
  page.a->m_pZone->m_rodNumber = 4;

  NodeDumpSetting setting;
  DumpNodeTreeXml(*page.frame, directory.WidePath("with.xml"), setting);
  // Without addresses the file may hold neither a brace nor an attribute ending in Ptr, while the
  // flags, the number and the line coordinates stay.
  setting.pointers = false;
  DumpNodeTreeXml(*page.frame, directory.WidePath("without.xml"), setting);

  EXPECT_THAT(directory.Read("with.xml"), AllOf(HasSubstr("<ColumSeparators>{"), HasSubstr("PZonePtr=")));
  // Flags appear as a number and by name, and a name is written for a set flag; LFT_Framed is not
  // set and must be absent.
  EXPECT_THAT(directory.Read("without.xml"),
              AllOf(HasSubstr(R"(<RodData Type="1800" LFT_PageFrame="true" LFT_LineNumbered="true")"),
                    HasSubstr(R"(RODNumber="4")"), HasSubstr("lineType="), HasSubstr(R"-(start="(550,100)")-"),
                    Not(HasSubstr("LFT_Framed")), Not(HasSubstr("{")), Not(HasSubstr("Ptr="))));
}

// A frame hands its direction to the writer only after its borders and its shape, when no start tag is open to take
// it; the band inside it names the direction in its own start tag.
TEST(LayoutDump, AFrameHandsItsDirectionOverAfterItsBordersAndShape) {
  const TempDirectory directory;
  SoundPage page;
  page.frame->m_txtDirection = page.band->m_txtDirection = L_TD_VERTICAL;
  page.frame->m_border.top = {L_LINE_SINGLE, 20};
  page.frame->m_origShape = NupaShape(tagRECT{100, 100, 1000, 900});

  DumpNodeTreeXml(*page.frame, directory.WidePath("frame.xml"), NodeDumpSetting{});

  const std::string dump = directory.Read("frame.xml");
  const std::string direction = std::string(R"(textDirection=")") + L_GetTextDirectionName(L_TD_VERTICAL) + '"';
  // The frame is the root, so the first element found is its own. If the start tag were missing,
  // the search from npos would give npos as well, so the one assertion covers both ends before
  // substr uses them.
  const size_t frameData = dump.find("<DorvuData");
  const size_t frameDataEnd = dump.find("</DorvuData>", frameData);
  ASSERT_NE(frameDataEnd, std::string::npos);
  const std::string frameInStore = dump.substr(frameData, frameDataEnd - frameData);
  EXPECT_THAT(frameInStore, AllOf(HasSubstr("<topBorder"), HasSubstr(R"(<shape l="100")"), Not(HasSubstr(direction))));
  // The rest of the file begins after the frame's element, so a match here comes from a node
  // inside the frame.
  EXPECT_THAT(dump.substr(frameDataEnd), HasSubstr("<DorvuData " + direction));
}

class LayoutDraw : public testing::Test {
 protected:
  void SetUp() override {
    // The directory is a setting of the class, not of one window. It is changed just for the
    // creation, so that the file lands in the temporary directory, and then put back.
    MANWIN::set_directory(directory.WidePath());
    window = MANWIN::create_window("layout", 0, 0, 100, 100, 0, 0, 1000, 1000);
    MANWIN::set_directory(".");
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the window
    // without a null check.
    ASSERT_TRUE(window);
  }

  // Reads the file anew at each call, so a test can look at the drawing between two steps.
  std::string Drawing() const { return directory.Read(window->path()); }

  const TempDirectory directory;
  SoundPage page;
  MANWIN* window = nullptr;
};

TEST_F(LayoutDraw, LabelsWidthsGapsAndCounts) {
  page.a->m_sign |= SGN_HeaderORFooter;
  DrawNodeTreeDefault(*page.frame, window, "");
  // The frame has one band and the band two columns. The gap is 600 - 500 = 100, and both columns
  // are 400 wide (100 to 500 and 600 to 1000).
  EXPECT_THAT(Drawing(), AllOf(HasSubstr("MCol=1 F=0"), HasSubstr("Col=2 F=0"), HasSubstr("gw = 100"),
                               HasSubstr("w = 400"), HasSubstr("Hdr/Footer")));
}

TEST(LayoutDump, AnAreaPrintsItsTypeAndColour) {
  const TempDirectory directory;
  SoundPage page;
  page.a->m_backgroundColor = 0xff;

  // The two writers format the same colour differently: the tree file prints 0xff in hexadecimal
  // on a line of its own, the object dump prints 255 in decimal within a single line.
  page.a->DumpTreeToFile(directory.Path("area.txt").string());
  TextDump dump;
  page.a->DumpObj(&dump);

  const std::string type = L_GetAreaTypeName(L_AREA_TEXT);
  EXPECT_THAT(directory.Read("area.txt"), HasSubstr(" NupaLArea\n  Type: " + type + "\n  Background color: 0x00ff\n"));
  EXPECT_THAT(dump.text, AllOf(StartsWith("NupaLArea{"), EndsWith("Type=" + type + " Background color=255 }")));
}

TEST(LayoutDump, CellsAndFormElementsPrintTheirOwnFields) {
  const TempDirectory directory;
  const ScopedNodeOwner owner;
  // The same letter in neighbouring columns makes one cell, so "aa" is a single cell over columns
  // 0 and 1 in row 0, as the printed range says.
  const auto table = SketchTable({"aa"}, {50, 60}, {10});
  const auto group = CreateChildNode<NupaLFormGroup>(*CellAt(*table, 0, 0));
  group->m_formType = L_FORM_MULTILINE;
  CreateChildNode(*group, NodeType::CheckBox);

  DumpTreeToFile(*table, directory.Path("table.txt").string());

  EXPECT_THAT(directory.Read("table.txt"), AllOf(HasSubstr(" Cell range: row=(0, 0) col=(0,1)\n"),
                                                 HasSubstr("  Group type: MULTILINE\n"), HasSubstr(" nextTab: 0x")));
}

TEST_F(LayoutDraw, AnAreaShowsTheDistancesOfItsLinesInTheWindowOfItsOrientation) {
  // The distance shown between the two lines is the difference of their base lines, 327 - 190 =
  // 137, and not the value 140 set on the area, which is printed separately.
  page.AddLine(*page.a, {100, 100, 500, 200})->m_BaseLine = 190;
  page.AddLine(*page.a, {100, 230, 500, 330})->m_BaseLine = 327;
  page.a->m_LSP = 140;
  page.a->m_orientation = L_ROT_LEFT;
  NupaWinMan upright;
  NupaWinMan rotated;
  // Only the rotated set gets a window. Text that turns up in the drawing therefore proves that
  // the orientation of the area chose this set and not the upright one.
  rotated.SetWindow(NodeType::Area, window);

  page.a->DrawShapes(upright, &rotated, 2, 3);

  EXPECT_THAT(Drawing(), AllOf(HasSubstr("LArea : 2, 3  ["), ContainsRegex("LSP = [^ ]*140"), HasSubstr(">137<")));
}

TEST_F(LayoutDraw, ATableShowsItsInnerLinesOrAllOfThem) {
  // The sizes add up from the corner (100, 200): the vertical edges are at x 100, 150 and 210, the
  // horizontal ones at y 200, 210 and 230.
  const auto table = SketchTable({"ab", "cd"}, {50, 60}, {10, 20});
  const auto innerRow = HasSubstr(R"(x1="100" y1="210" x2="210" y2="210")");
  const auto innerColumn = HasSubstr(R"(x1="150" y1="200" x2="150" y2="230")");
  const auto bottom = HasSubstr(R"(x1="100" y1="230" x2="210" y2="230")");

  table->DrawGridLines(*window);
  // Both calls draw into the same window, so the absence of the bottom edge has to be checked
  // before the full grid is drawn.
  EXPECT_THAT(Drawing(), AllOf(innerRow, innerColumn, Not(bottom)));

  NupaWinMan windows;
  windows.SetWindow(NodeType::Table, window);
  table->DrawWithGrid(windows, 0, 0);
  EXPECT_THAT(Drawing(), AllOf(bottom, HasSubstr("LTable : 0, 0")));
}

}  // namespace
