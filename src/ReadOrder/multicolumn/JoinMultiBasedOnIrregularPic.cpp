/*
 * For each compact picture among the frame's own areas, finds the first unbroken run of bands that
 * overlap it vertically and lets the first band of the run take in later ones that pair off with
 * it and have separators near its own. A one-column band in between does not stop this if the band
 * after it lines up: that one is joined, and the content of the interrupting band goes along as
 * frames.
 */
#include "ReadOrder/multicolumn/JoinMultiBasedOnIrregularPic.h"

#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/SideLists.h"
#include "ReadOrder/multicolumn/BandCandidate.h"
#include "ReadOrder/multicolumn/BandList.h"

namespace {

constexpr double kMaxAspect = 3.0;
constexpr double kMaxBoxToSurface = 3.0;

bool IsCompact(const NupaShape& shape) {
  const tagRECT& box = shape.boundingRect;
  return std::max(Width(box), Height(box)) <= kMaxAspect * std::min(Width(box), Height(box)) &&
         RectSurface(box) <= kMaxBoxToSurface * ShapeSurface(shape);
}

bool LinesUpWithSeparators(NupaLMultiColumn& upper, const Ref<NupaLMultiColumn>& lower) {
  const BandCandidate candidate{lower, upper.MatchColumns(lower)};
  return candidate.PairsOff() && candidate.EdgeAgreements() > 0 && !candidate.match.sectionsDiffer &&
         candidate.match.nearSeparators > 0;
}

void JoinBandsBeside(NupaLFramed& frame, const tagRECT& picture) {
  MultiColumnList& bands = frame.m_multiColumns;
  const auto isBeside = [&](const Ref<NupaLMultiColumn>& band) { return OverlapsVertically(band->Box(), picture); };
  const auto first = std::find_if(bands.begin(), bands.end(), isBeside);
  if (first == bands.end()) return;
  const auto end = std::find_if_not(first, bands.end(), isBeside);

  NupaLMultiColumn& target = **first;
  for (auto entry = std::next(first); entry != end;) {
    // Steps on before the join, because a band that is taken in leaves the list; the reference
    // keeps it alive meanwhile.
    const Ref<NupaLMultiColumn> band = *entry++;
    if (LinesUpWithSeparators(target, band)) {
      TakeInBand(frame, target, band);
      continue;
    }
    // The band looked at next may already lie past the picture; only the end of the list rules it
    // out.
    if (band->m_columns.size() > 1 || entry == bands.end()) return;
    // A single column between two bands that line up only interrupts them.
    if (LinesUpWithSeparators(target, *entry)) {
      TakeInBand(frame, target, *entry);
      target.AddFrames(band->m_list);
      DiscardNode(band);
      return;
    }
  }
}

}  // namespace

void JoinMultiBasedOnIrregularPic(NupaLFramed& frame) {
  for (const Ref<NupaLArea>& area : NodesOf<NupaLArea>(frame.m_list)) {
    if (area->IsPicture() && IsCompact(area->m_shape)) JoinBandsBeside(frame, area->Box());
  }
}
