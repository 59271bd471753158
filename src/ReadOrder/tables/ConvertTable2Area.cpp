/*
 * Builds a synthetic table area around a finished table and gives it a matching zone with a
 * physical table. The area is filled in first, because the zone copies its attributes from there.
 */
#include "ReadOrder/tables/ConvertTable2Area.h"

#include "Nupa/base/NodeTree.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/physical/NupaPTable.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "Nupa/table/NupaLTable.h"
#include "ReadOrder/detector/CROD.h"

namespace {

// The origin of a zone that neither recognition nor the host made.
constexpr _LE_ZONEORIGIN kMadeByLayoutDetection{3};

// The member pointer picks the side to measure. A grid without columns gives 0.
int32_t WidestBorder(const CellGrid& grid, int32_t row, _LS_LINEATTR _LS_BORDER::*side) {
  int32_t widest = 0;
  for (int32_t column = 0; column < grid.columns; ++column) {
    _LS_BORDER borders;
    grid.GetCellBorders(borders, column, row);
    widest = std::max(widest, (borders.*side).width);
  }
  return widest;
}

NupaShape ShapeWithOuterBorders(const NupaLTable& table) {
  const int32_t top = WidestBorder(table.m_grid, 0, &_LS_BORDER::top);
  const int32_t bottom = WidestBorder(table.m_grid, table.m_grid.rows - 1, &_LS_BORDER::bottom);
  // Only the height grows, and the table keeps its own shape. With borders 20 and 40 wide along
  // the top and 30 along the bottom, 1000 to 3000 becomes 960 to 3030. The first and last of the
  // rectangles are taken as the topmost and bottommost.
  NupaShape shape = table.m_shape;
  shape.boundingRect.top -= top;
  shape.boundingRect.bottom += bottom;
  if (!shape.rects.empty()) {
    shape.rects.front().top -= top;
    shape.rects.back().bottom += bottom;
  }
  return shape;
}

void CopyZoneAttributes(NupaLArea& area, const NupaLArea& source) {
  area.m_pImage = source.m_pImage;
  area.m_appZoneID = source.m_appZoneID;
  area.m_language = source.m_language;
  area.m_txtDirection = source.m_txtDirection;
  area.m_contents = source.m_contents;
  area.m_mostFontSize = source.m_mostFontSize;
}

Ref<NupaPZone> MakeTableZone(const Ref<NupaLArea>& area, const Ref<NupaLTable>& table) {
  const Ref<NupaPZone> zone = MakeNode<NupaPZone>();
  // The zone takes the table's shape, without the outer borders that were added to the area.
  zone->m_shape = table->m_shape;
  zone->m_zoneType = area->m_zoneType;
  zone->m_Origin = area->m_zoneOrigin;
  zone->m_pArea = area;
  zone->m_pImage = area->m_pImage;
  zone->m_appZoneID = area->m_appZoneID;
  zone->m_language = area->m_language;
  zone->m_txtDirection = area->m_txtDirection;
  zone->m_backgroundColor = area->m_backgroundColor;
  zone->m_filter = area->m_contents;
  CreateChildNode<NupaPTable>(*zone)->BuildFromLTable(table);
  return zone;
}

}  // namespace

Ref<NupaLArea> ConvertTable2Area(CROD& rod, const Ref<NupaLTable>& table) {
  const Ref<NupaLArea> area = MakeNode<NupaLArea>();
  area->m_shape = ShapeWithOuterBorders(*table);
  area->m_Type = L_AREA_TABLE;
  area->m_areaType |= LAT_Synthetic;
  area->m_zoneType = L_ZONE_TABLE;
  area->m_zoneOrigin = kMadeByLayoutDetection;
  // The first area inside the table stands for all of them; without one the new area keeps its
  // defaults. This has to come before MakeTableZone, which passes the values on.
  if (const Ref<NupaLArea> source = FindFirstNode<NupaLArea>(*table)) CopyZoneAttributes(*area, *source);
  AppendChildNode(*area, table);

  area->m_pZone = MakeTableZone(area, table);
  AppendChildNode(*rod.m_physPage, area->m_pZone);
  return area;
}
