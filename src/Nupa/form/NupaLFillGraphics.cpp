/*
 * Binds the fill graphics to a table of plain form element calls, without the range and neighbour
 * calls of letter fields.
 */
#include "Nupa/form/NupaLFillGraphics.h"

#include "Nupa/form/FormStoreCalls.h"

const FormElementCalls& NupaLFillGraphics::StoreCalls() const {
  static constexpr FormElementCalls kCalls = FORM_ELEMENT_CALLS(L_LFGR, LFillGraphics);
  return kCalls;
}

void NupaLFillGraphics::LoadDecoration() { LOAD_FRAME_DECORATION(L_LFGR); }

void NupaLFillGraphics::WriteDecoration() { WRITE_FRAME_DECORATION(L_LFGR); }
