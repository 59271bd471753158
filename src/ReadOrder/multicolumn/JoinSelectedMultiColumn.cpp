/*
 * Works the list as a queue: a multi-column that was joined goes to the back and is tried again,
 * and one that has left the frame is skipped.
 */
#include "ReadOrder/multicolumn/JoinSelectedMultiColumn.h"

#include "Nupa/layout/NupaLFramed.h"
#include "ReadOrder/shared/JoinAdjacentMultiColumn.h"

void JoinSelectedMultiColumn(const CROD& rod, NupaLFramed& frame, NodeList& selected) {
  for (; !selected.empty(); selected.pop_front()) {
    const Ref<NupaLMultiColumn> band = selected.front().As<NupaLMultiColumn>();
    if (!band || !ContainsNode(frame.m_multiColumns, band)) continue;
    if (JoinAdjacentMultiColumn(rod, frame, *band)) selected.push_back(band);
  }
}
