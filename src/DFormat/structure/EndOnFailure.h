#pragma once

#include "Util/DFTrace.h"

// Runs the body of an operation that writes its End line also when a RECERR leaves it.
template <class Body>
void EndOnFailure(DFTrace& trace, Body&& body) {
  try {
    body();
  } catch (RECERR) {
    trace.End();
    throw;
  }
}

// The same for an exception of any kind.
template <class Body>
void EndOnAnyFailure(DFTrace& trace, Body&& body) {
  try {
    body();
  } catch (...) {
    trace.End();
    throw;
  }
}
