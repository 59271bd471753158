// The text once the paragraphs are finished: their ranges count in the letters of the page or area that was formatted.
#pragma once

#include <vector>

#include "Nupa/base/LetterArray.h"
#include "Nupa/base/Ref.h"

// Null unless the owner is a physical page or an area.
LetterArray* OwnerLetters(NupaNode& owner);
// In order and at any depth.
std::vector<Ref<NupaLPara>> AllParasIn(const NodeList& areas);

constexpr bool EndsFinishedLine(const _LS_LETTER& letter) {
  return (letter.makeUp & (L_MU_ENDOFLINE | L_MU_SOFTBREAK)) != 0;
}
