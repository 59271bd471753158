/*
 * Gathers the children of a frame in one column, dissolving child columns, and wraps it in a new
 * multi-column. It is all or nothing: a child left behind sends the gathered content back to the
 * frame.
 */
#include "ReadOrder/columns/RODAddColumn.h"

#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/SideLists.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "ReadOrder/detector/CROD.h"
#include "ReadOrder/shared/DirectionConflict.h"

namespace {

bool RunsAgainstPage(const NupaNode& node, const NupaPageHeader& page) {
  const _LE_TEXTDIRECTION direction = EffectiveDirection(node);
  return direction != L_TD_NOSET && direction != page.m_txtDirection;
}

}  // namespace

void RODAddColumn(const CROD& rod, NupaLFramed& frame) {
  const Ref<NupaLColumn> column = MakeNode<NupaLColumn>();
  for (const NupaNodePtr& child : NodesOf(frame.m_list)) {
    if (DirectionsConflict(*child, *column)) continue;
    if (child.Is(NodeType::Column)) {
      // Measured first, while the child still holds its areas.
      column->m_shape.AddRect(UnionOfLayoutBoxes(child->m_list));
      column->AddAreas(child->m_list);
      DiscardNode(child);
    } else if (!RunsAgainstPage(*child, *rod.m_pageHeader)) {
      column->AddArea(child);
      column->m_shape.AddRect(child->Box());
    }
  }
  // Children taken into the column have left this list, so anything still here was refused.
  // Columns already dissolved are not rebuilt.
  if (!frame.m_list.empty()) {
    frame.AddFrames(column->m_list);
    return;
  }

  const Ref<NupaLMultiColumn> multiColumn = MakeNode<NupaLMultiColumn>();
  multiColumn->m_shape = column->m_shape = NupaShape(column->Box());
  frame.AddMultiColumn(multiColumn);
  multiColumn->AddColumnGrowShape(column);
}
