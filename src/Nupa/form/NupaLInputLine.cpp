/*
 * Supplies the L_LIL call table and decoration hooks through which the inherited letter-field
 * logic reaches the store.
 */
#include "Nupa/form/NupaLInputLine.h"

#include "Nupa/form/FormStoreCalls.h"

const LetterFieldCalls& NupaLInputLine::FieldCalls() const {
  static constexpr LetterFieldCalls kCalls = LETTER_FIELD_CALLS(L_LIL, LInputLine);
  return kCalls;
}

void NupaLInputLine::LoadDecoration() { LOAD_FRAME_DECORATION(L_LIL); }

void NupaLInputLine::WriteDecoration() { WRITE_FRAME_DECORATION(L_LIL); }
