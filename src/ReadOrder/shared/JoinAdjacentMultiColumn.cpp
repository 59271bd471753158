#include "ReadOrder/shared/JoinAdjacentMultiColumn.h"

#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/logical/NupaLogPage.h"
#include "ReadOrder/detector/CROD.h"

namespace {

constexpr int32_t kEdgeTolerance = 200;  // twips

Ref<NupaLMultiColumn> IfJoinable(const Ref<NupaLMultiColumn>& neighbour, const NupaLMultiColumn& multiColumn) {
  const bool sameKind = ((neighbour->m_sign ^ multiColumn.m_sign) & SGN_HeaderORFooter) == 0;
  return sameKind && neighbour->m_columns.size() == 1 ? neighbour : nullptr;
}

// Where the neighbour reaches an edge of the page, the band comes close to it too.
bool FollowsToPageEdges(const tagRECT& band, const tagRECT& neighbour, int32_t pageWidth) {
  return (neighbour.left != 0 || band.left <= kEdgeTolerance) &&
         (neighbour.right != pageWidth || band.right >= neighbour.right - kEdgeTolerance);
}

}  // namespace

bool JoinAdjacentMultiColumn(const CROD& rod, NupaLFramed& frame, NupaLMultiColumn& multiColumn) {
  MultiColumnList& bands = frame.m_multiColumns;
  const auto entry = std::find(bands.begin(), bands.end(), &multiColumn);
  if (multiColumn.m_columns.size() > 1 || entry == bands.end()) return false;

  const auto previous = entry == bands.begin() ? nullptr : IfJoinable(*std::prev(entry), multiColumn);
  const auto next = std::next(entry) == bands.end() ? nullptr : IfJoinable(*std::next(entry), multiColumn);
  const auto follows = [&](const Ref<NupaLMultiColumn>& neighbour) {
    return FollowsToPageEdges(multiColumn.Box(), neighbour->Box(), rod.m_logPage->m_PageSize.width);
  };
  // The page edges only steer the choice between the two neighbours: they can turn the previous band away, never the
  // next one, which is joined whenever the previous one is not.
  const Ref<NupaLMultiColumn> chosen = previous && follows(previous) && (!next || follows(next)) ? previous : next;
  if (!chosen) return false;

  multiColumn.JoinMultiColumn(chosen);
  EraseNode(bands, chosen);
  return true;
}
