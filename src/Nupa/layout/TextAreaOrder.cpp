// Finds the areas of the layout containers in reading order.
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"

namespace {

// Looks into the entries of the given container types only.
template <class List>
Ref<NupaLArea> FirstTextAreaIn(const List& entries, NodeTypeMask containers) {
  for (const NupaNodePtr entry : entries) {
    if (IsTextArea(entry)) return entry.As<NupaLArea>();
    if (!containers.Contains(entry->GetType())) continue;

    Ref<NupaLArea> found;
    if (const auto* frame = entry->As<NupaLFramed>()) found = frame->FindFirstTextArea();
    if (const auto* column = entry->As<NupaLColumn>()) found = column->FindFirstTextArea();
    if (const auto* multiColumn = entry->As<NupaLMultiColumn>()) found = multiColumn->WalkLayout();
    if (found) return found;
  }
  return nullptr;
}

template <class List>
Ref<NupaLArea> FirstTextAreaOfFlowThenPlaced(const List& flow, NodeType flowType, const NodeList& placed) {
  const Ref<NupaLArea> found = FirstTextAreaIn(flow, {flowType});
  return found ? found : FirstTextAreaIn(placed, {NodeType::Frame, NodeType::Column});
}

template <class List>
void CollectAroundFlow(const List& flow, const NodeList& placed, NodeList& areas) {
  for (const NupaNodePtr& node : placed) {
    if (!node->m_placeAfter) node->CollectTextAreas(areas);
  }
  for (const auto& node : flow) node->CollectTextAreas(areas);
  for (const NupaNodePtr& node : placed) {
    if (node->m_placeAfter) node->CollectTextAreas(areas);
  }
}

}  // namespace

Ref<NupaLArea> NupaLColumn::FindFirstTextArea() const { return FirstTextAreaIn(m_areas, {NodeType::Frame}); }

Ref<NupaLArea> NupaLMultiColumn::WalkLayout() const {
  return FirstTextAreaOfFlowThenPlaced(m_columns, NodeType::Column, m_frames);
}

Ref<NupaLArea> NupaLFramed::FindFirstTextArea() const {
  return FirstTextAreaOfFlowThenPlaced(m_multiColumns, NodeType::MultiColumn, m_frames);
}

void NupaLMultiColumn::CollectTextAreas(NodeList& areas) { CollectAroundFlow(m_columns, m_frames, areas); }

void NupaLFramed::CollectTextAreas(NodeList& areas) { CollectAroundFlow(m_multiColumns, m_frames, areas); }
