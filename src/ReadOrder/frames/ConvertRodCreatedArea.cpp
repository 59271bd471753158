/*
 * Goes over the synthetic areas of a frame in two separate passes: one turns a table without text
 * lines into a picture, the other cleans up the content of areas that have any.
 */
#include "ReadOrder/frames/ConvertRodCreatedArea.h"

#include "Nupa/layout/AreaContent.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/table/NupaLTable.h"
#include "ReadOrder/detector/CROD.h"
#include "ReadOrder/frames/FrameContent.h"
#include "ReadOrder/frames/PictureArea.h"
#include "Util/FormatterSettingImpl.h"

namespace {

// The result is a list of its own, so the callers can discard nested areas while they go through
// it.
std::vector<Ref<NupaLArea>> SyntheticAreas(const NupaLFramed& frame) {
  std::vector<Ref<NupaLArea>> areas = CollectNodes<NupaLArea>(frame);
  std::erase_if(areas, [](const Ref<NupaLArea>& area) { return !area->HasMark(LAT_Synthetic); });
  return areas;
}

// The area's size is deducted before its content is taken apart.
void ReplaceTableByPicture(const CROD& rod, NupaLArea& area, const Ref<NupaLTable>& table) {
  // The next checkpoint must not miss the table's surface.
  if (rod.m_setting) rod.m_setting->m_debug.rod.checkOptions.previousCoverage -= area.CalcTextAreaSize();

  // Copied because the table is discarded before the picture is made in its place. The nested
  // areas and the old zone go first as well.
  const NupaShape shape = table->m_shape;
  for (const Ref<NupaLArea>& nested : NodesOf<NupaLArea>(CollectContent(area, {NodeType::Area}))) {
    DiscardAreaWithZone(nested);
  }
  DiscardNode(table);
  if (area.m_pZone) DiscardNode(area.m_pZone);
  MakePictureArea(rod, area, shape);
}

}  // namespace

void ConvertRodCreatedArea2TextOnImage(CROD& rod, const Ref<NupaLFramed>& frame) {
  for (const Ref<NupaLArea>& area : SyntheticAreas(*frame)) {
    const Ref<NupaLTable> table = FirstChildAsTable(*area);
    // The search covers the whole table, so one text line at any depth keeps it.
    if (table && !FindFirstNodeOfType(*table, NodeType::TextLine)) ReplaceTableByPicture(rod, *area, table);
  }
}

void ConvertRodCreatedArea(const Ref<NupaLFramed>& frame) {
  for (const Ref<NupaLArea>& area : SyntheticAreas(*frame)) {
    if (!area->m_list.empty()) area->CleanupContent();
  }
}
