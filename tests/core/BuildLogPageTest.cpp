/*
 * Checks how two builders, BuildLogPageByGeometry and BuildLogPageKeepZoneOrder, make the logical
 * page from a physical one. A page is described with PageBuilder, converted, given its fonts and
 * handed to a builder, which fills the tree and the lists in PageLists. Most tests run both
 * builders on the same page and compare a sketch of the tree or the lists. The last two cover the
 * prevailing letter size of an area and the relation of two shapes.
 */
#include <gmock/gmock.h>

#include "FontMapper/MappingFonts.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/table/NupaLPicture.h"
#include "ParaDetect/CPD.h"
#include "core/logpage/BuildByGeometry.h"
#include "core/logpage/BuildByZoneOrder.h"
#include "core/logpage/BuildLogPage.h"
#include "core/logpage/ShapeRelation.h"
#include "core/logpage/StartLogPage.h"
#include "support/ConvertedPage.h"

namespace {

using testing::SizeIs;

constexpr uint32_t kGrey = 0xC0C0C0;

// The children with their tops in hundreds: "frame10(text12 picture30)".
std::string Sketch(const NupaNode& parent) {
  std::string text;
  for (const NupaNodePtr& node : parent.m_list) {
    const std::string top = std::to_string(node->Box().top / 100);
    if (const Ref<NupaLFramed> frame = node.As<NupaLFramed>()) {
      text += (frame->m_extraFrame ? " extra" : " frame") + top + "(" + Sketch(*frame) + ")";
    } else if (const Ref<NupaLArea> area = node.As<NupaLArea>()) {
      text += (area->IsText()    ? " text"
               : area->IsTable() ? " table"
                                 : " picture") +
              top + (area->HasDecoration() ? "*" : "");
    } else if (node.Is(NodeType::RuleLine)) {
      text += " rule";
    }
  }
  // Every entry begins with a blank and the first one is cut off. An empty text must skip this, as
  // substr(1) throws on it; a frame without children gives that case.
  return text.empty() ? text : text.substr(1);
}

// The fonts are mapped before the build and the background colours adjusted after it, once the
// areas exist. Both builders have the same function type, so either can be passed.
struct BuiltPage : ConvertedPage {
  BuiltPage(const PageBuilder& page, decltype(BuildLogPageByGeometry) build) : ConvertedPage(page) {
    MappingFonts(settings, *header);
    build(Physical(), *StartLogPage(*header), lists);
    AdjustBackgroundColors(*header);
  }

  PageLists lists;
};

void Text(PageBuilder& page, int top) { page.Text({2000, top, 6000, top + 600}, "Text"); }

TEST(BuildLogPage, TheTwoBuildersPlaceZonesInFrames) {
  const struct {
    const char* name;
    std::function<void(PageBuilder&)> describe;
    const char* byGeometry;
    const char* byZoneOrder;
  } cases[] = {
      {"a frame around two zones",
       [](PageBuilder& page) {
         // The two zones in the frame follow each other in zone order, so both builders can nest
         // them. They keep their order, 3000 before 2000; only the place of the frame against the
         // zone at 9000 differs.
         for (int top : {9000, 3000, 2000}) Text(page, top);
         page.Frame({1000, 1000, 8000, 5000});
         page.Rule({1500, 2800}, {7000, 2800});
       },
       "frame10(text30 text20 rule) text90", "text90 frame10(text30 text20 rule)"},
      {"nested frames around one zone become its border",
       [](PageBuilder& page) {
         // With a single zone inside, neither frame stays as a node: the area takes its top from
         // the outer one, so 2000 becomes text10 with a star for the decoration.
         Text(page, 2000);
         page.Frame({1000, 1000, 8000, 5000});
         page.Frame({1500, 1500, 7000, 4000});
       },
       "text10*", "text10*"},
      {"a zone crosses the frame",
       [](PageBuilder& page) {
         for (int top : {2000, 4700}) Text(page, top);
         page.Frame({1000, 1000, 8000, 5000});
       },
       "extra10() text47 text20", "text20 text47 extra10()"},
      {"the zones in the frame do not follow each other",
       [](PageBuilder& page) {
         // The zone at 9000 stands between the two inside. Nesting them would change the zone
         // order, so the second builder leaves the frame empty, while the first collects both.
         for (int top : {2000, 9000, 3000}) Text(page, top);
         page.Frame({1000, 1000, 8000, 5000});
       },
       "frame10(text20 text30) text90", "text20 text90 text30 extra10()"},
      {"only a picture comes before the break",
       [](PageBuilder& page) {
         // The picture lies in the frame but before the break at 9000. Keeping the zone order, the
         // frame takes only the two texts after the break.
         page.Picture({2000, 1200, 6000, 1800});
         for (int top : {9000, 2000, 3000}) Text(page, top);
         page.Frame({1000, 1000, 8000, 5000});
       },
       "frame10(picture12 text20 text30) text90", "picture12 text90 frame10(text20 text30)"},
      {"a white frame without borders cannot be seen",
       [](PageBuilder& page) {
         for (int top : {2000, 3000}) Text(page, top);
         page.Frame({1000, 1000, 8000, 5000}, 0, L_C_White).flags = 0;
       },
       "text20 text30", "frame10(text20 text30)"},
  };
  for (const auto& c : cases) {
    PageBuilder page;
    c.describe(page);
    EXPECT_EQ(Sketch(*BuiltPage(page, BuildLogPageByGeometry).header->m_logPage), c.byGeometry) << c.name;
    EXPECT_EQ(Sketch(*BuiltPage(page, BuildLogPageKeepZoneOrder).header->m_logPage), c.byZoneOrder) << c.name;
  }
}

TEST(BuildLogPage, ListsEveryAreaAndTheRunsOfZonesAndCells) {
  PageBuilder page;
  page.Label({1440, 1440}, "Numbered").Properties().flags |= CZone::kNumbered;
  page.Table({1440, 3000, 9000, 4000}, {{"<b>a</b>", "b"}});
  page.Picture({1440, 5000, 4000, 7000});
  page.Frame({1000, 4500, 5000, 7500}, 0, kGrey);

  for (const auto build : {BuildLogPageByGeometry, BuildLogPageKeepZoneOrder}) {
    const BuiltPage built(page, build);
    EXPECT_THAT(built.lists.textAreas, SizeIs(1));
    EXPECT_THAT(built.lists.tableAreas, SizeIs(1));
    EXPECT_THAT(built.lists.pictureAreas, SizeIs(1));
    // One run of the label and one of each of the two cells make three; the picture adds none.
    EXPECT_THAT(built.lists.runs, SizeIs(3));
    for (const NupaNodePtr& run : built.lists.runs) EXPECT_GE(run->m_Range.low, 0);
    EXPECT_FALSE(FindFirstNodeOfType(*built.header, NodeType::TextRun));
    EXPECT_EQ(FindFirstNode<NupaLPicture>(*built.header)->m_fillColor, kGrey);
  }
}

// A form zone as the form conversion leaves it: its frame holds its area.
Ref<NupaLArea> AddFormZone(NupaPhysPage& physPage) {
  const auto zone = CreateChildNode<NupaPZone>(physPage);
  zone->m_zoneType = L_ZONE_FORM;
  return CreateChildNode<NupaLArea>(*CreateChildNode<NupaLFramed>(*zone));
}

TEST(BuildLogPage, TheAreasOfFormZonesAreListedInZoneOrder) {
  PageBuilder page;
  Text(page, 2000);
  for (const auto build : {BuildLogPageByGeometry, BuildLogPageKeepZoneOrder}) {
    ConvertedPage converted(page);
    MappingFonts(converted.settings, *converted.header);
    const Ref<NupaLArea> formArea = AddFormZone(converted.Physical());
    PageLists lists;
    build(converted.Physical(), *StartLogPage(*converted.header), lists);

    ASSERT_THAT(lists.textAreas, SizeIs(2));
    EXPECT_EQ(lists.textAreas.back(), formArea);
  }
}

// A form inside another one: nesting the inner frame into the outer must not hand its area to the outer zone.
TEST(BuildLogPage, TheAreasOfNestedFormZonesKeepTheirOwnZones) {
  PageBuilder page;
  Text(page, 2000);
  for (const auto build : {BuildLogPageByGeometry, BuildLogPageKeepZoneOrder}) {
    ConvertedPage converted(page);
    MappingFonts(converted.settings, *converted.header);
    std::vector<Ref<NupaLArea>> formAreas;
    for (const tagRECT box : {tagRECT{1000, 5000, 9000, 12000}, tagRECT{2000, 6000, 5000, 8000}}) {
      formAreas.push_back(AddFormZone(converted.Physical()));
      const auto frame = formAreas.back()->m_Parent.As<NupaLFramed>();
      frame->m_shape = NupaShape(box);
      frame->m_frameTypeFlags = LFT_FormZone;
      formAreas.back()->m_shape = NupaShape(box);
      // The ids go on the zones, as 1 and 2. The areas are given none here, so the ids checked at
      // the end show which zone each area was matched with.
      frame->m_Parent.As<NupaPZone>()->m_appZoneID = static_cast<int32_t>(formAreas.size());
    }
    PageLists lists;
    build(converted.Physical(), *StartLogPage(*converted.header), lists);

    ASSERT_THAT(lists.textAreas, SizeIs(3));
    EXPECT_EQ(*std::next(lists.textAreas.begin()), formAreas[0]);
    EXPECT_EQ(lists.textAreas.back(), formAreas[1]);
    EXPECT_EQ(formAreas[0]->m_appZoneID, 1);
    EXPECT_EQ(formAreas[1]->m_appZoneID, 2);
  }
}

TEST(BuildLogPage, AnAreaHasTheSizeOfMostOfItsLetters) {
  PageBuilder page;
  page.Zone({1440, 1440, 9000, 5000}).Paragraph("Title", kTitle).Paragraph("The text below it is longer.");
  BuiltPage built(page, BuildLogPageByGeometry);
  const int32_t letterCount = built.Physical().m_letterArray.Count();
  CPD(&built.settings)
      .AnalyzeTextLine(built.Physical().m_letterArray,
                       {.textAreas = built.lists.textAreas, .textElements = built.lists.runs});

  CalcMostAreaFontSize(built.Physical(), built.lists.textAreas);

  const Ref<NupaLArea> area = built.lists.textAreas.front().As<NupaLArea>();
  // The five letters of the title are outnumbered by the paragraph below, so its 11 points, 1100
  // in hundredths, win.
  EXPECT_EQ(area->m_mostFontSize, 1100);
  EXPECT_EQ(area->m_charNumber, letterCount);
}

TEST(ShapeRelation, InsideMeansCoveredOnceTheFirstShapeIsIrregular) {
  const NupaShape square(tagRECT{10, 10, 100, 100});
  // Two rectangles make an L: the corner right of 50 and above 50 is left out, though the box
  // around the shape is 10 to 100 both ways.
  NupaShape ell(tagRECT{10, 10, 50, 50});
  ell.AddRect({10, 50, 100, 100});

  EXPECT_EQ(GetShapeRelation(square, NupaShape(tagRECT{200, 200, 300, 300})), ShapeRelation{});
  EXPECT_EQ(GetShapeRelation(square, NupaShape(tagRECT{200, 20, 300, 30})), (ShapeRelation{true}));
  // The third flag tells that the shapes overlap and the fourth that the first covers the second.
  // Here 90 to 100 is shared and the rest sticks out, so only the third of these two is set.
  EXPECT_EQ(GetShapeRelation(square, NupaShape(tagRECT{90, 20, 300, 30})), (ShapeRelation{true, false, true}));
  EXPECT_EQ(GetShapeRelation(square, NupaShape(tagRECT{60, 20, 90, 40})), (ShapeRelation{true, true, true, true}));
  // The rectangle lies in the notch of the L, inside its box but touching neither part, so neither
  // overlap nor cover is set.
  EXPECT_EQ(GetShapeRelation(ell, NupaShape(tagRECT{60, 20, 90, 40})), (ShapeRelation{true, true}));
  EXPECT_EQ(GetShapeRelation(ell, NupaShape(tagRECT{40, 20, 90, 40})), (ShapeRelation{true, true, true}));
  // Neither part holds this one alone: the upper covers it down to 50 and the lower from 50 to 90,
  // and together they count as cover.
  EXPECT_EQ(GetShapeRelation(ell, NupaShape(tagRECT{20, 20, 40, 90})), (ShapeRelation{true, true, true, true}));
}

}  // namespace
