/*
 * Binds the circle text to its own store functions; the order in which they run is left to the
 * base classes.
 */
#include "Nupa/form/NupaLCircleText.h"

#include "Nupa/form/FormStoreCalls.h"

const LetterFieldCalls& NupaLCircleText::FieldCalls() const {
  static constexpr LetterFieldCalls kCalls = LETTER_FIELD_CALLS(L_LCT, LCircleText);
  return kCalls;
}

void NupaLCircleText::LoadDecoration() { LOAD_FRAME_DECORATION(L_LCT); }

void NupaLCircleText::WriteDecoration() { WRITE_FRAME_DECORATION(L_LCT); }
