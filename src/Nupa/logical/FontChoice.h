// One candidate face and size that font mapping works out for a logical font. Distances are in twips.
#pragma once

#include <cstdint>
#include <string>

// How the size was settled, from the size that fits the letters' widths and the one that fits their heights.
enum class SizeDecision : int32_t {
  None = 0,
  SizesAgree = 1,
  SizesAgreeRoundedDown = 2,  // because the lines stand close
  SizesAgreeHalfPointLess = 3,
  Average = 4,
  AverageRoundedUp = 5,  // because the lines stand far apart
  Minimum = 6,
  BelowMinimum = 7,
  AverageAfterFailedShrink = 8,
  BetweenAverageAndMinimum = 9,
  BigFontScaled = 10,
  RoundedTowardsWidth = 11,
};

struct FontChoice {
  static constexpr int32_t kUnscaled = 1000;

  std::u16string m_name;
  int32_t m_fontSize = 0;
  bool m_trusted = false;  // the size is given, not estimated

  // From baseline to baseline: as measured on the page, and as this candidate would set it.
  int32_t m_origBl2Bl = 0;
  int32_t m_choiceBl2Bl = 0;

  int32_t m_avgHeightFactor = 0;
  int32_t m_avgWidthFactor = 0;
  int32_t m_avgScaleFactor = 0;  // per mille
  int32_t m_scaleDeviation = 0;
  uint8_t m_familyAndPitch = 0;

  // The face at this size.
  int32_t m_ascent = 0;
  int32_t m_descent = 0;
  int32_t m_internalLeading = 0;
  int32_t m_externalLeading = 0;
  int32_t m_baseLine = 0;  // of the font's first run

  // The way to the size: two sizes were tried, each with its line distance.
  int32_t m_yFactor = 0;
  int32_t m_firstSize = 0;
  int32_t m_secondSize = 0;
  int32_t m_firstBl2Bl = 0;
  int32_t m_secondBl2Bl = 0;
  SizeDecision m_decision = SizeDecision::None;

  // Agreement between the fonts of a page.
  bool m_movedToFront = false;  // to agree with a more used font
  bool m_servedAsReference = false;
  bool m_agreedInPlace = false;  // with a more used font, at the same index
};
