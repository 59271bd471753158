/*
 * Turns areas to left-to-right by their text direction, and later applies the inverse turn to them
 * and to the cell content. Both passes set the page's storage rotation mode before they turn
 * anything and leave it at `MirrorAll`.
 */
#include "ParaDetect/TurnText.h"

#include "Nupa/geometry/Orientation.h"
#include "Nupa/logical/NupaLogPage.h"
#include "ParaDetect/TextTree.h"

namespace {

_LE_ROTATION TurnFor(_LE_TEXTDIRECTION direction) {
  switch (direction) {
    case L_TD_RIGHT_TO_LEFT:
      return L_ROT_MIRRORED;
    case L_TD_VERTICAL:
    case L_TD_ROTATED_RIGHT:
      return L_ROT_LEFT;
    case L_TD_ROTATED_LEFT:
      return L_ROT_RIGHT;
    default:
      return L_ROT_NONE;
  }
}

void TurnBack(NupaNode& node, _LE_TEXTDIRECTION direction, _LS_SIZE pageSize) {
  const _LE_ROTATION turn = TurnFor(direction);
  if (turn == L_ROT_NONE) return;
  // A quarter turn exchanged the page's sides, so the way back starts from the turned page: 12000
  // by 16000 becomes 16000 by 12000. The size is a copy, so the page keeps its own.
  if (IsQuarterTurn(turn)) std::swap(pageSize.width, pageSize.height);
  node.ChangeOrientation(InverseTurn(turn), pageSize);
  node.SetTextDirectionDeep(L_ROT_NONE);
}

}  // namespace

void TurnTextLeftToRight(NupaLogPage& page, const NodeList& areas) {
  page.SetStorageRotationMode(RotationMode::KeepMirrored);
  for (const Ref<NupaLArea>& area : AreasIn(areas)) {
    const _LE_ROTATION turn = TurnFor(area->m_txtDirection);
    if (turn != L_ROT_NONE) area->ChangeOrientation(turn, page.m_PageSize);
  }
  page.SetStorageRotationMode(RotationMode::MirrorAll);
}

void TurnTextBack(NupaLogPage& page, const NodeList& areas, const std::vector<DirectedNode>& cellContent) {
  page.SetStorageRotationMode(RotationMode::KeepNormal);
  // The inverse is worked out from `m_txtDirection`, which must still hold the direction that the
  // first turn used.
  for (const Ref<NupaLArea>& area : AreasIn(areas)) TurnBack(*area, area->m_txtDirection, page.m_PageSize);
  for (const auto& [direction, node] : cellContent) TurnBack(*node, direction, page.m_PageSize);
  page.SetStorageRotationMode(RotationMode::MirrorAll);
}
