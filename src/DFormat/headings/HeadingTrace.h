// The trace of heading detection, and what it reports when it fails.
#pragma once

#include "Util/DFTrace.h"
#include "Util/TraceLog.h"

inline constexpr char kHeadingSource[] = "DFormat/DFHeading";
inline constexpr TraceLog kHeadingTrace(TraceModule::DocFormatter, kHeadingSource);
inline constexpr DFFailureTexts kHeadingFailures{"Dorvu Error - Heading error", "Internal Error - Heading error"};
