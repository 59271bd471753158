/*
 * Builds the tables and paragraphs of an area and passes their letter ranges on to its zone.
 * FormatAreaLetters counts positions from 0 in the area's own letters, while FollowAreaText
 * expects ranges that already count in the page's letters.
 */
#include "editing/zones/NewAreaContent.h"

#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/physical/NupaPCell.h"
#include "Nupa/physical/NupaPTable.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/table/NupaLCell.h"
#include "Nupa/table/NupaLTable.h"
#include "editing/AreaText.h"
#include "editing/StoreSync.h"

namespace {

// Without paragraphs, an empty range at the position.
_LS_COUNTRANGE RangeOfParagraphs(const NupaNode& node, int32_t position) {
  const NodeList paras = CollectNodesOfType(node, NodeType::Para);
  if (paras.empty()) return {position, position};
  // Paragraphs of 10 to 14 and 14 to 20 give 10 to 20, in whatever order they come.
  _LS_COUNTRANGE range = paras.front()->m_Range;
  for (const NupaNodePtr& para : paras) {
    range = {std::min(range.low, para->m_Range.low), std::max(range.high, para->m_Range.high)};
  }
  return range;
}

}  // namespace

void AddLogicalTable(NupaLArea& area, const Ref<NupaPTable>& table) {
  CreateChildNode<NupaLTable>(area)->BuildFromPTable(table);
}

void FormatAreaLetters(const NupaPhysPage& page, const Ref<NupaLArea>& area, const Ref<NupaTextRun>& defaultRun) {
  area->m_Range = {0, area->m_letterArray.Count()};
  RunAreaFormatter(area, defaultRun, page.m_fontMap);
}

void FollowAreaText(NupaLArea& area) {
  NupaPZone& zone = *area.m_pZone;
  zone.m_Range = RangeOfParagraphs(area, area.m_Range.low);
  if (const Ref<NupaLTable> table = FindFirstNode<NupaLTable>(area)) {
    int32_t position = zone.m_Range.low;
    for (const Ref<NupaPCell>& cell : CollectNodes<NupaPCell>(zone)) {
      const NupaNodePtr logical = table->m_grid.CellAt(cell->m_col, cell->m_row);
      // A cell without paragraphs gets an empty range where the cell before it ended: after one of
      // 10 to 14 it is 14 to 14.
      cell->m_Range = RangeOfParagraphs(logical ? *logical : *cell, position);
      position = cell->m_Range.high;
    }
  }
  // Comes last, once the zone and its cells have their new ranges.
  WriteSubTree(zone);
}
