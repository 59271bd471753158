// The symbolic names of font attributes, for diagnostic output. A value without a name comes out as a number, or for
// flags, pitch and family as nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace font_names {

std::string Weight(int32_t weight);
std::string CharSet(int32_t charSet);
std::string OutPrecision(int32_t precision);
std::string ClipPrecision(int32_t precision);
std::string Quality(int32_t quality);
std::string WidthClass(int32_t widthClass);
// Both take the whole byte.
std::string Pitch(uint8_t pitchAndFamily);
std::string Family(uint8_t pitchAndFamily);

// Of one flag, and of a set of them.
std::string WesternStyle(uint32_t flag);
std::string WesternStyles(uint32_t flags);
std::string CodePageGroup(uint32_t flag);
std::string CodePageGroups(uint32_t flags);
std::string TextMetricFlags(uint32_t flags);
std::string TextStyles(uint32_t flags);

// Ends with "..." when the list gets too long.
std::string UnicodeSubsets(const std::array<uint32_t, 4>& mask);
// Whether a font with these support words covers a bit of that mask.
bool SupportsUnicodeSubset(uint32_t support0, uint32_t support1, int bit);

enum class PanoseDigit {
  FamilyKind,
  SerifStyle,
  Weight,
  Proportion,
  Contrast,
  StrokeVariation,
  ArmStyle,
  Letterform,
  Midline,
  XHeight,
};
std::string Panose(PanoseDigit digit, int32_t value);

}  // namespace font_names
