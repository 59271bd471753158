/*
 * Moves the content of table cells into temporary areas and later back again. The new areas go
 * into the list of text areas, and the way back knows them there by their parent, a cell, so no
 * separate record is kept.
 */
#include "ParaDetect/CellAreas.h"

#include "Nupa/base/NodeTree.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "ParaDetect/TextTree.h"

void WrapCellsInAreas(const NodeList& tableAreas, NodeList& textAreas) {
  for (const Ref<NupaLCell>& cell : TableCellsIn(tableAreas)) {
    const Ref<NupaLArea> area = MakeNode<NupaLArea>();
    area->m_shape = area->m_OShape = cell->m_shape;
    area->m_txtDirection = EffectiveDirection(*cell);
    area->SetStorage(cell->m_storage);
    AppendChildNodes(*area, cell->m_list);
    // Only after the children have moved; otherwise the area would be among the nodes that move
    // into it.
    AppendChildNode(*cell, area);
    textAreas.push_back(area);
  }
}

std::vector<DirectedNode> DissolveCellAreas(NodeList& textAreas) {
  std::vector<DirectedNode> content;
  textAreas.remove_if([&content](const NupaNodePtr& node) {
    const Ref<NupaLArea> area = node.As<NupaLArea>();
    if (!area || !area->m_Parent.Is<NupaLCell>()) return false;
    // Noted while the area still stands, since the direction is read from it.
    for (const NupaNodePtr& child : area->m_list) content.push_back({area->m_txtDirection, child});
    AppendChildNodes(*area->m_Parent, area->m_list);
    UnlinkNode(area);
    area->ReleaseReferences();
    return true;
  });
  return content;
}
