// A page of vertical or right-to-left text is analysed turned or mirrored, so that its lines run from left to right.
#pragma once

class CROD;

// Both go by the detector's `m_detectDirection`, and do nothing for an upright page.
void TurnPage(const CROD& rod);
void TurnPageBack(const CROD& rod);
