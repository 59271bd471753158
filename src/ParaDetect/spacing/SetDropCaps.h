#pragma once

#include "Nupa/base/Ref.h"

// Records the drop capitals in the formats of their paragraphs, and moves each to the start of its paragraph. They are
// the letters in one of the fonts, or in a run that is marked so. The page and the run may be null.
void SetDropCaps(const NodeList& dropFonts, const Ref<NupaLogPage>& logPage, const NodeList& areas,
                 const Ref<NupaTextRun>& defaultRun);
