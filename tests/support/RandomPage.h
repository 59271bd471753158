// Seeded pages of any layout, for tests that look for crashes and lost words rather than for a given result:
//
//   const CPage page = RandomPage(seed).Build();
//
// A page has 1 to 200 zones: text blocks, labels, turned and upright vertical text, tables with joined cells, pictures,
// rule lines and frames. Zones overlap, some are tiny and some lie partly or wholly off the page. Text comes in several
// fonts, sizes, styles and colours, and in Latin, Arabic, Hebrew, Chinese, Japanese and Korean script. The same seed
// always gives the same page.
#pragma once

#include <cstdint>
#include <string>

#include "support/PageBuilder.h"

struct RandomPageSpec {
  PageBuilder builder;
  int dpi = PageBuilder::kTwipsPerInch;  // of the image that Build gives
  bool isScanned = false;                // the image has the page drawn into it
  int zoneCount = 0;                     // asked for; a zone whose text did not fit may hold fewer lines

  CPage Build() const { return isScanned ? builder.Scan(dpi) : builder.Build(dpi); }
};

inline constexpr int kMostRandomZones = 200;

// The zone count lies between 1 and `mostZones`, mostly towards the low end.
RandomPageSpec RandomPage(uint32_t seed, int mostZones = kMostRandomZones);

// A count from the environment, or the fallback when the variable is not set: lets a long run go locally while CI runs
// a short stretch.
int CountFromEnvironment(const char* variable, int fallback);
