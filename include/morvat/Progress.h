#pragma once

#include "dibrel/Api.h"

// Receives a percentage (0 to 100) and the caller's context. A result other than 0 asks the running call to stop.
using ProgressCallback = int (*)(int percent, void* context);

// The callback that stands in for a null one. It never asks to stop.
MORVAT_API int DontDoAnything(int percent, void* context);
