/*
 * Defines the tunables, each with its default value as the first argument.
 */
#include "ParaDetect/Tunables.h"

// The default 2 is the Space bit alone; together with Punct, 1, it makes PunctAndSpace, 3.
INT_THRESHOLD PdBulletsSeparator(2, "PageFormatter_PD_bullets_separator",
                                 "bits:Punct,Space,PunctOrSpace,None=0,PunctAndSpace=3");
INT_THRESHOLD PdBulletsMinRunLength(2, "PageFormatter_PD_bullets_minrunlength");
// 500 items against the 2 above, so short lists whose numbers lack punctuation do not count.
INT_THRESHOLD PdBulletsMinPuncless(500, "PageFormatter_PD_bullets_minpuncless");
INT_THRESHOLD PdLSPRoundUpMax(5, "PageFormatter_PD_LSPRoundUpMax");
INT_THRESHOLD PdCorrectVerticalSpacing(1, "PageFormatter_PD_CorrectVerticalSpacing", bool_);
INT_THRESHOLD PdVerticalSpacingAssert(0, "PageFormatter_PD_VerticalSpacingASSERT", bool_);
INT_THRESHOLD PdHarmoniseTabs(1);
INT_THRESHOLD PdForceExactLineSpacing(0);
INT_THRESHOLD PdCheckTheParasEnabled(1);
INT_THRESHOLD PdSlopeCompensationEnabled(0);
INT_THRESHOLD PdSpareSwitch(1);
