/*
 * Turns the page for analysis and back again. The way back is the inverse of the detector's
 * direction, so that direction must stay the same between the two calls.
 */
#include "ReadOrder/detector/PageTurn.h"

#include "Nupa/geometry/Orientation.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "ReadOrder/detector/CROD.h"

void TurnPage(const CROD& rod) {
  if (rod.m_detectDirection == L_ROT_NONE) return;
  rod.m_pageHeader->ChangeOrientationWithMode(rod.m_detectDirection, rod.m_logPage->m_PageSize,
                                              RotationMode::KeepMirrored);
}

void TurnPageBack(const CROD& rod) {
  if (rod.m_detectDirection == L_ROT_NONE) return;
  rod.m_pageHeader->ChangeOrientationWithMode(InverseTurn(rod.m_detectDirection), rod.m_logPage->m_PageSize,
                                              RotationMode::KeepNormal);
  // Upright pages have returned above and keep the text directions they have.
  rod.m_pageHeader->SetTextDirectionDeep(L_ROT_NONE);
}
