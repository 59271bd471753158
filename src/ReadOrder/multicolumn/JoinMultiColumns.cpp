/*
 * Joins in two passes, after the free space around the columns has been measured. The first pass
 * joins plain continuations downwards. The second takes band after band and weighs it against the
 * one above and the one below: Weigh fills a candidate for each side and puts the conditions that
 * forbid a join into its `holds`, then LastJoinsUp or ChooseForMiddle picks a side. Some choices
 * first dissolve or merge columns, so weighing can change the bands. A band with nothing above it
 * is passed over and can only grow when the next one takes it in.
 */
#include "ReadOrder/multicolumn/JoinMultiColumns.h"

#include "Nupa/geometry/NupaNodeShapeObject.h"
#include "Nupa/logical/NupaLogPage.h"
#include "ReadOrder/detector/CROD.h"
#include "ReadOrder/multicolumn/BandList.h"
#include "ReadOrder/multicolumn/ReshapeBands.h"

namespace {

// Between two bands, in twips.
constexpr int32_t kTouchingGap = 50;
constexpr int32_t kMaxGapAcrossSeparators = 100;
constexpr int32_t kSingleLineGap = 200;
constexpr int32_t kSmallGap = 300;
constexpr int32_t kParagraphGap = 400;
constexpr int32_t kMaxUnbridgedGapUp = 700;
constexpr int32_t kMaxUnbridgedGapDown = 400;
constexpr int32_t kMaxGap = 2880;

// Across the columns, in twips.
constexpr int32_t kMinGutter = 50;
constexpr int32_t kNarrowGutter = 100;
constexpr int32_t kWideGutter = 200;
constexpr int32_t kRegularSpread = 200;
constexpr int32_t kMaxJoinedSpread = 300;
constexpr int32_t kAtPageEdge = 100;
constexpr int32_t kOffPageEdge = 200;
constexpr int32_t kExtraWidthPerColumn = 200;

constexpr int32_t kManyColumns = 3;

bool IsHeaderOrFooter(const NupaNode& node) { return (node.m_sign & SGN_HeaderORFooter) != 0; }
bool IsSingleLine(const NupaNode& node) { return CollectNodesOfType(node, NodeType::TextLine).size() == 1; }

// Widths of 3000, 3100 and 3190 differ by 190 and are regular. One column alone is not, although
// its spread is 0.
bool IsRegular(const NupaLMultiColumn& band) {
  const NupaLMultiColumn::Range widths = band.GetColumnWidthRange();
  return band.m_columns.size() > 1 && widths.largest - widths.smallest < kRegularSpread;
}

int64_t SumOfWidths(const NupaLMultiColumn& band) {
  int64_t sum = 0;
  for (const Ref<NupaLColumn>& column : band.m_columns) sum += Width(column->Box());
  return sum;
}

// Objects that overlap a column, or each other, are no obstacles.
void MeasureFreeSpace(const NupaLFramed& frame) {
  NupaNodeShapeObject shapes(frame.GetShapeByKind(ShapeKind::Extended));
  NodeList columns;
  frame.CollectColumns(columns);
  shapes.AddNodes(columns);

  NodeList objects;
  frame.CollectFrames(objects);
  for (const NupaNodePtr& node : objects) {
    if (!shapes.FindOverlapping(node->m_shape, NupaNodeShapeObject::OverlapTest::Boxes).empty()) continue;
    shapes.AddNode(node->GetShapeByKind(ShapeKind::Layout), node);
  }
  shapes.Build();
  shapes.GrowShapesToNeighbours();
}

// The same well-spaced columns, close below and without separators.
bool IsPlainContinuation(NupaLMultiColumn& upper, const Ref<NupaLMultiColumn>& lower) {
  if (IsHeaderOrFooter(upper) || IsHeaderOrFooter(*lower)) return false;
  if (lower->Box().top - upper.Box().bottom > kParagraphGap) return false;
  if (upper.MinColumnGap() < kWideGutter || lower->MinColumnGap() < kWideGutter) return false;

  const BandCandidate candidate{lower, upper.MatchColumns(lower)};
  const NupaColumnMatch& match = candidate.match;
  return candidate.PairsOff() && candidate.OneSidedGroups() == 0 && candidate.EdgeAgreements() > 0 &&
         !match.sectionsDiffer && match.unmatchedSeparators + match.nearSeparators == 0;
}

void JoinPlainContinuations(NupaLFramed& frame) {
  MultiColumnList& bands = frame.m_multiColumns;
  for (auto upper = bands.begin(); upper != bands.end(); ++upper) {
    // The joined band is tested again with its new successor, so a whole run of continuations ends
    // up in its topmost band.
    while (std::next(upper) != bands.end() && IsPlainContinuation(**upper, *std::next(upper))) {
      TakeInBand(frame, **upper, *std::next(upper));
    }
  }
}

// --- What rules a join out ---

bool KeepsColumnLayout(const NupaLMultiColumn& band, const BandCandidate& candidate) {
  const NupaColumnMatch& match = candidate.match;
  const NupaLMultiColumn& other = *candidate.neighbour;
  // A wide spread after the join is held against it only if one of the bands was regular before.
  if ((IsRegular(band) || IsRegular(other)) && match.maxWidth - match.minWidth > kMaxJoinedSpread) return false;
  if (match.minGap < kMinGutter) return false;
  // A joined gutter from 50 to 99 passes only if neither band had a minimum gap above 200: 80 is
  // accepted between bands with gaps of 150, but not if one of them has 300.
  return match.minGap >= kNarrowGutter || std::max(band.MinColumnGap(), other.MinColumnGap()) <= kWideGutter;
}

// A band of mere lines that runs out to an edge of the page, where the other does not.
bool IsPageWideRuling(const NupaLMultiColumn& band, const tagRECT& other, int32_t pageWidth) {
  // On a page 12000 wide this is 11800: a band that ends at 11900 is ruled out beside one that
  // ends at 11500. On the left, an edge below 100 stands against one above 200.
  const int32_t rightMargin = pageWidth - kOffPageEdge;
  return band.HasNoTextArea() && ((band.Box().left < kAtPageEdge && other.left > kOffPageEdge) ||
                                  (band.Box().right > rightMargin && other.right < rightMargin));
}

bool IsWiderRuling(const NupaLMultiColumn& band, const NupaLMultiColumn& other) {
  // The allowance grows with the band's own columns: three columns with a sum of 9000 are wider
  // than a neighbour with 8300, since 8300 + 600 = 8900.
  return band.HasNoTextArea() &&
         SumOfWidths(band) > SumOfWidths(other) + kExtraWidthPerColumn * std::ssize(band.m_columns);
}

bool IsBridged(const NupaLFramed& frame, int32_t gapTop, int32_t gapBottom) {
  return std::any_of(frame.m_frames.begin(), frame.m_frames.end(), [&](const NupaNodePtr& node) {
    return node->Box().top < gapTop && node->Box().bottom > gapBottom;
  });
}

BandCandidate Weigh(const NupaLFramed& frame, int32_t pageWidth, NupaLMultiColumn& band,
                    const Ref<NupaLMultiColumn>& neighbour, JoinChoice side) {
  const bool isUp = side == JoinChoice::Up;
  const int32_t gapTop = isUp ? neighbour->Box().bottom : band.Box().bottom;
  const int32_t gapBottom = isUp ? band.Box().top : neighbour->Box().top;
  // The gap is negative where the boxes overlap vertically, and then stays below all the gap
  // limits.
  BandCandidate candidate{neighbour, {}, gapBottom - gapTop};
  if (IsHeaderOrFooter(band) || IsHeaderOrFooter(*neighbour)) return candidate;

  // Stored in the candidate before `holds` is worked out, because KeepsColumnLayout reads the
  // match from there.
  const NupaColumnMatch& match = candidate.match = band.MatchColumns(neighbour);
  const bool sharesSeparator = match.sharedSeparators != 0;
  // Separators that are near each other without being shared forbid a join upwards at any gap, but
  // downwards only above 100.
  const bool separatorsBreakOff =
      !sharesSeparator && match.nearSeparators > 0 && (isUp || candidate.gap > kMaxGapAcrossSeparators);
  // A gap of 500 needs a bridging object downwards but not upwards. Bands with one column or a
  // shared separator do without.
  const bool needsBridge = !sharesSeparator && band.m_columns.size() > 1 &&
                           candidate.gap > (isUp ? kMaxUnbridgedGapUp : kMaxUnbridgedGapDown);
  // Upwards the width test is made for the last band alone; a band in the middle may be wider than
  // the one above it.
  const bool widthCounts = !isUp || frame.m_multiColumns.back() == &band;

  candidate.holds =
      !match.sectionsDiffer && candidate.gap <= kMaxGap && !separatorsBreakOff && KeepsColumnLayout(band, candidate) &&
      !IsPageWideRuling(band, neighbour->Box(), pageWidth) && !IsPageWideRuling(*neighbour, band.Box(), pageWidth) &&
      (!needsBridge || IsBridged(frame, gapTop, gapBottom)) && !(widthCounts && IsWiderRuling(band, *neighbour));
  return candidate;
}

// --- What speaks for one ---

bool LastJoinsUp(NupaLMultiColumn& band, const BandCandidate& up) {
  // With an unclean match, or more than one column without partner on either side, the join
  // depends on whether spanning columns can be dissolved, which already changes one of the bands.
  if (!up.IsClean() || up.match.thisOnly > 1 || up.match.otherOnly > 1) return DissolveSpanningColumns(band, up);
  if (band.m_columns.size() == 1 && (up.gap < kSingleLineGap || !IsSingleLine(band))) return true;
  // Without a shared separator, a gap of 300 is enough if all groups have partners, but too much
  // if one has none.
  return up.match.sharedSeparators != 0 || up.gap < (up.OneSidedGroups() == 0 ? kParagraphGap : kTouchingGap);
}

bool IsCleanAndAligned(const BandCandidate& candidate) { return candidate.IsClean() && candidate.EdgeAgreements() > 0; }

bool HasManyAlignedColumns(const BandCandidate& candidate) {
  return candidate.IsClean() && candidate.match.thisOnly == 0 && candidate.match.oneToOne >= kManyColumns &&
         candidate.EdgeAgreements() >= kManyColumns;
}

bool HasSameColumns(const BandCandidate& candidate) {
  // Bands that nearly touch may differ by one group without partner.
  const int32_t allowedExtras = candidate.gap < kTouchingGap ? 1 : 0;
  return candidate.IsClean() && (candidate.match.sharedSeparators != 0 || candidate.OneSidedGroups() <= allowedExtras);
}

JoinChoice ChooseByColumns(const BandCandidate& up, const BandCandidate& down) {
  const auto betterAligned = [&](bool upFits, bool downFits) {
    // Equal agreement goes up. The answer is Down also when neither side fits, so at least one
    // must fit before this is called.
    return upFits && (!downFits || down.EdgeAgreements() <= up.EdgeAgreements()) ? JoinChoice::Up : JoinChoice::Down;
  };

  const bool endsEarlyAtRight = down.match.thisOnly == 1 && !down.match.lastGroupMatched;
  // Downwards, columns that only the lower band has are no obstacle here, and one missing below is
  // accepted at any gap if the last group is unmatched. Upwards, one-sided groups need a gap below
  // 50.
  const bool alignsDown =
      IsCleanAndAligned(down) && (down.match.thisOnly == 0 || down.gap < kTouchingGap || endsEarlyAtRight);
  const bool alignsUp = IsCleanAndAligned(up) && (up.OneSidedGroups() == 0 || up.gap < kTouchingGap);
  if (alignsUp || alignsDown) return betterAligned(alignsUp, alignsDown);

  if (HasManyAlignedColumns(up) || HasManyAlignedColumns(down)) {
    return betterAligned(HasManyAlignedColumns(up), HasManyAlignedColumns(down));
  }

  // The weakest of the tests, without edge agreement. A single line above, 200 or more away, does
  // not draw the band up.
  if (HasSameColumns(up) && (up.gap < kSingleLineGap || !IsSingleLine(*up.neighbour))) return JoinChoice::Up;
  return HasSameColumns(down) ? JoinChoice::Down : JoinChoice::None;
}

// Nothing when the band's columns were merged, and it has to be weighed anew.
std::optional<JoinChoice> ChooseForMiddle(NupaLMultiColumn& band, const BandCandidate& up, const BandCandidate& down) {
  JoinChoice choice = ChooseByColumns(up, down);
  // A side chosen here has already cost the band its spanning columns, so the join has to follow.
  if (choice == JoinChoice::None) choice = DissolveSpanningColumns(band, up, down);
  if (choice != JoinChoice::None) return choice;

  // A band of mere lines may be cut finer than the one above. Where several of its columns stand
  // under one upper column they are merged first; otherwise `holds` alone decides for a join
  // upwards.
  if (band.HasNoTextArea() && up.match.oneToMany == 0 && up.match.manyToMany == 0) {
    if (up.match.manyToOne == 0) return up.holds ? JoinChoice::Up : JoinChoice::None;
    if (MergeColumnsUnder(band, *up.neighbour)) return std::nullopt;
  }

  // The last chance is for aligned columns with groups left over, at a gap below 300. Here down is
  // tried first.
  if (IsCleanAndAligned(down) && down.gap < kSmallGap) return JoinChoice::Down;
  return IsCleanAndAligned(up) && up.gap < kSmallGap ? JoinChoice::Up : JoinChoice::None;
}

// A band that has taken in a neighbour is weighed against its new ones.
void JoinNeighbours(NupaLFramed& frame, int32_t pageWidth) {
  for (auto position = frame.m_multiColumns.begin(); position != frame.m_multiColumns.end();) {
    NupaLMultiColumn& band = **position;
    const auto [previous, next] = NeighboursOfBand(frame, band);
    std::optional<JoinChoice> choice = JoinChoice::None;
    if (previous) {
      const BandCandidate up = Weigh(frame, pageWidth, band, previous, JoinChoice::Up);
      if (next) {
        choice = ChooseForMiddle(band, up, Weigh(frame, pageWidth, band, next, JoinChoice::Down));
      } else if (LastJoinsUp(band, up)) {
        choice = JoinChoice::Up;
      }
    }

    // The position moves on only when nothing happened. After a join or a merge the same band is
    // weighed again, which comes to an end because each time there is one band or at least one
    // column fewer.
    if (choice == JoinChoice::None) {
      ++position;
    } else if (choice) {
      // The neighbour goes into the band and not the other way round, so the position stays on an
      // entry that is still in the list.
      TakeInBand(frame, band, choice == JoinChoice::Up ? previous : next);
    }
  }
}

}  // namespace

void JoinMultiColumns(const CROD& rod, NupaLFramed& frame) {
  MeasureFreeSpace(frame);
  JoinPlainContinuations(frame);
  JoinNeighbours(frame, rod.m_logPage->m_PageSize.width);
}
