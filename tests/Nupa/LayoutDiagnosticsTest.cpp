#include "Nupa/diag/NodeDraw.h"
#include "Nupa/diag/NodeDump.h"
#include "Nupa/physical/NupaPZone.h"
#include "support/LayoutBuilder.h"
#include "support/TempDirectory.h"

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

namespace {

// Frame(Band(Left(a b) Right(c))), with nothing wrong.
struct SoundPage : LayoutBuilder {
  Ref<NupaLArea> a = Text("a", {100, 100, 500, 400});
  Ref<NupaLArea> b = Text("b", {100, 500, 500, 900});
  Ref<NupaLArea> c = Text("c", {600, 100, 1000, 900});
  Ref<NupaLColumn> left = Named("Left", Column({a, b}));
  Ref<NupaLColumn> right = Named("Right", Column({c}));
  Ref<NupaLMultiColumn> band = Band({left, right});
  Ref<NupaLFramed> frame = Frame({band});
};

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
         page.band->AddFrame(page.Text("n", {510, 100, 590, 900}));
       },
       {"Bad object in MultiColumn: n"}},
      {[](Page& page) { page.frame->m_multiColumns.push_back(page.band); },
       {"Overlapped MultiColumns: Band", "Inconzistent data structure: Frame", "Duplicate in m_multiColumns: Frame"}},
      {[](Page& page) { page.frame->m_extraFrame = true; }, {"Extra Frame contains node: Frame"}},
      {[](Page& page) {
         page.frame->AddFrame(page.Named("n", page.Frame({510, 100, 590, 900}, {})));
       },
       {"Needless LFrame: n"}},
  };
  NodeCheckSetting strict = LayoutBuilder::WithSideLists();
  strict.columnGeometryCheck = strict.flowOrderCheck = true;
  strict.skipChildKindChecks = false;
  for (const auto& test : cases) {
    SoundPage page;
    test.plant(page);
    EXPECT_EQ(page.Findings(*page.frame, strict), test.findings);
  }
}

TEST(LayoutCheck, VerticalTextFlowsFromRightToLeft) {
  LayoutBuilder page;
  const NodeList areas{page.Text("right", {600, 100, 900, 900}), page.Text("left", {100, 100, 500, 900})};
  for (const auto& area : NodesOf<NupaLArea>(areas)) area->m_txtDirection = L_TD_VERTICAL;
  const auto column = page.Column(areas);
  NodeCheckSetting setting;
  setting.flowOrderCheck = true;
  EXPECT_THAT(page.Findings(*column, setting), IsEmpty());
  column->m_list.reverse();
  EXPECT_THAT(page.Findings(*column, setting), ElementsAre("Overlapped flowing Text: right"));
}

TEST(LayoutDump, WritesMarksAlwaysAndAddressesOnRequest) {
  const TempDirectory directory;
  SoundPage page;
  const auto line = page.RuleLine("line", {540, 100, 560, 900});
  page.band->AddFrame(line);
  page.band->AddColumnSeparator(line);
  page.frame->m_frameTypeFlags = LFT_PageFrame;
  page.a->m_pZone->m_rodNumber = 4;

  NodeDumpSetting setting;
  DumpNodeTreeXml(*page.frame, directory.WidePath("with.xml"), setting);
  setting.pointers = false;
  DumpNodeTreeXml(*page.frame, directory.WidePath("without.xml"), setting);

  EXPECT_THAT(directory.Read("with.xml"), AllOf(HasSubstr("<ColumSeparators>{"), HasSubstr("PZonePtr=")));
  EXPECT_THAT(directory.Read("without.xml"),
              AllOf(HasSubstr(R"(LFT_PageFrame="true")"), HasSubstr(R"(RODNumber="4")"), HasSubstr("lineType="),
                    HasSubstr(R"-(start="(550,100)")-"), Not(HasSubstr("LFT_Framed")), Not(HasSubstr("{")),
                    Not(HasSubstr("Ptr="))));
}

TEST(LayoutDraw, LabelsWidthsGapsAndCounts) {
  const TempDirectory directory;
  SoundPage page;
  page.a->m_sign |= SGN_HeaderORFooter;
  MANWIN::set_directory(directory.WidePath());
  MANWIN* window = MANWIN::create_window("layout", 0, 0, 100, 100, 0, 0, 1000, 1000);
  MANWIN::set_directory(".");
  ASSERT_TRUE(window);

  DrawNodeTreeDefault(*page.frame, window, "");
  EXPECT_THAT(directory.Read(window->path()),
              AllOf(HasSubstr("MCol=1 F=0"), HasSubstr("Col=2 F=0"), HasSubstr("gw = 100"), HasSubstr("w = 400"),
                    HasSubstr("Hdr/Footer")));
}

}  // namespace
