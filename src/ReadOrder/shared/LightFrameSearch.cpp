/*
 * Groups untaken entries by growing one rectangle from a seed. Each round gathers what the box
 * overlaps, widens the box over it, ranks the nearest entries around it and tries them in turn by
 * recursion; a box that overlaps a taken entry fails. The tags carry the state from one search to
 * the next: each search that returns true takes at least its seed, so repeated calls run out of
 * candidates.
 */
#include "ReadOrder/shared/LightFrameSearch.h"

#include <map>

#include "Nupa/base/NupaNode.h"
#include "Nupa/geometry/BoxGrowth.h"

namespace {

using Entry = NupaNodeShapeObject::Entry;
using Tag = NupaNodeShapeObject::Tag;

constexpr Tag kUntaken = Tag::First;
constexpr Tag kTaken = Tag::Second;

NupaNodeShapeObject::Positions EntriesIn(NupaNodeShapeObject& list, const NupaShape& shape) {
  return list.FindOverlapping(shape, NupaNodeShapeObject::OverlapTest::Rectangles);
}

// The nearest candidates on one side: one in the same row or column, and one off to the side of that.
class SideCandidates {
 public:
  // A negative gap means that the entry does not lie on this side. After a diagonal at 30 one in
  // the band at 40 is still accepted, and Rank then ignores the diagonal.
  void Offer(const Entry& entry, int32_t gap, bool inBand) {
    if (gap < 0 || gap >= m_inBand.gap) return;
    if (inBand) {
      m_inBand = {&entry, gap};
    } else if (gap < m_diagonal.gap) {
      m_diagonal = {&entry, gap};
    }
  }

  void Rank(std::map<int32_t, const Entry*>& ranking, int32_t diagonalPenalty) const {
    if (m_inBand.entry) {
      ranking.emplace(m_inBand.gap, m_inBand.entry);
    } else if (m_diagonal.entry) {
      ranking.emplace(diagonalPenalty + m_diagonal.gap, m_diagonal.entry);
    }
  }

 private:
  struct Candidate {
    const Entry* entry = nullptr;
    int32_t gap = kMaxCoordinate;
  };

  Candidate m_inBand;
  Candidate m_diagonal;
};

// At most one candidate for each side, in the order in which to try them. On the way the box takes in those that it
// overlaps, and later ones are measured from the larger box.
std::map<int32_t, const Entry*> RankNeighbours(const NupaNodeShapeObject& list, tagRECT& covered) {
  SideCandidates left, right, up, down;
  int32_t extent = 0;
  for (const Entry& entry : list) {
    if (entry.tag != kUntaken) continue;
    const tagRECT& box = entry.node->Box();
    extent = std::max({extent, box.right, box.bottom});
    const bool sameRow = OverlapsVertically(covered, box);
    const bool sameColumn = OverlapsHorizontally(covered, box);
    left.Offer(entry, covered.left - box.right, sameRow);
    right.Offer(entry, box.left - covered.right, sameRow);
    up.Offer(entry, covered.top - box.bottom, sameColumn);
    down.Offer(entry, box.top - covered.bottom, sameColumn);
    if (sameRow && sameColumn && !IsVoidRect(box)) covered = Union(covered, box);
  }

  std::map<int32_t, const Entry*> ranking;
  // The extent puts diagonals last: with 1000, a diagonal at gap 20 ranks 1020, behind a row
  // neighbour at 300. On equal ranks the earlier side stays, as emplace does not overwrite.
  for (const SideCandidates* side : {&left, &right, &up, &down}) side->Rank(ranking, extent);
  return ranking;
}

}  // namespace

bool GrowLightFrame(NupaNodeShapeObject& list, NupaShape& box, NupaShape& previous) {
  if (Contains(previous.boundingRect, box.boundingRect)) return false;
  previous = box;
  box = NupaShape(box.boundingRect);

  const NupaNodeShapeObject::Positions hits = EntriesIn(list, box);
  if (hits.empty()) return false;
  NupaShape content;
  bool sticksOut = false;
  for (const auto& hit : hits) {
    if (hit->tag != kUntaken) return false;
    content.AppendRects(hit->node->m_shape);
    sticksOut |= !Contains(box.boundingRect, hit->node->Box());
  }

  tagRECT covered = content.boundingRect;
  const std::map<int32_t, const Entry*> neighbours = RankNeighbours(list, covered);
  // Ranking may also have widened the covered box. When it reaches past the box, the ranking is
  // dropped and a new round starts, as the larger box may overlap further entries, even taken
  // ones.
  if (!Contains(box.boundingRect, covered)) {
    box = NupaShape(covered);
    return GrowLightFrame(list, box, previous);
  }

  for (const auto& [rank, neighbour] : neighbours) {
    NupaShape trial(covered);
    GrowToOneRect(trial, neighbour->node->m_shape);
    if (Contains(covered, trial.boundingRect)) continue;
    // A candidate without a surface would never count as taken in, and be tried for ever.
    if (AnyRectsOverlap(trial, neighbour->shape) && GrowLightFrame(list, trial, previous)) {
      box = trial;
      return true;
    }
    // The failed trial has moved the previous box on; without the reset the next trial could be
    // refused as no progress.
    previous = box;
  }
  box = NupaShape(covered);
  return !sticksOut || GrowLightFrame(list, box, previous);
}

bool FindLightFrameCandidates(NupaNodeShapeObject& list, NodeList& nodes, NupaShape& shape) {
  nodes.clear();
  const auto seed = std::ranges::find(list.begin(), list.end(), kUntaken, &Entry::tag);
  if (seed == list.end()) return false;

  shape = seed->node->m_shape;
  NupaShape previous;
  const bool found = GrowLightFrame(list, shape, previous);
  // Not before the growth, which fails on a taken entry; but also when nothing was found, or the
  // next call would start from the same seed.
  seed->tag = kTaken;
  if (!found) return true;

  for (const auto& hit : EntriesIn(list, shape)) {
    nodes.push_back(hit->node);
    hit->tag = kTaken;
  }
  if (nodes.size() == 1) nodes.clear();
  return true;
}
