/*
 * Keeps the entries of one list in order and, in the position buckets, the running left, right and
 * centre figures of their numbers. Callers ask Accepts, Follows or Matches first, since adding
 * checks nothing. A single Add updates the figures through OnAdd before the entry is stored;
 * erasing, splitting and bulk adding recompute them in OnChanged. Both ways lead to
 * ApplyPositions, which writes alignment, marker position and text start back into the entries,
 * and so into the text lines that own them.
 */
#include "ParaDetect/lists/PDBulletsBucket.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <numeric>

#include "ParaDetect/TextTree.h"
#include "ParaDetect/lists/PDSemanticNumberClassifier.h"
#include "zontak/Statistics.h"

namespace {

using Entries = PDBulletsBucket::Entries;

// Twips.
constexpr int32_t kMaxMisalignment = 72;
constexpr int32_t kTextStartReach = 72;

bool IsNextValue(const PDBullets& previous, const PDBullets& next) { return next.restart == previous.restart + 1; }

template <class Measure>
int32_t CommonestOnGrid(const Entries& entries, int32_t grid, Measure measure) {
  // Rounding to the grid first lets measures that differ by a few twips count as the same one.
  CHist histogram;
  for (const PDBullets* entry : entries) histogram.Add(NearestOnGrid(measure(*entry), grid));
  return histogram.GetMax();
}

// The position is now measured within the line, so the base changes too, whatever mode the bucket
// works in.
void PlaceByLeftSpace(PDBullets& entry, int32_t leftSpace) {
  entry.markerPosition = leftSpace;
  entry.positionBase = MarkerPositionBase::Line;
}

void PlaceFlushLeft(const Entries& entries) {
  const int32_t leftSpace = CommonestOnGrid(entries, kCoarseGrid, [](const PDBullets& e) { return e.lineLeftSpace; });
  for (PDBullets* entry : entries) PlaceByLeftSpace(*entry, leftSpace);
}

// Everything from 100 up counts as three digits, so 999 and 1000 fall into one group.
int DigitCount(const PDBullets* entry) { return entry->restart < 10 ? 1 : entry->restart < 100 ? 2 : 3; }

// Numbers that are flush right start at the same place only while they have the same length.
void PlaceByDigitCount(const Entries& entries) {
  for (auto first = entries.begin(); first != entries.end();) {
    // Each group holds at least its first entry, so the division below never meets a zero. For 8,
    // 9, 10, 11 with left spaces 300, 310, 200, 210, the first two get 305 and the last two 205.
    const auto last = std::find_if(first, entries.end(), [&](auto* e) { return DigitCount(e) != DigitCount(*first); });
    const int32_t sum = std::accumulate(first, last, 0, [](int32_t s, auto* e) { return s + e->lineLeftSpace; });
    const int32_t mean = sum / static_cast<int32_t>(last - first);
    for (; first != last; ++first) PlaceByLeftSpace(**first, mean);
  }
}

void SnapTextStarts(const Entries& entries) {
  const int32_t common = CommonestOnGrid(entries, kFineGrid, [](const PDBullets& e) { return e.origRect.right; });
  for (PDBullets* entry : entries) {
    // With a common start of 720, a marker that ends at 650 gets 720 (70 away), while one that
    // ends at 648 keeps its own (72 away).
    entry->textStart = std::abs(common - entry->origRect.right) < kTextStartReach ? common : entry->origRect.right;
  }
}

}  // namespace

void PDBulletsBucket::Add(PDBullets& entry) {
  OnAdd(entry);
  m_entries.push_back(&entry);
}

void PDBulletsBucket::AddAll(const PDBulletsBucket& other) {
  for (PDBullets* entry : other) Add(*entry);
  // Adding one by one may have given up a side halfway that fits over the whole list. Lefts of 0
  // and 200 fail (mean 100, smallest 0), but 0, 200, 0, 0 fit with a mean of 50.
  OnChanged();
}

void PDBulletsBucket::Erase(const PDBullets* entry) {
  if (std::erase(m_entries, entry) > 0) OnChanged();
}

void PDBulletsBucket::EraseRange(Position first, Position last) {
  m_entries.erase(first, last);
  OnChanged();
}

void PDBulletsBucket::SortByValue() {
  // Entries of equal value keep the order that they had.
  std::ranges::stable_sort(m_entries, {}, [](const PDBullets* entry) { return entry->restart; });
}

std::unique_ptr<PDBulletsBucket> PDBulletsBucket::SplitAfter(const PDBullets& entry) {
  const Position found = std::find(begin(), end(), &entry);
  if (found == end()) return nullptr;
  std::unique_ptr<PDBulletsBucket> rest = CloneEmpty();
  // Copied before the erase, which would invalidate the range. Splitting 1 to 5 after 3 leaves 1,
  // 2, 3 and returns 4, 5; splitting after the last entry returns an empty bucket, not null.
  std::for_each(found + 1, end(), [&](PDBullets* moved) { rest->Add(*moved); });
  EraseRange(found + 1, end());
  return rest;
}

std::unique_ptr<PDBulletsBucket> PDBulletsBucket::CloneEmpty() const {
  std::unique_ptr<PDBulletsBucket> clone = NewBucket();
  clone->SetOwner(m_owner);
  return clone;
}

// Each test compares the mean with one extreme only. Lefts of 100, 100, 400 have a mean of 200,
// which is 100 from the smallest, so they do not fit.
bool PDFormatPositionBucket::Spread::FitsLeft() const { return avgLeft - minLeft <= kMaxMisalignment; }
bool PDFormatPositionBucket::Spread::FitsRight() const { return maxRight - avgRight <= kMaxMisalignment; }
bool PDFormatPositionBucket::Spread::FitsLeftOfCentre() const { return avgCentre - minCentre <= kMaxMisalignment; }
bool PDFormatPositionBucket::Spread::FitsRightOfCentre() const { return lastCentre - avgCentre <= kMaxMisalignment; }

PDFormatPositionBucket::Spread PDFormatPositionBucket::SpreadOf(const PDBullets& entry) const {
  const int32_t base = m_positionMode == MarkerPositionBase::Line ? entry.m_lineShape.boundingRect.left : 0;
  const tagRECT& number = entry.m_number.rect;
  const int32_t left = number.left - base;
  const int32_t right = number.right - base;
  const int32_t centre = CenterX(number) - base;
  // For a single number the extremes equal the means, so it fits on every side.
  return {left, left, right, right, centre, centre, centre};
}

PDFormatPositionBucket::Spread PDFormatPositionBucket::Widened(Spread spread, int32_t count,
                                                               std::span<const PDBullets* const> added) const {
  // Mean times count gives back the sum, less the remainder that the division dropped. A mean of
  // 10 over 3 numbers, joined by 14, becomes 44 / 4 = 11. The count and the added entries must not
  // both be empty, or the division below fails.
  int32_t lefts = spread.avgLeft * count;
  int32_t rights = spread.avgRight * count;
  int32_t centres = spread.avgCentre * count;
  for (const PDBullets* entry : added) {
    const Spread own = SpreadOf(*entry);
    lefts += own.avgLeft;
    rights += own.avgRight;
    centres += own.avgCentre;
    spread.minLeft = std::min(spread.minLeft, own.minLeft);
    spread.maxRight = std::max(spread.maxRight, own.maxRight);
    spread.minCentre = std::min(spread.minCentre, own.minCentre);
    spread.lastCentre = std::max(spread.lastCentre, own.lastCentre);
    ++count;
  }
  spread.avgLeft = lefts / count;
  spread.avgRight = rights / count;
  spread.avgCentre = centres / count;
  return spread;
}

bool PDFormatPositionBucket::Accepts(const PDBullets& entry) const {
  if (IsEmpty()) return true;
  if (!IsNextValue(Back(), entry)) return false;
  // A trial on a copy: m_spread changes only when the entry is added.
  const Spread spread = Widened(m_spread, Size(), std::array{&entry});
  return (spread.FitsLeft() || spread.FitsRight() || spread.FitsCentre()) && PDBullets::SameFormat(Front(), entry);
}

bool PDFormatPositionBucket::Follows(const PDBullets& a, const PDBullets& b) const {
  const int32_t leftShift = a.m_number.rect.left - b.m_number.rect.left;
  const int32_t rightShift = a.m_number.rect.right - b.m_number.rect.right;
  // The two shifts add up to twice the shift of the centre, hence the doubled limit. Shifts of 100
  // and -90 fail on both sides, yet the centre has moved by only 5.
  const bool linedUp = std::abs(leftShift) <= kMaxMisalignment || std::abs(rightShift) <= kMaxMisalignment ||
                       std::abs(leftShift + rightShift) <= 2 * kMaxMisalignment;
  return linedUp && IsNextValue(a, b) && PDBullets::SameFormat(a, b);
}

bool PDFormatPositionBucket::Matches(const PDBulletsBucket& other) const {
  if (IsEmpty() || other.IsEmpty()) return false;
  if (!IsNextValue(Back(), other.Front()) || !PDBullets::SameFormat(Back(), other.Front())) return false;
  const Spread spread = Widened(m_spread, Size(), {other.begin(), other.end()});
  // Looser than Accepts, which wants both sides of the centre to fit: here one is enough.
  return spread.FitsLeft() || spread.FitsRight() || spread.FitsLeftOfCentre() || spread.FitsRightOfCentre();
}

std::unique_ptr<PDBulletsBucket> PDFormatPositionBucket::NewBucket() const {
  // Without this override a split or a clone would yield the base class, which takes anything.
  return std::make_unique<PDFormatPositionBucket>(m_positionMode);
}

void PDFormatPositionBucket::OnAdd(PDBullets& entry) {
  // The first entry gets no position yet; the second one's arrival places both.
  if (IsEmpty()) {
    m_spread = SpreadOf(entry);
    m_leftAligned = m_rightAligned = m_centred = true;
    return;
  }
  const Spread widened = Widened(m_spread, Size(), std::array{&entry});
  // Once a side fails it is neither updated nor tested again until OnChanged starts afresh.
  if (m_leftAligned) {
    m_spread.minLeft = widened.minLeft;
    m_spread.avgLeft = widened.avgLeft;
    m_leftAligned = m_spread.FitsLeft();
  }
  if (m_rightAligned) {
    m_spread.maxRight = widened.maxRight;
    m_spread.avgRight = widened.avgRight;
    m_rightAligned = m_spread.FitsRight();
  }
  if (m_centred) {
    m_spread.minCentre = widened.minCentre;
    m_spread.avgCentre = widened.avgCentre;
    // The newest number's centre, not the largest so far; OnChanged does the same with the last
    // entry.
    m_spread.lastCentre = SpreadOf(entry).lastCentre;
    m_centred = m_spread.FitsCentre();
  }
  // Passed along because it is not among the stored entries yet.
  ApplyPositions(&entry);
}

void PDFormatPositionBucket::OnChanged() {
  m_spread = {};
  if (!IsEmpty()) {
    m_spread = Widened(SpreadOf(Front()), 1, {begin() + 1, end()});
    m_spread.lastCentre = SpreadOf(Back()).lastCentre;
  }
  // An emptied bucket has a spread of zeros, which fits everywhere, so it starts again with all
  // sides aligned.
  m_leftAligned = m_spread.FitsLeft();
  m_rightAligned = m_spread.FitsRight();
  m_centred = m_spread.FitsCentre();
  ApplyPositions(nullptr);
}

void PDFormatPositionBucket::ApplyPositions(PDBullets* extra) {
  Entries entries(begin(), end());
  if (extra) entries.push_back(extra);
  if (entries.empty()) return;

  // Left wins whenever it fits, and is also the fallback when no side does.
  const bool flushLeft = m_leftAligned || (!m_rightAligned && !m_centred);
  const _LE_ALIGNMENT alignment = flushLeft ? L_ALIGN_LEFT : m_rightAligned ? L_ALIGN_RIGHT : L_ALIGN_CENTERED;
  for (PDBullets* entry : entries) {
    entry->markerAlignment = alignment;
    entry->positionBase = m_positionMode;
    // For flush left this is only provisional; PlaceFlushLeft replaces it.
    entry->markerPosition = alignment == L_ALIGN_RIGHT ? m_spread.avgRight : m_spread.avgCentre;
  }
  if (flushLeft) PlaceFlushLeft(entries);
  // These keep their right alignment, but their position becomes a left space within the line.
  if (alignment == L_ALIGN_RIGHT && entries.front()->type == L_BULT_NUMBER) PlaceByDigitCount(entries);
  SnapTextStarts(entries);
}

bool PDInvaliderBucket::Accepts(const PDBullets& entry) const {
  return PDFormatPositionBucket::Accepts(entry) && !entry.isInvalid;
}

void PDInvaliderBucket::Add(PDBullets& entry) {
  // Comes first, and the entry is still used afterwards, so it must stay at its address. Without
  // an owner the line's other candidates are left alone.
  if (m_owner) m_owner->KeepOnly(entry);
  PDFormatPositionBucket::Add(entry);
}

std::unique_ptr<PDBulletsBucket> PDInvaliderBucket::NewBucket() const {
  return std::make_unique<PDInvaliderBucket>(m_positionMode);
}
