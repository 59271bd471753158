#include "core/logpage/ZoneAreas.h"

#include "Nupa/base/NodeTree.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPCell.h"
#include "Nupa/physical/NupaPImage.h"
#include "Nupa/physical/NupaPRuleLine.h"
#include "Nupa/physical/NupaPTable.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "Nupa/table/NupaLCell.h"
#include "Nupa/table/NupaLPicture.h"
#include "Nupa/table/NupaLTable.h"
#include "zontak/Images.h"

namespace {

void TakeRuns(NupaNode& container, NodeList& runs) {
  for (auto child = container.m_list.begin(); child != container.m_list.end();) {
    const auto current = child++;
    if (!current->Is(NodeType::TextRun)) continue;
    (*current)->m_Parent.reset();
    runs.splice(runs.end(), container.m_list, current);
  }
}

// The input's letter positions do not survive paragraph detection, which builds the page's letters anew: the table's
// and its cells' ranges are made afresh from their paragraphs at the end. Unsetting only the start would keep the
// input's end in that union, past the cell's own text and at times past the page's last letter.
void ForgetInputRanges(NupaNode& node) {
  node.m_Range = {-1, -1};
  for (const NupaNodePtr& child : node.m_list) ForgetInputRanges(*child);
}

// A stored page formatted again gives each picture of a table's cell to its physical cell for the run. The logical cell
// has taken over the physical cell's children; the picture is the logical cell's alone, or it would be listed twice.
void HandOverPictures(const NupaPTable& table) {
  for (const Ref<NupaPCell>& cell : CollectNodes<NupaPCell>(table)) {
    if (!cell->m_lCell) continue;
    for (const Ref<NupaLPicture>& picture : NodesOf<NupaLPicture>(cell->m_list)) picture->m_Parent = cell->m_lCell;
    std::erase_if(cell->m_list, [](const NupaNodePtr& child) { return child.Is(NodeType::Picture); });
  }
}

// The cells' runs join the run list too: the lines of the table's text take their runs from that list alone, and
// would be left without any.
void AddLogicalTable(NupaLArea& area, const Ref<NupaPTable>& table, NodeList& runs) {
  for (const Ref<NupaPCell>& cell : CollectNodes<NupaPCell>(*table)) TakeRuns(*cell, runs);
  ForgetInputRanges(*table);
  CreateChildNode<NupaLTable>(area)->BuildFromPTable(table);
  HandOverPictures(*table);
}

bool IsKnownZoneType(_LE_ZONETYPE type) { return type >= L_ZONE_TEXT && type <= L_ZONE_FORM; }

}  // namespace

void PageLists::AddArea(const Ref<NupaLArea>& area) {
  if (area->IsText()) textAreas.push_back(area);
  if (area->IsTable()) tableAreas.push_back(area);
  if (area->IsPicture()) pictureAreas.push_back(area);
}

Ref<NupaPImage> PrepareLogPage(const NupaPhysPage& physPage, NupaLogPage& logPage) {
  logPage.m_default_TextRun = physPage.m_default_LFontAttr;
  const Ref<NupaPImage> image = FindPageImageNode(physPage);
  if (const CPage* pixels = image ? image->GetHImg() : nullptr) ImgAskSlope(pixels, &logPage.m_actslope);
  return image;
}

void PrepareZone(NupaPZone& zone, const Ref<NupaPImage>& pageImage) {
  if (!zone.m_pImage) zone.m_pImage = pageImage;
  zone.m_shape.NormalizeRects();
  if (zone.m_zoneType == L_ZONE_FORM && !FindFirstNodeOfType(zone, NodeType::Frame)) zone.m_zoneType = L_ZONE_TEXT;
}

Ref<NupaLFramed> TakeFormFrame(NupaPZone& zone, PageLists& lists) {
  zone.m_pFrame = FindFirstNode<NupaLFramed>(zone);
  for (const NodeType type : {NodeType::InputLine, NodeType::CircleText, NodeType::CheckBox}) {
    CollectNodesOfType(zone, type, lists.formFields);
  }
  return zone.m_pFrame;
}

void TakeFormAreas(NupaPZone& zone, const std::vector<Ref<NupaLArea>>& areas, PageLists& lists) {
  for (const Ref<NupaLArea>& area : areas) {
    area->m_pImage = zone.m_pImage;
    area->m_appZoneID = zone.m_appZoneID;
    area->m_language = zone.m_language;
    area->m_txtDirection = zone.m_txtDirection;
    lists.AddArea(area);
  }
  TakeRuns(zone, lists.runs);
}

Ref<NupaLFramed> TakeFormContent(NupaPZone& zone, PageLists& lists) {
  const Ref<NupaLFramed> frame = TakeFormFrame(zone, lists);
  TakeFormAreas(zone, CollectNodes<NupaLArea>(zone), lists);
  return frame;
}

void DropZoneNumbering(NupaPZone& zone) {
  if (zone.m_zoneType == L_ZONE_NUMBERED_TEXT) zone.m_zoneType = L_ZONE_TEXT;
  if (zone.m_zoneType == L_ZONE_NUMBERED_TABLE) zone.m_zoneType = L_ZONE_TABLE;
  if (zone.m_zoneType == L_ZONE_NUMBERED_GRAPHIC) zone.m_zoneType = L_ZONE_GRAPHIC;
}

Ref<NupaLArea> MakeZoneArea(NupaPZone& zone, PageLists& lists) {
  const Ref<NupaLArea> area = MakeNode<NupaLArea>();
  area->SetStorage(zone.m_storage);
  TakeRuns(zone, lists.runs);
  for (const NupaNodePtr& child : zone.m_list) {
    if (const Ref<NupaPTable> table = child.As<NupaPTable>()) {
      AddLogicalTable(*area, table, lists.runs);
    } else {
      area->m_list.push_back(child);  // and it stays the zone's child
    }
  }

  zone.m_Range = {-1, -1};
  area->SetAttachedZone(&zone);
  if (area->IsPicture()) CreateChildNode<NupaLPicture>(*area)->InitFromZone(zone);
  if (IsKnownZoneType(zone.m_zoneType)) lists.AddArea(area);
  return area;
}

bool HasLength(const NupaPRuleLine& line) { return Width(line.Box()) != 0 || Height(line.Box()) != 0; }

Ref<NupaLArea> SoleAreaOf(const NupaLFramed& frame) {
  if (frame.m_list.size() != 1 || frame.m_frameTypeFlags == LFT_PreDocFrame) return nullptr;
  return frame.m_list.front().As<NupaLArea>();
}

void TakeOverFrameLooks(NupaLArea& area, const NupaLFramed& frame) {
  area.m_border = frame.m_border;
  area.m_backgroundColor = frame.m_backgroundColor;
  area.m_shape = frame.m_shape;
}
