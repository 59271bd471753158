#include "ReadOrder/frames/ReplaceFrameByArea.h"

#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/AreaContent.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/table/NupaLTable.h"
#include "ReadOrder/frames/FrameContent.h"

namespace {

// False for a frame that cannot be seen.
bool TransferDecoration(const NupaLFramed& frame, NupaLArea& area) {
  if (!StandsOut(frame)) return false;
  area.m_shape = frame.m_shape;
  area.m_backgroundColor = frame.m_backgroundColor;
  if (const Ref<NupaLTable> table = FirstChildAsTable(area)) {
    ApplyFrameBordersToGrid(table->m_grid, frame.m_border);
  } else {
    area.m_border = frame.m_border;
  }
  return true;
}

// Once the area has left the frame.
void GiveUpFrame(const Ref<NupaLFramed>& frame, NupaLArea& area) {
  TransferDecoration(*frame, area);
  DiscardNode(frame);
}

Ref<NupaLColumn> AddColumnFor(NupaLMultiColumn& multiColumn, const Ref<NupaLArea>& area) {
  const Ref<NupaLColumn> column = MakeNode<NupaLColumn>();
  multiColumn.AddColumn(column);
  column->m_shape = NupaShape(area->Box());
  column->AddArea(area);
  return column;
}

// The area goes into a vertical gap of the column, if the frame stands in one.
void MoveIntoOnlyColumn(const Ref<NupaLFramed>& frame, const Ref<NupaLArea>& area, NupaLMultiColumn& multiColumn) {
  if (multiColumn.m_columns.size() != 1 || !multiColumn.m_Parent ||
      !ContainsHorizontally(multiColumn.m_Parent->Box(), frame->Box())) {
    return;
  }
  NupaLColumn& column = *multiColumn.m_columns.front();
  NupaNodePtr above;
  for (const NupaNodePtr& entry : column.m_areas) {
    if (OverlapsVertically(entry->Box(), frame->Box())) return;
    if (entry->Box().bottom > frame->Box().top) break;
    above = entry;
  }
  column.InsertAreaAfter(area, above);
  GiveUpFrame(frame, *area);
  column.RecalcShape();
  multiColumn.UpdateShape(false);
}

void MoveIntoFlowOfPageFrame(NupaLFramed& frame, const Ref<NupaLArea>& area) {
  const Ref<NupaLMultiColumn> multiColumn = MakeNode<NupaLMultiColumn>();
  const Ref<NupaLColumn> column = AddColumnFor(*multiColumn, area);
  frame.AddMultiColumn(multiColumn);
  if (TransferDecoration(frame, *area)) {
    frame.m_backgroundColor = L_C_DefBackground;
    frame.m_border = {};
  }
  column->RecalcShape();
  multiColumn->UpdateShape(false);
}

}  // namespace

void ReplaceFrameByArea(const Ref<NupaLFramed>& frame) {
  const Ref<NupaLArea> area = frame->m_list.size() == 1 ? frame->m_list.front().As<NupaLArea>() : nullptr;
  if (!area || (StandsOut(*frame) && StandsOut(*area))) return;

  const NupaNodePtr parent = frame->m_Parent;
  if (const Ref<NupaLColumn> column = parent.As<NupaLColumn>()) {
    column->InsertAreaAfter(area, frame);
    GiveUpFrame(frame, *area);
  } else if (const Ref<NupaLFramed> outer = parent.As<NupaLFramed>()) {
    outer->InsertFrameAfter(area, frame);
    GiveUpFrame(frame, *area);
  } else if (const Ref<NupaLMultiColumn> multiColumn = parent.As<NupaLMultiColumn>()) {
    if (multiColumn->m_list.size() == 1) {
      AddColumnFor(*multiColumn, area);
      GiveUpFrame(frame, *area);
    } else {
      MoveIntoOnlyColumn(frame, area, *multiColumn);
    }
  } else if (parent.Is(NodeType::LogPage)) {
    MoveIntoFlowOfPageFrame(*frame, area);
  }
}

void ApplyFrameBordersToGrid(CellGrid& grid, _LS_BORDER border) {
  for (_LS_LINEATTR* line : {&border.top, &border.bottom, &border.left, &border.right}) {
    if (line->type == L_LINE_NONE) *line = {L_LINE_NONE, 0, L_C_DefBackground};
  }
  constexpr _LS_LINEATTR kLeftAsItIs{.type = L_LINE_NOSET};
  grid.EnsureBorders();
  grid.SetRangeBorders({0, grid.columns - 1}, {0, grid.rows - 1}, {border, kLeftAsItIs, kLeftAsItIs});
}
