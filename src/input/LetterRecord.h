// What recognised letters and the letters of forms have in common on their way into the physical page.
#pragma once

#include "dorvu/Types.h"
#include "input/PFontContext.h"
#include "zontak/Letter.h"

// The character with its flags and its choices. The box, the baseline and the font are left to the caller.
_LS_LETTER LetterRecordOf(const LETTER& letter, bool withAlternatives);

// 0 when the lookup fails.
int32_t FontIdOrNone(PFontContext& fonts, const CLetterCont& letters, const LETTER& letter, FontOrigin origin);
