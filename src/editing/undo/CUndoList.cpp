#include "editing/undo/CUndoList.h"

#include <ranges>
#include <span>

#include "editing/CRTPageFormatter.h"

namespace {

// Follows the group markers on a walk through the list.
class GroupTracker {
 public:
  explicit GroupTracker(UndoKind entering) : m_entering(entering) {}

  // Whether the element is such a marker, and outside any group.
  bool IsBoundary(const CUndoElement& element, UndoKind marker) {
    const UndoKind kind = element.Kind();
    if (kind == UndoKind::GroupBegin || kind == UndoKind::GroupEnd) m_inGroup = kind == m_entering;
    return kind == marker && !m_inGroup;
  }

 private:
  UndoKind m_entering;
  bool m_inGroup = false;
};

template <class Elements>
int32_t CountLevels(Elements elements, UndoKind entering, UndoKind marker) {
  GroupTracker groups(entering);
  int32_t count = 0;
  for (const auto& element : elements) count += groups.IsBoundary(*element, marker);
  return count;
}

}  // namespace

void CUndoList::OpenLevel() {
  DropRedo();
  Add<CUndoElement>(UndoKind::Start);
}

void CUndoList::CloseLevel() {
  if (m_position == m_elements.size()) return;
  Add<CUndoElement>(UndoKind::End);
  m_position = m_elements.size();
}

void CUndoList::RollBackLevel() {
  for (size_t i = m_elements.size(); i > m_position; --i) m_elements[i - 1]->Undo(*m_owner);
  DropRedo();
}

void CUndoList::Undo() {
  if (m_position == 0) return;
  if (m_elements[m_position - 1]->Kind() != UndoKind::End) return Clear();
  GroupTracker groups(UndoKind::GroupEnd);
  while (m_position > 0) {
    CUndoElement& element = *m_elements[m_position - 1];
    element.Undo(*m_owner);
    --m_position;
    if (groups.IsBoundary(element, UndoKind::Start)) return m_owner->NotifyAll(MI_UndoCount, UndoCount());
  }
  Clear();
}

void CUndoList::Redo() {
  if (m_position == m_elements.size()) return;
  if (m_elements[m_position]->Kind() != UndoKind::Start) return Clear();
  GroupTracker groups(UndoKind::GroupBegin);
  bool done = false;
  while (!done && m_position < m_elements.size()) {
    CUndoElement& element = *m_elements[m_position++];
    element.Redo(*m_owner);
    done = groups.IsBoundary(element, UndoKind::End);
  }
  // A group that was never closed reaches to the newest level.
  if (m_elements[m_position - 1]->Kind() != UndoKind::End) return Clear();
  m_owner->NotifyAll(MI_RedoCount, RedoCount());
}

int32_t CUndoList::UndoCount() const {
  return CountLevels(std::views::reverse(std::span(m_elements).first(m_position)), UndoKind::GroupEnd, UndoKind::End);
}

int32_t CUndoList::RedoCount() const {
  return CountLevels(std::span(m_elements).subspan(m_position), UndoKind::GroupBegin, UndoKind::Start);
}

void CUndoList::RemoveElementsReferring(const NupaNodePtr& node) {
  const auto refers = [&node](const std::unique_ptr<CUndoElement>& element) { return element->RefersTo(node); };
  m_position -= std::ranges::count_if(std::span(m_elements).first(m_position), refers);
  std::erase_if(m_elements, refers);
}

void CUndoList::DropRedo() { m_elements.resize(m_position); }

void CUndoList::Clear() {
  m_position = 0;
  DropRedo();
}
