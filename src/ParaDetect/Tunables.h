// The integer tunables of paragraph detection.
#pragma once

#include "zontak/Thresholds.h"

extern INT_THRESHOLD PdBulletsSeparator;        // what must follow a list number
extern INT_THRESHOLD PdBulletsMinRunLength;     // the fewest items of a numbered list
extern INT_THRESHOLD PdBulletsMinPuncless;      // the same when its numbers have no punctuation
extern INT_THRESHOLD PdLSPRoundUpMax;           // per cent below a standard line spacing that still count as it
extern INT_THRESHOLD PdCorrectVerticalSpacing;  // the rest are switches
extern INT_THRESHOLD PdVerticalSpacingAssert;
extern INT_THRESHOLD PdHarmoniseTabs;
extern INT_THRESHOLD PdForceExactLineSpacing;
extern INT_THRESHOLD PdCheckTheParasEnabled;
extern INT_THRESHOLD PdSlopeCompensationEnabled;
extern INT_THRESHOLD PdSpareSwitch;
