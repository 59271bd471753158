#include "Nupa/layout/NupaColumnMatch.h"

#include "Nupa/base/NodeSort.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLMultiColumn.h"
#include "Nupa/layout/NupaLRuleLine.h"
#include "Nupa/physical/NupaPZone.h"

namespace {

// In twips; both are exclusive.
constexpr int32_t kAlignedDistance = 50;
constexpr int32_t kNearSeparatorDistance = 100;

// The columns of one multi-column, from the first with content on, and its share of the open group.
struct Side {
  explicit Side(const ColumnList& columns)
      : next(std::ranges::find_if(columns, [](const auto& column) { return !column->m_list.empty(); })),
        end(columns.end()) {}

  bool AtEnd() const { return next == end; }
  const tagRECT& NextBox() const { return (*next)->Box(); }

  ColumnList::const_iterator next;
  ColumnList::const_iterator end;
  int count = 0;
  const NupaLColumn* last = nullptr;
};

// Goes over the columns of both sides from left to right, and counts each group when it closes.
class ColumnSweep {
 public:
  ColumnSweep(const ColumnList& own, const ColumnList& other) : m_own(own), m_other(other) {}

  bool HasColumnsOnBothSides() const { return !m_own.AtEnd() && !m_other.AtEnd(); }

  NupaColumnMatch Run() {
    m_match.minWidth = m_match.minGap = kMaxCoordinate;
    StartGroup(NextSide());
    while (!m_own.AtEnd() || !m_other.AtEnd()) {
      Side& side = NextSide();
      if (side.NextBox().left < m_groupRight || PartnerCanGrowOver(side)) {
        Join(side);
      } else if (Width(side.NextBox()) <= 0) {
        // A column of no width cannot start a group of its own: it is passed over, rather than ending the match of
        // the whole band, and with it the layout step, with an exception that nothing catches.
        ++side.next;
      } else {
        CloseGroup(side);
        StartGroup(side);
      }
    }
    CloseFinalGroup();
    if (m_match.minWidth == kMaxCoordinate) m_match.minWidth = 0;
    return m_match;
  }

 private:
  Side& NextSide() {
    if (m_own.AtEnd() || m_other.AtEnd()) return m_own.AtEnd() ? m_other : m_own;
    return m_own.NextBox().left <= m_other.NextBox().left ? m_own : m_other;
  }
  const Side& Opposite(const Side& side) const { return &side == &m_own ? m_other : m_own; }
  bool IsPair() const { return m_own.count == 1 && m_other.count == 1; }

  void StartGroup(Side& side) {
    m_own.count = m_other.count = 0;
    m_groupRight = side.NextBox().right;
    Join(side);
  }

  void Join(Side& side) {
    side.last = (side.next++)->get();
    ++side.count;
    m_groupRight = std::max(m_groupRight, side.last->Box().right);
  }

  // A group of the opposite side alone takes in a column that its last one has room to grow over.
  bool PartnerCanGrowOver(const Side& side) const {
    const Side& partner = Opposite(side);
    const int32_t right = side.NextBox().right;
    return side.count == 0 && partner.last->m_extShape.boundingRect.right >= right &&
           (partner.AtEnd() || partner.NextBox().left > right);
  }

  void MeasureWidth(int32_t width) {
    m_match.minWidth = std::min(m_match.minWidth, width);
    m_match.maxWidth = std::max(m_match.maxWidth, width);
  }

  void MeasureGap(int32_t left) {
    if (m_previousRight > 0) m_match.minGap = std::min(m_match.minGap, left - m_previousRight);
  }

  void CountUnevenGroup() {
    if (m_own.count == 1) {
      ++m_match.oneToMany;
    } else {
      ++(m_other.count == 1 ? m_match.manyToOne : m_match.manyToMany);
    }
  }

  void CountOneSidedGroup(bool measureGap) {
    const tagRECT& box = (m_own.count > 0 ? m_own : m_other).last->Box();
    ++(m_own.count > 0 ? m_match.thisOnly : m_match.otherOnly);
    MeasureWidth(Width(box));
    if (measureGap) MeasureGap(box.left);
  }

  // Here an edge only fails to line up when it lies too far to the right of the closing side's.
  void CountPair(const Side& closing) {
    const tagRECT& reference = closing.last->Box();
    const tagRECT& partner = Opposite(closing).last->Box();
    ++m_match.oneToOne;
    if (partner.left - reference.left < kAlignedDistance) ++m_match.leftAligned;
    if (partner.right - reference.right < kAlignedDistance) ++m_match.rightAligned;

    const tagRECT both = Union(reference, partner);
    if (&closing == &m_own) {
      MeasureWidth(Width(both));
    } else {
      MeasureWidth(both.right - reference.left);
      MeasureGap(reference.left);
    }
  }

  void CountFinalPair() {
    const tagRECT& own = m_own.last->Box();
    const tagRECT& other = m_other.last->Box();
    ++(OverlapsHorizontally(own, other) ? m_match.oneToOne : m_match.adjacentPairs);
    if (std::abs(own.left - other.left) < kAlignedDistance) ++m_match.leftAligned;
    if (std::abs(own.right - other.right) < kAlignedDistance) ++m_match.rightAligned;

    const tagRECT both = Union(own, other);
    MeasureWidth(Width(both));
    MeasureGap(both.left);
  }

  // `closing` is the side whose next column starts the next group.
  void CloseGroup(const Side& closing) {
    if (IsPair()) {
      CountPair(closing);
    } else if (m_own.count > 0 && m_other.count > 0) {
      CountUnevenGroup();
    } else {
      CountOneSidedGroup(&closing == &m_other);
    }
    m_match.previousGroupMatched = IsPair();
    m_previousRight = m_groupRight;
  }

  void CloseFinalGroup() {
    if (IsPair()) {
      CountFinalPair();
    } else if (m_own.count > 0 && m_other.count > 0) {
      CountUnevenGroup();
    } else if (m_own.count + m_other.count == 1) {
      CountOneSidedGroup(true);
    }
    m_match.lastGroupMatched = IsPair();
  }

  Side m_own;
  Side m_other;
  int32_t m_groupRight = 0;
  int32_t m_previousRight = 0;
  NupaColumnMatch m_match;
};

// That of the last area that has one.
int32_t SectionNumber(const NupaLMultiColumn& multiColumn) {
  int32_t section = 0;
  for (const Ref<NupaLArea>& area : CollectNodes<NupaLArea>(multiColumn)) {
    if (area->m_pZone && area->m_pZone->m_sectionNumber != 0) section = area->m_pZone->m_sectionNumber;
  }
  return section;
}

void CompareSections(int32_t own, int32_t other, NupaColumnMatch& match) {
  if (own == 0 || other == 0) return;
  match.sectionsEqual = own == other;
  match.sectionsDiffer = own != other;
}

// Both lists run from left to right. A line without partner only counts once the other list has ended.
void PairSeparators(const RuleLineList& ownLines, const RuleLineList& otherLines, NupaColumnMatch& match) {
  auto own = ownLines.begin();
  auto other = otherLines.begin();
  while (own != ownLines.end() && other != otherLines.end()) {
    const int32_t distance = (*own)->Box().left - (*other)->Box().left;
    if (std::abs(distance) >= kNearSeparatorDistance) {
      ++(distance > 0 ? other : own);
      continue;
    }
    ++match.nearSeparators;
    if (ContainsNode(ownLines, *other) || ContainsNode(otherLines, *own)) ++match.sharedSeparators;
    ++own;
    ++other;
  }
  match.unmatchedSeparators = std::distance(own, ownLines.end()) + std::distance(other, otherLines.end());
}

}  // namespace

NupaColumnMatch NupaLMultiColumn::MatchColumns(const Ref<NupaLMultiColumn>& other) {
  if (!other) return {};
  SortNodesByKey(m_columns, NodeKey::Left);
  SortNodesByKey(other->m_columns, NodeKey::Left);
  ColumnSweep sweep(m_columns, other->m_columns);
  if (!sweep.HasColumnsOnBothSides()) return {};

  NupaColumnMatch match = sweep.Run();
  CompareSections(SectionNumber(*this), SectionNumber(*other), match);
  SortNodesByKey(m_columnSeparators, NodeKey::Left);
  SortNodesByKey(other->m_columnSeparators, NodeKey::Left);
  PairSeparators(m_columnSeparators, other->m_columnSeparators, match);
  return match;
}
