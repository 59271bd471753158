/*
 * Checks four geometry steps on areas with small hand-made rectangles, given as left, top, right,
 * bottom. Each test builds fresh areas on the fixture's page or in a change set, runs one step,
 * and compares the resulting shapes or grouping. The clipping, widening and separating steps alter
 * the passed change sets in place, so the expectations read the same objects afterwards.
 */
#include <gmock/gmock.h>

#include "Nupa/base/NodeOwner.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLColumn.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPZone.h"
#include "editing/CTLOShapeObjects.h"
#include "editing/NewAreaShapes.h"
#include "editing/zones/ZonePasses.h"

namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

class Shapes : public testing::Test {
 protected:
  // The area becomes a child of the page, so a step that is given only the page can find it as a
  // neighbour.
  Ref<NupaLArea> AddArea(std::initializer_list<tagRECT> rects) {
    const Ref<NupaLArea> area = CreateChildNode<NupaLArea>(*page);
    for (const tagRECT& rect : rects) area->m_shape.AddRect(rect);
    return area;
  }

  // Declared before the page, so it is constructed first and destroyed last.
  ScopedNodeOwner nodes;
  Ref<NupaLogPage> page = MakeNode<NupaLogPage>();
};

TEST_F(Shapes, AreasSplitIntoColumnsUnlessTwoOfOneColumnCollide) {
  const NupaNodePtr lower = AddArea({{0, 50, 100, 90}});
  const NupaNodePtr upper = AddArea({{50, 0, 150, 50}});
  const NupaNodePtr beside = AddArea({{150, 0, 200, 90}});
  // The input order is shuffled. Spans 0-100 and 50-150 overlap and merge into 0-150; touching at
  // x 150 or y 50 is no collision.
  EXPECT_THAT(CTLOShapeObjects::SplitIntoColumns({beside, lower, upper}),
              ElementsAre(FieldsAre(0, 150, ElementsAre(upper, lower)), FieldsAre(150, 200, ElementsAre(beside))));
  // A bottom of 51 against a top of 50 overlaps by one unit, and that empties the whole result.
  EXPECT_THAT(CTLOShapeObjects::SplitIntoColumns({beside, lower, AddArea({{50, 0, 150, 51}})}), IsEmpty());
}

TEST_F(Shapes, AReplacementAreaKeepsOnlyItsZonesSideOfTheRegion) {
  const NupaShape region(tagRECT{400, 400, 600, 600});
  // Above or below the region the area is cut at the zone's own edge, 300 or 700; beside it, at
  // the region's left edge 400 and its band 400-600.
  const std::pair<tagRECT, tagRECT> zonesAndAreas[] = {
      {{100, 700, 900, 900}, {0, 700, 1000, 1000}},
      {{100, 100, 900, 300}, {0, 0, 1000, 300}},
      {{100, 450, 300, 550}, {0, 400, 400, 600}},
      {{450, 450, 550, 550}, {0, 0, 1000, 1000}},  // under the region: clipped, it would hold none of its letters
  };
  for (const auto& [zoneBox, expected] : zonesAndAreas) {
    ZoneAreaSets changes(1);
    const auto [zone, area] = changes.front().CreateZoneAreaPair();
    zone->m_shape = NupaShape(zoneBox);
    area->m_shape = NupaShape(tagRECT{0, 0, 1000, 1000});
    ClipReplacementAreas(changes, region);
    ClipReplacementAreas(changes, NupaShape(zoneBox));  // once only
    EXPECT_EQ(area->m_shape, NupaShape(expected));
  }
}

TEST_F(Shapes, StepsAreWidenedOnlyWhereTheWholeWidthIsFree) {
  const Ref<NupaLArea> area = AddArea({{100, 100, 900, 200}, {300, 200, 700, 300}});
  AddArea({{0, 210, 100, 300}});
  // Starting at 899, this reaches one unit into the strip 700-900, so the step's right edge stays
  // at 700, while the free left strip 100-300 is filled.
  AddArea({{899, 210, 1000, 300}});
  ZoneAreaSets changes(1);
  changes.front().AddNewArea(area);
  WidenNewAreas(*page, changes);
  EXPECT_THAT(area->m_shape.rects, ElementsAre(tagRECT{100, 100, 900, 200}, tagRECT{100, 200, 700, 300}));
}

TEST_F(Shapes, OfTheAreasThatReplaceAColumnAreaThoseBesideTheKeptOneMoveOutPicturesToo) {
  const auto newArea = [](_LE_ZONETYPE type, const tagRECT& box) {
    const Ref<NupaPZone> zone = MakeNode<NupaPZone>();
    zone->m_zoneType = type;
    zone->m_shape = NupaShape(box);
    const Ref<NupaLArea> area = MakeNode<NupaLArea>();
    area->SetAttachedZone(zone);
    area->m_shape = zone->m_shape;
    return area;
  };
  const Ref<NupaLColumn> column = CreateChildNode<NupaLColumn>(*page);
  const Ref<NupaLArea> old = CreateChildNode<NupaLArea>(*column);
  for (const _LE_ZONETYPE beside : {L_ZONE_TEXT, L_ZONE_GRAPHIC}) {
    ZoneAreaSets changes(1);
    changes.front().AddSourceArea(old);
    // The second box's height, 20-80, lies within the first's 0-100, with a gap from 400 to 500
    // between them.
    for (const auto& area : {newArea(L_ZONE_TEXT, {0, 0, 400, 100}), newArea(beside, {500, 20, 600, 80})}) {
      changes.front().AddNewZone(area->m_pZone);
      changes.front().AddNewArea(area);
    }
    SeparateSideBySideAreas(changes);
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes.front().m_newAreas.size(), 1u);
    EXPECT_EQ(changes.back().m_newAreas.size(), 1u);
  }
}

}  // namespace
