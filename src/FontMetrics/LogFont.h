// A request for a font.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

struct LOGFONTW {
  static constexpr int32_t kNormalWeight = 400;
  static constexpr int32_t kBoldWeight = 700;

  int32_t lfHeight = 0;
  int32_t lfWidth = 0;
  int32_t lfEscapement = 0;
  int32_t lfOrientation = 0;
  int32_t lfWeight = 0;
  uint8_t lfItalic = 0;
  uint8_t lfUnderline = 0;
  uint8_t lfStrikeOut = 0;
  uint8_t lfCharSet = 0;
  uint8_t lfOutPrecision = 0;
  uint8_t lfClipPrecision = 0;
  uint8_t lfQuality = 0;
  uint8_t lfPitchAndFamily = 0;
  std::array<char16_t, 32> lfFaceName{};

  std::u16string_view FaceName() const {
    const std::u16string_view field(lfFaceName.data(), lfFaceName.size());
    return field.substr(0, field.find(u'\0'));
  }

  // Cuts a name that does not fit.
  void SetFaceName(std::u16string_view name) {
    lfFaceName = {};
    std::copy_n(name.begin(), std::min(name.size(), lfFaceName.size() - 1), lfFaceName.begin());
  }

  bool operator==(const LOGFONTW&) const = default;
};
