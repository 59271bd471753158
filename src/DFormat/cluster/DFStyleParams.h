// The tuning of the style finder and the heading clusterer: the settings below "Formatter.df.style.".
#pragma once

#include <cstdint>

#include "Nupa/base/NupaFormats.h"

// A "Metric" is the quantum to which an attribute is rounded, and a "Distance" the number of those that make one unit
// of difference. A "MaxDiff" weighs or caps a difference; for most paragraph attributes, one that is not positive
// switches it off.
struct DFStyleParams {
  // Reads the current settings. A pass does so at its start, and the values hold for its thread.
  static void Load();
  static const DFStyleParams& Current();
  // A switch below "Formatter.df.style.", traced like the numbers. None of the parameters is one yet.
  static bool GetBool(const char* name, bool defaultValue);

  int32_t maxCharStyles = 0;
  int32_t maxParaStyles = 0;
  float maxDiffAlignment = 0;
  float metricIndent = 0;
  float distanceIndent = 0;
  float maxDiffFirstLineIndent = 0;
  float maxDiffLeftIndent = 0;
  float maxDiffRightIndent = 0;
  float metricSpace = 0;
  float distanceSpace = 0;
  float maxDiffSpaceBefore = 0;
  float maxDiffSpaceAfter = 0;
  float unsetSpaceBefore = 0;
  float unsetSpaceAfter = 0;
  float metricLineSpace = 0;
  float distanceLineSpace = 0;
  float maxDiffLineSpacing = 0;
  float maxDiffBullets = 0;
  float maxDiffPagination = 0;
  float metricDropCap = 0;
  float maxDiffDropCap = 0;
  float maxDiffTabs = 0;
  float metricTabs = 0;
  float metricFontSize = 0;
  float unitFontSize = 0;
  float unitFontSizeHeading = 0;
  float maxDiffFontStyle = 0;
  float maxDiffUnderline = 0;
  float maxDiffStrikethrough = 0;
  float maxDiffSubsuperscript = 0;
  float maxDiffForegroundColor = 0;
  float maxDiffBackgroundColor = 0;
  float maxDiffLanguage = 0;
  float metricCharspacing = 0;
  float distanceCharSpacing = 0;
  float maxDiffFontName = 0;
  float maxDiffFontFamily = 0;
  float maxDiffFontPitch = 0;
  float maxDiffCharStyleFinder = 0;
  float multiplierCharStyleFinder = 0;
  float maxDiffParaStyleFinder = 0;
  float multiplierParaStyleFinder = 0;

  float indentDistance = 0;
  float spaceDistance = 0;
  float lineSpaceDistance = 0;
  float charSpacingDistance = 0;

  NupaCharFormat defaultCharFormat;
};
