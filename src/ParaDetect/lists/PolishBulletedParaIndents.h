#pragma once

#include "Nupa/base/Ref.h"

// Snaps indents and tab stops to a common grid, leaning to the places that many paragraphs of a column share.
void PolishBulletedParaIndents(const NodeList& areas);
