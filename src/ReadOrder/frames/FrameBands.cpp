/*
 * Sorts the bands of a frame in one pass and empties simple bands into a column.
 */
#include "ReadOrder/frames/FrameBands.h"

#include "Nupa/layout/SideLists.h"

FrameBands::FrameBands(const NupaLFramed& frame) {
  for (const Ref<NupaLMultiColumn>& band : frame.m_multiColumns) {
    if (band->m_frames.empty() && band->m_columns.size() < 2) {
      (middle.empty() ? leading : trailing).push_back(band);
      continue;
    }
    // Simple bands held as trailing turn out to lie between complex ones. The splice also empties
    // trailing for the next run.
    middle.splice(middle.end(), trailing);
    middle.push_back(band);
    complex.push_back(band);
    hasPlacedObjects |= !band->m_frames.empty();
  }
}

void PourIntoColumn(const MultiColumnList& simple, NupaLColumn& column, NupaNodePtr sibling) {
  for (const Ref<NupaLMultiColumn>& band : NodesOf<NupaLMultiColumn>(simple)) {
    if (!band->m_columns.empty()) {
      // The anchor moves on, so the bands keep their order.
      if (const NupaNodePtr last = column.InsertAreasAfter(band->m_columns.front()->m_list, sibling)) sibling = last;
    }
    DiscardNode(band);
  }
}
