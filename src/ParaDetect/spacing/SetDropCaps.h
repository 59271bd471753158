#pragma once

#include "Nupa/base/Ref.h"

// The page and the run may be null.
void SetDropCaps(const NodeList& dropFonts, const Ref<NupaLogPage>& logPage, const NodeList& areas,
                 const Ref<NupaTextRun>& defaultRun);
