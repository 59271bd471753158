#include <gmock/gmock.h>

#include "Nupa/base/NodeOwner.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPZone.h"
#include "editing/CTLOShapeObjects.h"
#include "editing/NewAreaShapes.h"

namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

class Shapes : public testing::Test {
 protected:
  Ref<NupaLArea> AddArea(std::initializer_list<tagRECT> rects) {
    const Ref<NupaLArea> area = CreateChildNode<NupaLArea>(*page);
    for (const tagRECT& rect : rects) area->m_shape.AddRect(rect);
    return area;
  }

  ScopedNodeOwner nodes;
  Ref<NupaLogPage> page = MakeNode<NupaLogPage>();
};

TEST_F(Shapes, AreasSplitIntoColumnsUnlessTwoOfOneColumnCollide) {
  const NupaNodePtr lower = AddArea({{0, 50, 100, 90}});
  const NupaNodePtr upper = AddArea({{50, 0, 150, 50}});
  const NupaNodePtr beside = AddArea({{150, 0, 200, 90}});
  EXPECT_THAT(CTLOShapeObjects::SplitIntoColumns({beside, lower, upper}),
              ElementsAre(FieldsAre(0, 150, ElementsAre(upper, lower)), FieldsAre(150, 200, ElementsAre(beside))));
  EXPECT_THAT(CTLOShapeObjects::SplitIntoColumns({beside, lower, AddArea({{50, 0, 150, 51}})}), IsEmpty());
}

TEST_F(Shapes, AReplacementAreaKeepsOnlyItsZonesSideOfTheRegion) {
  const NupaShape region(tagRECT{400, 400, 600, 600});
  const std::pair<tagRECT, tagRECT> zonesAndAreas[] = {
      {{100, 700, 900, 900}, {0, 700, 1000, 1000}},
      {{100, 100, 900, 300}, {0, 0, 1000, 300}},
      {{100, 450, 300, 550}, {0, 400, 400, 600}},
  };
  for (const auto& [zoneBox, expected] : zonesAndAreas) {
    ZoneAreaSets changes(1);
    const auto [zone, area] = changes.front().CreateNewZoneAndArea();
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
  AddArea({{899, 210, 1000, 300}});
  ZoneAreaSets changes(1);
  changes.front().AddNewArea(area);
  WidenNewAreas(*page, changes);
  EXPECT_THAT(area->m_shape.rects, ElementsAre(tagRECT{100, 100, 900, 200}, tagRECT{100, 200, 700, 300}));
}

}  // namespace
