/*
 * Measures and rearranges a row of columns on working shapes, one per entry, so that a layout can
 * be tried without touching the columns themselves. StoreShapes takes the shapes from the columns,
 * the moving and resizing methods change only the entries, and RestoreShapes writes them back.
 * SaveShapes and LoadShapes do the same with a separate snapshot, which lets a caller undo a
 * failed attempt. Gaps are measured between neighbouring entries, so the row has to run from left
 * to right.
 */
#include "Nupa/layout/NupaColumnShapeList.h"

#include <numeric>

namespace {

using Entry = NupaColumnShapeList::Entry;

// One rectangle with the entry's top and bottom; unset when that is void.
NupaShape Spanning(const Entry& entry, int32_t left, int32_t right) {
  NupaShape shape;
  shape.AddRect({left, entry.Box().top, right, entry.Box().bottom});
  return shape;
}

// ExtendLeft and ExtendRight take outward distances. Moving 1000 to 3000 onto 900 to 2800 passes
// 100 and -200.
void MoveEdgesTo(NupaShape& shape, int32_t left, int32_t right) {
  shape.ExtendLeft(shape.boundingRect.left - left);
  shape.ExtendRight(right - shape.boundingRect.right);
}

// Towards the middle of the column's expanded shape, without uncovering its content or passing the bounds.
int32_t CentringShift(const Entry& entry, int32_t leftBound, int32_t rightBound) {
  const NupaColumnShapeList::Margins room = entry.GetMargins(ShapeKind::Expanded);
  const tagRECT content = entry.BoxOfKind(ShapeKind::Plain);
  const tagRECT& box = entry.Box();
  const int32_t wanted = room.right / 2 - room.left / 2;
  // With 100 of room on the left and 500 on the right, 250 - 50 = 200 is wanted. If the content
  // starts 120 after the box, the shift stops at 120. The outer max keeps a bound that is already
  // passed from turning the shift around.
  if (wanted > 0) return std::max(std::min({wanted, content.left - box.left, rightBound - box.right}), 0);
  return std::min(std::max({wanted, content.right - box.right, leftBound - box.left}), 0);
}

}  // namespace

tagRECT Entry::BoxOfKind(ShapeKind kind) const {
  // Main is the entry's working shape, while the other kinds come from the column and do not
  // follow when the entry moves.
  return kind == ShapeKind::Main ? Box() : column->GetShapeByKind(kind).boundingRect;
}

// A margin is positive where the other shape reaches beyond the box. For Plain, that means
// uncovered content.
NupaColumnShapeList::Margins Entry::GetMargins(ShapeKind kind) const {
  const tagRECT other = BoxOfKind(kind);
  return {Box().left - other.left, other.right - Box().right};
}

void Entry::MoveTo(int32_t left) { shape = Spanning(*this, left, left + Width(Box())); }

void Entry::ShiftBy(int32_t delta) { MoveTo(Box().left + delta); }

// On failure the entry keeps its old shape.
bool Entry::MoveToWithin(int32_t left, const NupaShape& limit) {
  NupaShape moved = Spanning(*this, left, left + Width(Box()));
  if (!ContainsHorizontally(limit.boundingRect, moved.boundingRect)) return false;
  shape = std::move(moved);
  return true;
}

// Narrowing keeps the left edge and does not consult `limit`. Widening keeps the right edge as far
// as `limit` allows, and the rest goes to the right: 1000 to 3000 widened to 2500 within 800 to
// 4000 becomes 800 to 3300. Edges other than Left are refused, and a refusal changes nothing.
bool Entry::SetWidthWithin(int32_t width, Edge edge, const NupaShape& limit) {
  if (edge != Edge::Left) return false;
  if (Width(Box()) > width) {
    shape = Spanning(*this, Box().left, Box().left + width);
  } else if (Width(Box()) < width) {
    const int32_t left = std::max(limit.boundingRect.left, Box().right - width);
    NupaShape widened = Spanning(*this, left, left + width);
    if (widened.boundingRect.right > limit.boundingRect.right) return false;
    shape = std::move(widened);
  }
  return true;
}

void NupaColumnShapeList::StoreShapes() {
  for (Entry& entry : m_entries) entry.shape = entry.column->m_shape;
}

void NupaColumnShapeList::RestoreShapes() {
  for (const Entry& entry : m_entries) entry.column->m_shape = entry.shape;
}

std::vector<NupaShape> NupaColumnShapeList::SaveShapes() const {
  std::vector<NupaShape> shapes;
  for (const Entry& entry : m_entries) shapes.push_back(entry.shape);
  return shapes;
}

void NupaColumnShapeList::LoadShapes(const std::vector<NupaShape>& shapes) {
  // Shapes are matched by index, and surplus ones on either side are ignored.
  for (size_t i = 0; i < std::min(size(), shapes.size()); ++i) m_entries[i].shape = shapes[i];
}

int32_t NupaColumnShapeList::MinWidth(ShapeKind kind) const {
  int32_t width = empty() ? 0 : kMaxCoordinate;
  for (const Entry& entry : m_entries) width = std::min(width, Width(entry.BoxOfKind(kind)));
  return width;
}

int32_t NupaColumnShapeList::MaxWidth(ShapeKind kind) const {
  int32_t width = 0;
  for (const Entry& entry : m_entries) width = std::max(width, Width(entry.BoxOfKind(kind)));
  return width;
}

std::vector<int32_t> NupaColumnShapeList::Gaps(ShapeKind kind) const {
  std::vector<int32_t> gaps;
  for (size_t i = 1; i < size(); ++i) {
    // Negative when the two neighbours overlap.
    gaps.push_back(m_entries[i].BoxOfKind(kind).left - m_entries[i - 1].BoxOfKind(kind).right);
  }
  return gaps;
}

int32_t NupaColumnShapeList::MinGap() const { return size() < 2 ? 0 : std::ranges::min(Gaps(ShapeKind::Main)); }

int32_t NupaColumnShapeList::MaxGap() const {
  return size() < 2 ? 0 : std::max(std::ranges::max(Gaps(ShapeKind::Main)), 0);
}

int32_t NupaColumnShapeList::TotalGap(ShapeKind kind) const {
  const std::vector<int32_t> gaps = Gaps(kind);
  // Overlaps count against the gaps: 300 and -50 give 250.
  return std::accumulate(gaps.begin(), gaps.end(), 0);
}

NupaColumnShapeList::Margins NupaColumnShapeList::MinMargins(ShapeKind kind) const {
  Margins least = empty() ? Margins{} : Margins{kMaxCoordinate, kMaxCoordinate};
  for (const Entry& entry : m_entries) {
    const Margins margins = entry.GetMargins(kind);
    // The two sides may come from different entries. Together they tell how far the whole row can
    // move before the first entry runs out of room.
    least = {std::min(least.left, margins.left), std::min(least.right, margins.right)};
  }
  return least;
}

NupaColumnShapeList::Margins NupaColumnShapeList::MaxMargins(ShapeKind kind) const {
  Margins most = empty() ? Margins{} : Margins{kMinCoordinate, kMinCoordinate};
  for (const Entry& entry : m_entries) {
    const Margins margins = entry.GetMargins(kind);
    most = {std::max(most.left, margins.left), std::max(most.right, margins.right)};
  }
  return most;
}

NupaShape NupaColumnShapeList::GetBoundingShape() const {
  NupaShape shape;
  for (const Entry& entry : m_entries) shape.AddRect(entry.Box());
  return shape;
}

void NupaColumnShapeList::ShiftAll(int32_t delta) {
  for (Entry& entry : m_entries) entry.ShiftBy(delta);
}

// Takes over the given positions as they are, whereas AlignEdges first shifts them to where this
// row starts.
void NupaColumnShapeList::MatchEdges(const std::vector<NupaShape>& shapes) {
  for (size_t i = 0; i < std::min(size(), shapes.size()); ++i) {
    MoveEdgesTo(m_entries[i].shape, shapes[i].boundingRect.left, shapes[i].boundingRect.right);
  }
}

void NupaColumnShapeList::AlignEdges(const std::vector<NupaShape>& reference) {
  if (empty() || size() != reference.size()) return;
  if (size() == 1) {
    AlignSingleEntry(reference.front());
    return;
  }

  // For entries at 1000 to 3000 and 3500 to 5500 and a reference of 0 to 2200 and 2500 to 4700,
  // the offset is 1000. The right edges move to 3200 and 5700, a growth of 0 on the left and 200
  // on the right. The final shift of -100 gives 900 to 3100 and 3400 to 5600.
  const int32_t offset = m_entries.front().Box().left - reference.front().boundingRect.left;
  Margins leastGrowth{kMaxCoordinate, kMaxCoordinate};
  for (size_t i = 0; i < size(); ++i) {
    Entry& entry = m_entries[i];
    const tagRECT target = Translated(reference[i].boundingRect, offset, 0);
    // The growth has to be read before MoveEdgesTo changes the box.
    leastGrowth.left = std::min(leastGrowth.left, entry.Box().left - target.left);
    leastGrowth.right = std::min(leastGrowth.right, target.right - entry.Box().right);
    MoveEdgesTo(entry.shape, target.left, target.right);
  }
  // Shares the growth evenly between the two sides.
  const int32_t shift = (leastGrowth.left - leastGrowth.right) / 2;
  for (Entry& entry : m_entries) MoveEdgesTo(entry.shape, entry.Box().left + shift, entry.Box().right + shift);
}

void NupaColumnShapeList::AlignSingleEntry(const NupaShape& reference) {
  Entry& entry = m_entries.front();
  const int32_t width = Width(reference.boundingRect);
  // Keeps the middle in place: 1000 to 3000 with a reference width of 2400 becomes 800 to 3200.
  const int32_t left = entry.Box().left - (width - Width(entry.Box())) / 2;
  MoveEdgesTo(entry.shape, left, left + width);
}

// Despite its name this changes the entries, and on false those already handled keep their new
// shapes. A wider column is narrowed to `width` too.
bool NupaColumnShapeList::CanWidenColumns(int32_t width, int32_t nearGap, int32_t farGap) {
  const auto leftBound = [this](size_t i, int32_t gap) { return i == 0 ? 0 : m_entries[i - 1].Box().right + gap; };
  const auto rightBound = [this](size_t i, int32_t gap) {
    return i + 1 == size() ? kMaxCoordinate : m_entries[i + 1].Box().left - gap;
  };
  const int32_t leastGap = farGap - nearGap;

  for (size_t i = 0; i < size(); ++i) {
    tagRECT room = m_entries[i].BoxOfKind(ShapeKind::Extended);
    // The left neighbour already has its new width here and the right one does not, so the two
    // sides use different gaps. With a `farGap` of 400 and a `nearGap` of 100, they are 400 and
    // 300.
    room.left = std::max(room.left, leftBound(i, farGap));
    room.right = std::min(room.right, rightBound(i, leastGap));
    NupaShape limit;
    limit.AddRect(room);
    if (!m_entries[i].SetWidthWithin(width, Entry::Edge::Left, limit)) return false;
  }
  // Going from right to left, each column sees its right neighbour in its final place and can use
  // the space that one has freed.
  for (size_t i = size(); i-- > 0;) {
    m_entries[i].ShiftBy(CentringShift(m_entries[i], leftBound(i, leastGap), rightBound(i, leastGap)));
  }
  return true;
}

bool NupaColumnShapeList::ShiftIntoBounds(int32_t gap, int32_t tolerance) {
  if (empty()) return true;
  int32_t left = m_entries.front().Box().left;
  for (Entry& entry : m_entries) {
    // Packs the row from the first entry's left edge with equal gaps, keeping the widths. A false
    // return leaves the entries moved so far where they are.
    entry.MoveTo(left);
    const Margins uncovered = entry.GetMargins(ShapeKind::Plain);
    if (uncovered.left > tolerance || uncovered.right > tolerance) return false;
    left = entry.Box().right + gap;
  }

  const Margins room = MinMargins(ShapeKind::Extended);
  const Margins uncovered = MaxMargins(ShapeKind::Plain);
  if (uncovered.left > 0 && uncovered.right < 0) {
    // The shift uses all the slack, not just the uncovered part. With 30 uncovered on the left, 80
    // to spare on the right and 50 of room on the left, the row moves left by 50. If both sides
    // have uncovered content, nothing moves, and up to `tolerance` stays uncovered.
    ShiftAll(std::max(uncovered.right, -room.left));
  } else if (uncovered.left < 0 && uncovered.right > 0) {
    ShiftAll(std::min(-uncovered.left, room.right));
  }
  return true;
}
