/*
 * Keeps the undo elements in one list with a position that parts what is applied from what can be
 * redone. A message opens a level, pushes its elements and closes it; until then the position
 * stays before the level's start marker, which is how a rollback knows what to take back. Undo
 * walks back from the position and redo walks on from it, both after asking the level's elements
 * whether the step is possible. The walks and the counts share GroupTracker, so that they agree on
 * what one level is.
 */
#include "editing/undo/CUndoList.h"

#include <ranges>
#include <span>

#include "Util/LogSource.h"
#include "editing/CRTPageFormatter.h"
#include "editing/undo/NodeUndoElements.h"
#include "editing/undo/TextUndoElements.h"

namespace {

constexpr LogSource kLog{"RTPF", "CUndoList"};

// Follows the group markers on a walk through the list.
class GroupTracker {
 public:
  // `entering` is the group marker that the walk meets first: GroupEnd on the way back, GroupBegin
  // on the way forward. The other one leads out of the group again.
  explicit GroupTracker(UndoKind entering) : m_entering(entering) {}

  // Whether the element is such a marker, and outside any group.
  bool IsBoundary(const CUndoElement& element, UndoKind marker) {
    const UndoKind kind = element.Kind();
    if (kind == UndoKind::GroupBegin || kind == UndoKind::GroupEnd) m_inGroup = kind == m_entering;
    // Group markers lie inside a level, so the outer marker of that level is met outside the
    // group. In start, group-begin, end, start, end, start, group-end, end, a walk back for start
    // markers passes the later two, as group-end has been met, and accepts the first, which lies
    // beyond group-begin.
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
  AddStartMarker();
}

// While the level is open, the position still stands before its start marker. A position equal to
// the size means that RollBackLevel has dropped the level, and an end marker would have no start.
void CUndoList::CloseLevel() {
  if (m_undoPos != m_elements.size()) AddEndMarker();
}

void CUndoList::AddStartMarker() { Push<CUndoElement>(UndoKind::Start); }

void CUndoList::AddEndMarker() {
  Push<CUndoElement>(UndoKind::End);
  m_undoPos = m_elements.size();
}

void CUndoList::AddGroupBegin() { Push<CUndoElement>(UndoKind::GroupBegin); }
void CUndoList::AddGroupEnd() { Push<CUndoElement>(UndoKind::GroupEnd); }

CDeleteUndoElement& CUndoList::NewDeleteElement(const NupaNodePtr& node) { return Push<CDeleteUndoElement>(node); }
CNewUndoElement& CUndoList::NewNewElement(const NupaNodePtr& node) { return Push<CNewUndoElement>(node); }

CModifyUndoElement& CUndoList::NewModifyElement(const NupaNodePtr& node, UndoReport report) {
  return Push<CModifyUndoElement>(node, report);
}

CModifySubTreeUndoElement& CUndoList::NewModifySubTreeElement(const NupaNodePtr& node, UndoReport report) {
  return Push<CModifySubTreeUndoElement>(node, report);
}

CNewModifyUndoElement& CUndoList::NewNewModifyElement(const NupaNodePtr& node) {
  return Push<CNewModifyUndoElement>(node);
}

CModifyTreeUndoElement& CUndoList::NewModifyTreeElement(const NupaNodePtr& node, const NodePlace& target) {
  return Push<CModifyTreeUndoElement>(node, target);
}

CModifyLetterArrayUndoElement& CUndoList::NewModifyLetterArrayElement(Ref<NupaPhysPage> page, _LS_COUNTRANGE span,
                                                                      UndoReport report) {
  return Push<CModifyLetterArrayUndoElement>(std::move(page), span, report);
}

CRangeShiftUndoElement& CUndoList::NewRangeShiftElement() { return Push<CRangeShiftUndoElement>(); }

CPictureReplaceModifyUndoElement& CUndoList::NewPictureReplaceModifyElement(Ref<NupaPhysPage> page) {
  return Push<CPictureReplaceModifyUndoElement>(std::move(page));
}

CUndoElement& CUndoList::PushFront(std::unique_ptr<CUndoElement> element) {
  m_elements.push_back(std::move(element));
  return *m_elements.back();
}

void CUndoList::RollBackLevel() {
  // Newest first, as an element expects the state that its own change left behind. The position
  // has stayed before the level's start marker, so it bounds the loop and then lets DropRedo cut
  // the level off.
  for (size_t i = m_elements.size(); i > m_undoPos; --i) m_elements[i - 1]->Undo(*m_undoOwner);
  DropRedo();
}

// Called with a level to take: an end marker before the position for undo, a start marker after it for redo.
std::span<const std::unique_ptr<CUndoElement>> CUndoList::NextLevel(UndoStep step) const {
  const std::span<const std::unique_ptr<CUndoElement>> elements(m_elements);
  if (step == UndoStep::Undo) {
    // Back from the end marker to the level's start marker.
    GroupTracker groups(UndoKind::GroupEnd);
    size_t first = m_undoPos - 1;
    while (first > 0 && !groups.IsBoundary(*elements[first], UndoKind::Start)) --first;
    return elements.subspan(first, m_undoPos - first);
  }
  // On from the start marker to the level's end marker.
  GroupTracker groups(UndoKind::GroupBegin);
  size_t last = m_undoPos;
  while (last + 1 < elements.size() && !groups.IsBoundary(*elements[last], UndoKind::End)) ++last;
  return elements.subspan(m_undoPos, last + 1 - m_undoPos);
}

void CUndoList::ThrowIfHindered(UndoStep step) const {
  const std::span<const std::unique_ptr<CUndoElement>> level = NextLevel(step);
  // In the order that the step takes them: where an element taken earlier in the step changes a value of the store,
  // a later one finds it as the earlier one leaves it, and is not asked about it again.
  std::set<std::string> taken;
  const auto hindrance = [&](const std::unique_ptr<CUndoElement>& element) { return element->WhyNot(step, taken); };
  std::string why;
  if (step == UndoStep::Undo) {
    for (auto element = level.rbegin(); why.empty() && element != level.rend(); ++element) why = hindrance(*element);
  } else {
    for (auto element = level.begin(); why.empty() && element != level.end(); ++element) why = hindrance(*element);
  }
  if (why.empty()) return;
  kLog.Error((step == UndoStep::Undo ? "Cannot undo: " : "Cannot redo: ") + why, RECERR::GeneralError);
  throw RECERR::GeneralError;
}

void CUndoList::Undo() {
  if (m_undoPos == 0) return;
  if (m_elements[m_undoPos - 1]->Kind() != UndoKind::End) return Clear();
  ThrowIfHindered(UndoStep::Undo);
  GroupTracker groups(UndoKind::GroupEnd);
  while (m_undoPos > 0) {
    CUndoElement& element = *m_elements[m_undoPos - 1];
    element.Undo(*m_undoOwner);
    // Moved after the element is undone, so one that throws still counts as applied.
    --m_undoPos;
    if (groups.IsBoundary(element, UndoKind::Start)) return m_undoOwner->NotifyAll(MI_UndoCount, UndoCount());
  }
  // Reached when the walk met no start marker outside a group, so the list is out of order.
  Clear();
}

void CUndoList::Redo() {
  if (m_undoPos == m_elements.size()) return;
  if (m_elements[m_undoPos]->Kind() != UndoKind::Start) return Clear();
  ThrowIfHindered(UndoStep::Redo);
  GroupTracker groups(UndoKind::GroupBegin);
  bool done = false;
  while (!done && m_undoPos < m_elements.size()) {
    CUndoElement& element = *m_elements[m_undoPos++];
    element.Redo(*m_undoOwner);
    done = groups.IsBoundary(element, UndoKind::End);
  }
  // A group that was never closed reaches to the newest level.
  if (m_elements[m_undoPos - 1]->Kind() != UndoKind::End) return Clear();
  m_undoOwner->NotifyAll(MI_RedoCount, RedoCount());
}

int32_t CUndoList::UndoCount() const {
  // The walk goes back from the position, so a group is entered by its end marker and counts once,
  // by the end marker of its last level.
  return CountLevels(std::views::reverse(std::span(m_elements).first(m_undoPos)), UndoKind::GroupEnd, UndoKind::End);
}

int32_t CUndoList::RedoCount() const {
  return CountLevels(std::span(m_elements).subspan(m_undoPos), UndoKind::GroupBegin, UndoKind::Start);
}

void CUndoList::RemoveElementsReferring(const NupaNodePtr& node) {
  const auto refers = [&node](const std::unique_ptr<CUndoElement>& element) { return element->RefersTo(node); };
  // Lowered before the erasure, while the position still fits the old list: at 6, with two
  // matching elements before it and one behind, it becomes 4.
  m_undoPos -= std::ranges::count_if(std::span(m_elements).first(m_undoPos), refers);
  std::erase_if(m_elements, refers);
}

// Destroys the elements behind the position; a CPresenceUndoElement among them may take its
// detached node apart.
void CUndoList::DropRedo() { m_elements.resize(m_undoPos); }

void CUndoList::Clear() {
  // With the position at zero, DropRedo empties the whole list.
  m_undoPos = 0;
  DropRedo();
}
