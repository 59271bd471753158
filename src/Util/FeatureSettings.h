// The library-wide switches that hosts reach only by key, and the lock that one of them governs. The exported ones are
// in morvat/Formatter.h.
#pragma once

#include <mutex>

#include "dibrel/Lock.h"
#include "dibrel/Settings.h"
#include "morvat/Formatter.h"

extern CBoolSetting sts_singleThreaded;                  // "Formatter.pf.singleThreaded"
extern CBoolSetting sts_oriStyleFinderEnabled;           // "Formatter.df.oriStyleFinderEnabled"
extern CIntSetting sts_headingFontSizeTolerancePercent;  // "Formatter.df.headingDetection.fontSizeTolerancePercent"
extern CBoolSetting sts_convertRFCToTruePage;            // "Formatter.pf.rod.convertRFCToTruePage", read by each run

// The DFM_ flags of the current settings collection.
uint32_t CurrentDocFormatMode();

// What SetDefaultFormattingValues has left. Every unit is at least 1.
const TDefaultValues& DefaultFormattingValues();

// Enters the global formatting lock when the current collection asks for single-threaded work:
//
//   const std::unique_lock lock = LockFormatting();
[[nodiscard]] std::unique_lock<tagCRITICAL_SECTION> LockFormatting();
