#include "ReadOrder/multicolumn/ReplaceColumnsByTable.h"

#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLMultiColumn.h"
#include "Nupa/layout/SideLists.h"
#include "Nupa/table/NupaLTable.h"
#include "ReadOrder/shared/OwnColumn.h"
#include "ReadOrder/tables/ConvertTable2Area.h"

void ReplaceColumnsByTable(CROD& rod, NupaLMultiColumn& multiColumn, const Ref<NupaLTable>& table) {
  table->SimplifyGrid();
  const Ref<NupaLArea> area = ConvertTable2Area(rod, table);
  for (const NupaNodePtr& frame : CollectNodesOfType(*area, NodeType::Frame)) {
    if (!frame->m_Parent.Is(NodeType::Cell)) continue;
    InsertChildNodesAfter(*frame->m_Parent, FindNodeInParent(*frame), frame->m_list);
    DiscardNode(frame);
  }

  multiColumn.DeleteAllColumns();
  multiColumn.ClearColumnSeparators();
  AddOwnColumn(multiColumn, area);
  multiColumn.UpdateShape(false);
}
