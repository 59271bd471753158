// Makes one multi-column of two that are one band of columns cut apart.
#include "Nupa/geometry/BoxGrowth.h"
#include "Nupa/layout/NupaLMultiColumn.h"
#include "Nupa/layout/NupaLRuleLine.h"

namespace {

// Both comparisons are strict, so a column whose room ends exactly at an edge of `box` does not
// grow past it.
bool CanGrowPast(const NupaLColumn& column, const tagRECT& box) {
  const tagRECT& room = column.m_extShape.boundingRect;
  return room.left < box.left && box.right < room.right;
}

// The search ends at a candidate that reaches further right than `next`, the column after this one.
ColumnList::iterator FindPartner(const NupaLColumn& column, const NupaLColumn* next, ColumnList& candidates) {
  for (auto entry = candidates.begin(); entry != candidates.end(); ++entry) {
    const tagRECT& box = (*entry)->Box();
    // Such a candidate stays in the list for a later column to try. Stopping here instead of
    // skipping relies on `candidates` running from left to right.
    if (next && (next->Box().left < box.left || next->Box().right < box.right)) break;
    if (OverlapsHorizontally(column.Box(), box)) return entry;
    // Without overlap, the two must each have room to cover the other. With columns at 0 to 1000
    // and 1200 to 2000, the first needs room beyond 2000 and the second needs room starting before
    // 0.
    if (CanGrowPast(column, box) && CanGrowPast(**entry, column.Box())) return entry;
  }
  return candidates.end();
}

void JoinColumns(NupaLMultiColumn& target, ColumnList& others) {
  for (auto entry = target.m_columns.begin(); entry != target.m_columns.end(); ++entry) {
    const auto next = std::next(entry);
    const auto partner = FindPartner(**entry, next == target.m_columns.end() ? nullptr : next->get(), others);
    if (partner == others.end()) continue;
    (*entry)->AbsorbColumn(*partner);
    // A partner is used up by one column, so it is neither absorbed twice nor added again by the
    // loop below.
    others.erase(partner);
  }
  for (const Ref<NupaLColumn>& column : std::exchange(others, {})) target.AddColumnGrowShape(column);
}

// Only the lines that run beside the target, as it is before it grows over the other, stay separators.
void JoinSeparators(NupaLMultiColumn& target, NupaLMultiColumn& other) {
  const auto runsBeside = [&target](const NupaLRuleLine& line) { return OverlapsVertically(line.Box(), target.Box()); };

  RuleLineList& kept = target.m_columnSeparators;
  for (auto entry = kept.begin(); entry != kept.end();) {
    entry = runsBeside(**entry) ? std::next(entry) : target.EraseColumnSeparator(entry);
  }
  for (const Ref<NupaLRuleLine>& line : std::exchange(other.m_columnSeparators, {})) {
    if (!runsBeside(*line)) {
      line->m_lineType &= ~LRT_ColumnSeparator;
    } else if (!ContainsNode(kept, line)) {
      kept.push_back(line);
    }
  }
}

}  // namespace

// `other` is held by value, so this reference keeps it alive until its own references are released
// at the end.
void NupaLMultiColumn::JoinMultiColumn(Ref<NupaLMultiColumn> other) {
  if (!other) return;
  JoinColumns(*this, other->m_columns);
  JoinSeparators(*this, *other);

  // A copy, because the frames are still needed after RemoveAllFrames has taken them from `other`.
  const NodeList frames = other->m_frames;
  other->RemoveAllFrames();
  AddFramesGrowShape(frames);
  GrowToOneRect(m_shape, other->m_shape);

  UnlinkNode(other);
  other->ReleaseReferences();
}

// Unlike JoinMultiColumn, this pairs no columns and does not unlink `other`. If `other` has no
// columns, its frames are not taken either.
void NupaLMultiColumn::TakeAllColumns(Ref<NupaLMultiColumn> other) {
  if (!other || other->m_columns.empty()) return;
  for (const Ref<NupaLColumn>& column : std::exchange(other->m_columns, {})) AddColumnGrowShape(column);
  AddFrames(other->m_frames);
}
