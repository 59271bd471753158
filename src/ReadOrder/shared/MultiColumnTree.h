// Reshapes the tree around one multi-column.
#pragma once

#include "Nupa/base/Ref.h"

class CROD;

// Hangs it under the logical page, makes its subtree follow its side lists, and chains the areas of each column.
void AttachMultiColumnTree(const CROD& rod, const Ref<NupaLMultiColumn>& multiColumn);
// Its placed objects and nested frames become children of its parent; it goes when nothing is left in it.
void LiftFramesFromMultiColumn(const Ref<NupaLMultiColumn>& multiColumn);
