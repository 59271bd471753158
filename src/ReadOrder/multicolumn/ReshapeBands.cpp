/*
 * Changes the columns of neighbouring bands so that they can line up. Columns that span several of
 * the neighbour's are dissolved, and columns that share one upper column are merged. Which ones
 * may be dissolved is decided by FindSpanningColumns, from the match that was weighed before. With
 * a neighbour above only, the columns of either band may go; with one on both sides, only those of
 * the band itself, and the result names the side to join.
 */
#include "ReadOrder/multicolumn/ReshapeBands.h"

namespace {

constexpr int32_t kMaxTouchingDistance = 50;  // twips

// How the columns of one multi-column are examined against those of its neighbour.
struct SpanTest {
  int32_t NupaCoveredColumns::*distance;  // from the spanned columns to their multi-column's facing edge
  bool countsRoomToGrow = false;          // a column that could grow past one side counts twice
  int32_t extraDistance = 0;
};

// None unless each has room towards the columns that it spans, together they are smaller than `surfaceLimit`, and some
// other column has a clean partner.
NodeList FindSpanningColumns(const NupaLMultiColumn& multiColumn, const NupaLMultiColumn& neighbour,
                             const SpanTest& test, double surfaceLimit) {
  NodeList spanning;
  double surface = 0.0;
  bool hasCleanPair = false;
  for (const Ref<NupaLColumn>& column : multiColumn.m_columns) {
    const NupaCoveredColumns covered = neighbour.GetCoveredColumns(column);
    // With room to grow counted, a column over one neighbouring column that could reach past one
    // side gives 1 + 1 = 2 and is taken as spanning.
    if (covered.overlapCount + (test.countsRoomToGrow ? covered.overlapOneSide : 0) > 1) {
      // One column without room rules out all of them: a distance of 20 and an extra 30 make 50,
      // which still counts as touching.
      if (covered.*test.distance + test.extraDistance <= kMaxTouchingDistance) return {};
      spanning.push_back(column);
      surface += ShapeSurface(column->m_shape);
    } else if (covered.overlapCount == 1 && covered.overlapSpanning != 0) {
      hasCleanPair = true;
    }
  }
  // At least one clean pair must remain, as otherwise nothing would show that the two bands belong
  // together.
  return hasCleanPair && surface < surfaceLimit ? spanning : NodeList{};
}

bool SpansNeighbour(const BandCandidate& candidate) {
  const NupaColumnMatch& match = candidate.match;
  return candidate.holds && match.oneToOne > 0 && match.oneToMany > 0 && match.manyToOne == 0 &&
         match.manyToMany == 0 && candidate.EdgeAgreements() > 0;
}

bool IsSpannedByNeighbour(const BandCandidate& candidate) {
  const NupaColumnMatch& match = candidate.match;
  // Separators can stand in for agreeing edges, but only if none of them is left without a match.
  const bool sharesSeparators =
      match.sharedSeparators > 0 && match.nearSeparators > 0 && match.unmatchedSeparators == 0;
  return candidate.holds && match.oneToOne > 0 && match.manyToOne > 0 && match.oneToMany == 0 &&
         match.manyToMany == 0 && (candidate.EdgeAgreements() > 0 || sharesSeparators);
}

NodeList FindColumnsSpanning(const NupaLMultiColumn& multiColumn, const BandCandidate& candidate,
                             const SpanTest& test) {
  // Returns nothing for a side that is ruled out, so the caller can ask for both sides without
  // checking each.
  if (!candidate.holds || candidate.match.oneToMany == 0) return {};
  return FindSpanningColumns(multiColumn, *candidate.neighbour, test, ShapeSurface(candidate.neighbour->m_shape));
}

}  // namespace

bool DissolveSpanningColumns(NupaLMultiColumn& multiColumn, const BandCandidate& up) {
  NupaLMultiColumn& upper = *up.neighbour;
  NodeList spanning;
  if (SpansNeighbour(up)) {
    spanning = FindColumnsSpanning(multiColumn, up, {&NupaCoveredColumns::minBottomDistance, true});
    multiColumn.DissolveColumns(spanning);
  } else if (IsSpannedByNeighbour(up)) {
    // The roles are swapped: the upper band's columns are tested against this band, with the gap
    // between the two added to the distance and the upper band's own surface as the limit.
    const SpanTest test{&NupaCoveredColumns::minTopDistance, true, up.gap};
    spanning = FindSpanningColumns(upper, multiColumn, test, ShapeSurface(upper.m_shape));
    upper.DissolveColumns(spanning);
  }
  // True means that columns have been dissolved and the match in the candidate is out of date.
  return !spanning.empty();
}

JoinChoice DissolveSpanningColumns(NupaLMultiColumn& multiColumn, const BandCandidate& up, const BandCandidate& down) {
  if (!SpansNeighbour(up) && !SpansNeighbour(down)) return JoinChoice::None;
  const NodeList upward = FindColumnsSpanning(multiColumn, up, {&NupaCoveredColumns::minBottomDistance});
  const NodeList downward = FindColumnsSpanning(multiColumn, down, {&NupaCoveredColumns::minTopDistance});
  if (upward.empty() && downward.empty()) return JoinChoice::None;

  // If both sides have spanning columns, up needs strictly more agreeing edges: 3 against 2 goes
  // up, 2 against 2 goes down. Only the columns for the chosen side are dissolved.
  const bool joinsUp = downward.empty() || (!upward.empty() && up.EdgeAgreements() > down.EdgeAgreements());
  multiColumn.DissolveColumns(joinsUp ? upward : downward);
  return joinsUp ? JoinChoice::Up : JoinChoice::Down;
}

bool MergeColumnsUnder(NupaLMultiColumn& multiColumn, const NupaLMultiColumn& upper) {
  const size_t columnCount = multiColumn.m_columns.size();
  for (const Ref<NupaLColumn>& upperColumn : upper.m_columns) {
    NodeList under;
    multiColumn.CollectColumnsOverlappingX(upperColumn->m_shape, under);
    const std::vector<Ref<NupaLColumn>> columns = NodesOf<NupaLColumn>(under);
    // Starts at the second column, so an upper column with none or one below it changes nothing.
    for (size_t index = 1; index < columns.size(); ++index) NupaLMultiColumn::MergeColumns(columns[0], columns[index]);
  }
  // The caller weighs the band again on true, so this must not be reported unless the number of
  // columns has really gone down.
  return multiColumn.m_columns.size() < columnCount;
}
