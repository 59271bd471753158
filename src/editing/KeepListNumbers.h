// The store keeps a list's number only where the list starts or jumps, and each item after counts on from there. An
// edit that takes items away, or their area, would renumber those that follow it: these keep the number each item
// showed before the edit.
#pragma once

#include <vector>

#include "Nupa/base/Ref.h"
#include "dorvu/Types.h"
#include "editing/CRTPageFormatter.h"

struct ShownListNumber {
  Ref<NupaLPara> item;
  _LS_BULLETS bullets;
  int32_t number;
};

// In the order the page's lists are counted in.
std::vector<ShownListNumber> ShownListNumbers(const NupaLogPage& logPage);

// Once an edit has taken a list item away: every item still on the page whose number changed starts its list again at
// the number it showed, undoably. Nothing when no item has left.
void KeepListNumbers(CRTPageFormatter& editor, const std::vector<ShownListNumber>& before);
