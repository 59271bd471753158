// Settles on one size for a candidate face, from the size that fits the letters' heights, the one that fits their
// widths and the distance of the lines. Everything is in twips.
#pragma once

#include <cstdint>
#include <functional>

#include "Nupa/logical/FontChoice.h"

struct SizeEvidence {
  int32_t halfSizeByHeight = 0;
  int32_t halfSizeByWidth = 0;
  int32_t lineDistance = 0;    // 0 when unknown
  int32_t recognisedSize = 0;  // 0 when unknown
  bool nonWestern = false;
  std::function<int32_t(int32_t size)> lineSpacingAt;  // of the face
};

struct DecidedSize {
  int32_t size = 0;
  SizeDecision decision = SizeDecision::None;
  int32_t firstTried = 0;
  int32_t secondTried = 0;
};

DecidedSize DecideFontSize(const SizeEvidence& evidence);
