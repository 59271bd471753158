/*
 * Turns border, shadow side and rounded corners together, so they stay consistent.
 */
#include "Nupa/logical/FrameDecoration.h"

#include "Nupa/geometry/Orientation.h"

void FrameDecoration::RotateDecoration(_LE_ROTATION turn) {
  RotateBorderSet(m_border, turn);
  RotateSideFlag(m_shadow.side, turn);
  RotateSideMask(m_roundCorner.corners, turn);
}
