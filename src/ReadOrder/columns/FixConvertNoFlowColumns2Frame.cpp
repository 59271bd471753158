/*
 * Visits the columns found under a frame and decides by the parent: one that its multi-column
 * lists is kept, while one that is merely a child of a multi-column or frame is replaced.
 */
#include "ReadOrder/columns/FixConvertNoFlowColumns2Frame.h"

#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/SideLists.h"

namespace {

// The caller rules out an empty column, so a new frame gets at least two children.
NupaNodePtr ContentAsOneNode(const NupaLColumn& column) {
  if (column.m_list.size() == 1) return column.m_list.front();
  const Ref<NupaLFramed> frame = MakeNode<NupaLFramed>();
  frame->AddFrames(column.m_list);
  frame->RecalcShape();
  return frame;
}

template <class Container>
void ReplaceColumn(Container& parent, const Ref<NupaLColumn>& column) {
  if (!column->m_list.empty()) {
    const NupaNodePtr replacement = ContentAsOneNode(*column);
    // The column marks the place for its replacement, so it is discarded only after the insertion
    // and the copying of its anchor data.
    parent.InsertFrameAfter(replacement, column);
    replacement->m_anchorType = column->m_anchorType;
    replacement->m_anchorId = column->m_anchorId;
    replacement->m_anchor = column->m_anchor;
    replacement->m_placeAfter = column->m_placeAfter;
  }
  DiscardNode(column);
}

}  // namespace

void FixConvertNoFlowColumns2Frame(NupaLFramed& frame) {
  for (const Ref<NupaLColumn>& column : CollectNodes<NupaLColumn>(frame)) {
    if (const Ref<NupaLMultiColumn> multiColumn = column->m_Parent.As<NupaLMultiColumn>()) {
      if (!ContainsNode(multiColumn->m_columns, column)) ReplaceColumn(*multiColumn, column);
    } else if (const Ref<NupaLFramed> parent = column->m_Parent.As<NupaLFramed>()) {
      ReplaceColumn(*parent, column);
    }
  }
}
