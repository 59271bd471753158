// What steers layout detection. The switches are copies of the settings "Formatter.pf.rod." + name; the detector and
// the host may change them afterwards.
#pragma once

#include <cstdint>

struct RodParameters {
  // With the values of the current settings collection.
  RodParameters();

  bool keepZoneOrder;
  bool keepZoneOrderActPage_Hidden;  // the zone order is kept on the page in hand
  bool detectLayoutTable;
  bool graphicsInTable;  // when off, a picture in a column counts against a table
  bool textOnImage;
  bool growingHorizontalyWithCharExpand;
  bool joinArea;
  bool joinAreaOnFontSizeDiff;
  bool columnWideRuleLineBreaksColumn;
  bool singleFrameAsArea;

  bool joinAreaStrict = true;
  int32_t minColumnObjectArea = 250000;  // square twips: the smallest box that width detection places
  double tallObjectPageShare = 0.35;     // of the page height: above it, width detection calls an object tall
};
