#include "ReadOrder/shared/FinishLayoutTable.h"

#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/SideLists.h"
#include "Nupa/table/NupaLTable.h"
#include "ReadOrder/tables/ConvertTable2Area.h"

Ref<NupaLArea> FinishLayoutTable(CROD& rod, const Ref<NupaLTable>& table) {
  // The grid as built keeps slivers and rows that nothing sets apart; the table gets those a reader sees.
  table->SimplifyGrid();
  const Ref<NupaLArea> area = ConvertTable2Area(rod, table);
  for (const NupaNodePtr& frame : CollectNodesOfType(*area, NodeType::Frame)) {
    if (!frame->m_Parent.Is(NodeType::Cell)) continue;
    InsertChildNodesAfter(*frame->m_Parent, FindNodeInParent(*frame), frame->m_list);
    DiscardNode(frame);
  }
  return area;
}
