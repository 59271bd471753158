// The settings of the header/footer pass.
#pragma once

#include "dibrel/Settings.h"

// The iterative computation; when off, the pairwise one.
extern CBoolSetting sts_hfNewComp;
// A regular expression: text that matches it is no header or footer.
extern CUStringSetting sts_hfFilter;
extern CBoolSetting sts_hfFilterCaseSensitive;
// Whether the pass also looks for the line numbers of pleading paper.
extern CBoolSetting sts_hfLineNumbers;
