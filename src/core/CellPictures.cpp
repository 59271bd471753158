/*
 * Pairs each picture found inside a logical table cell with a physical cell, and moves the
 * pictures only once all pairs are known.
 */
#include "core/CellPictures.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Nupa/base/NodeTree.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPCell.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "Nupa/table/NupaLCell.h"
#include "Nupa/table/NupaLPicture.h"

namespace {

bool HoldsCentreOf(const tagRECT& cell, const tagRECT& box) {
  // Halving drops the remainder, so edges 100 and 201 give 150. All four cell edges count as
  // inside; a centre on an edge shared by two cells goes to the first one collected.
  const int32_t x = (box.left + box.right) / 2, y = (box.top + box.bottom) / 2;
  return cell.left <= x && x <= cell.right && cell.top <= y && y <= cell.bottom;
}

}  // namespace

bool GiveCellPicturesBack(NupaPageHeader& page) {
  const std::vector<Ref<NupaPCell>> cells = CollectNodes<NupaPCell>(*page.m_physPage);
  // Gathered first, so that the early return on a picture without a cell leaves both trees
  // untouched.
  std::vector<std::pair<Ref<NupaLPicture>, Ref<NupaPCell>>> moves;
  for (const Ref<NupaLPicture>& picture : CollectNodes<NupaLPicture>(*page.m_logPage)) {
    if (!picture->FindAncestor<NupaLCell>()) continue;
    const auto cell = std::ranges::find_if(
        cells, [&](const Ref<NupaPCell>& each) { return HoldsCentreOf(each->Box(), picture->Box()); });
    if (cell == cells.end()) return false;
    moves.emplace_back(picture, *cell);
  }
  for (const auto& [picture, cell] : moves) MoveNodeToParent(picture, *cell);
  return true;
}
