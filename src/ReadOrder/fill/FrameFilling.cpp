/*
 * Builds the working data for filling a frame. The children of its columns and the placed objects
 * from the frame lists go into one index, whose growth limits then tell how far each node may
 * spread. Layered objects are left out, since they share their place with something else and are
 * no obstacle.
 */
#include "ReadOrder/fill/FrameFilling.h"

#include "Nupa/layout/NupaLArea.h"

namespace {

bool IsLayered(const NupaNodePtr& object) {
  if (const NupaLArea* area = object->As<NupaLArea>()) {
    return area->HasMark(LAT_OnImage | LAT_OverlappedImage | LAT_PictureLike);
  }
  const NupaLFramed* frame = object->As<NupaLFramed>();
  return frame && frame->m_extraFrame;
}

}  // namespace

// contentBox is declared before index, so it is already set when the index is made from it.
FrameFilling::FrameFilling(const NupaLFramed& filled)
    : frame(filled), contentBox(filled.GetShapeByKind(ShapeKind::Content).boundingRect), index(NupaShape(contentBox)) {
  NodeList allColumns;
  frame.CollectColumns(allColumns);
  columns = NodesOf<NupaLColumn>(allColumns);
  for (const Ref<NupaLColumn>& column : columns) index.AddNodes(column->m_list);

  frame.CollectFrames(objects);
  objects.remove_if(IsLayered);
  index.AddNodes(objects);

  index.Build();
  index.GrowShapesToNeighbours();
}

std::vector<Ref<NupaLColumn>> FrameFilling::ColumnsCrossing(const tagRECT& box) const {
  const NupaShape shape(box);
  std::vector<Ref<NupaLColumn>> crossing = columns;
  // The column's own rectangles are tested, not its bounding box.
  std::erase_if(crossing, [&](const Ref<NupaLColumn>& column) { return !Overlaps(column->m_shape, shape); });
  return crossing;
}

void FrameFilling::DropRuleLine(const NupaNodePtr& line) {
  index.RemoveNode(line);
  // The limits still end at the removed line until they are measured again.
  index.GrowShapesToNeighbours();
}
