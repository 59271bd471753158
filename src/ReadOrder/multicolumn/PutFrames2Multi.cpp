/*
 * Compares each object with each band by vertical overlap. An object beside two adjoining bands is
 * given to neither of them and stays loose.
 */
#include "ReadOrder/multicolumn/PutFrames2Multi.h"

#include "ReadOrder/multicolumn/BandList.h"

void PutFrames2Multi(NupaLFramed& frame) {
  for (const NupaNodePtr& node : NodesOf(frame.m_frames)) {
    const auto isBeside = [&](const Ref<NupaLMultiColumn>& band) {
      return band && OverlapsVertically(node->Box(), band->Box());
    };
    for (const Ref<NupaLMultiColumn>& band : frame.m_multiColumns) {
      if (!isBeside(band)) continue;
      const BandNeighbours neighbours = NeighboursOfBand(frame, *band);
      if (!isBeside(neighbours.previous) && !isBeside(neighbours.next)) band->AddFrame(node);
    }
  }
}
