// The settings of the page conversion, and three hooks that a developer can fill from outside.
#pragma once

#include "zontak/Thresholds.h"

// What to make of a letter's serif or pitch information.
enum class FontTraitHandling {
  Normal = 0,
  ToUndefined = 1,         // forget it
  UndefinedToDefault = 2,  // a letter without it is serif, or proportional
};

FontTraitHandling SerifHandling();
FontTraitHandling ProportionalHandling();

// They act on every converted page while they are not empty or 0.
extern ARRAY_THRESHOLD g_conversionXmlDumpPath;
extern INT_THRESHOLD g_conversionDrawSwitch;
extern ARRAY_THRESHOLD g_conversionFormPath;
