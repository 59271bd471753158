/*
 * Translates the codes, flags and measures of form records into the line, corner, shadow, pattern
 * and colour values of the element model. Each function depends on its arguments alone, and
 * ApplyAppearance calls the appearance converters together for one element. Two flags overrule the
 * rest: APPPARM_BORDERCLEAR empties borders, corners and shadow, and APPPARM_BACKCLEAR does the
 * same for the pattern and restores the default background.
 */
#include "input/forms/FormStyles.h"

#include "Nupa/geometry/Orientation.h"
#include "zontak/Characters.h"

namespace {

constexpr int32_t kHairlineWidth = 1;  // twips

}  // namespace

NupaShape FormRectToShape(const tagRECT& rect, PixelScale resolution) {
  NupaShape shape;
  shape.AddRect(resolution.ToTwips(rect));
  return shape;
}

// The model gets no mixed styles from here: dash-dot turns into dashes and dash-dot-dot into dots.
// A code that is not tested becomes a single line.
_LE_LINETYPE FormLineStyle(uint8_t code) {
  if (code == OF_LS_DASHED || code == OF_LS_DASHDOT) return L_LINE_DASH;
  if (code == OF_LS_DOTTED || code == OF_LS_DASHDOTDOT) return L_LINE_DOTTED;
  return L_LINE_SINGLE;
}

// The codes count up within two ranges, in quarter points and in whole points. With 20 twips to
// the point, BW_QTRPOINT + 1 gives 2 * 20 / 4 = 10 and BW_1POINT + 2 gives 3 * 20 = 60. A code
// outside both ranges gives the hairline.
int32_t FormLineWidth(uint8_t code) {
  if (code >= BW_QTRPOINT && code <= BW_3QTRPOINT) return (code - BW_QTRPOINT + 1) * kTwipsPerPoint / 4;
  if (code >= BW_1POINT && code <= BW_12POINT) return (code - BW_1POINT + 1) * kTwipsPerPoint;
  return kHairlineWidth;
}

_LS_LINEATTR FormBorderLine(const FormAppearance& appearance) {
  return {FormLineStyle(appearance.borderStyle), FormLineWidth(appearance.borderWidth), appearance.borderColor};
}

_LS_BORDER ConvertAppearanceBorders(const FormAppearance& appearance) {
  if (appearance.Has(APPPARM_BORDERCLEAR)) return {};
  const auto side = [&appearance](FormAppearanceFlag flag) {
    return appearance.Has(flag) ? FormBorderLine(appearance) : _LS_LINEATTR{};
  };
  // The initialiser goes by position, so the order top, bottom, left, right must match the members
  // of _LS_BORDER.
  return {side(APPPARM_BORDERTOP), side(APPPARM_BORDERBOTTOM), side(APPPARM_BORDERLEFT), side(APPPARM_BORDERRIGHT)};
}

_LS_ROUNDCORNER ConvertAppearanceCorners(const FormAppearance& appearance, PixelScale resolution) {
  if (appearance.Has(APPPARM_BORDERCLEAR)) return {};
  _LS_ROUNDCORNER rounding{.size = resolution.X(appearance.cornerRadius)};
  if (appearance.Has(APPPARM_BORDERROUNDTL)) rounding.corners |= kCornerTopLeft;
  if (appearance.Has(APPPARM_BORDERROUNDTR)) rounding.corners |= kCornerTopRight;
  if (appearance.Has(APPPARM_BORDERROUNDBL)) rounding.corners |= kCornerBottomLeft;
  if (appearance.Has(APPPARM_BORDERROUNDBR)) rounding.corners |= kCornerBottomRight;
  return rounding;
}

_LS_SHADOW ConvertAppearanceShadow(const FormAppearance& appearance) {
  if (appearance.Has(APPPARM_BORDERCLEAR)) return {};
  const int32_t size = FormLineWidth(appearance.shadowOffset);
  switch (appearance.shadowLocation) {
    case SL_NONE:
      // The size stays set, but no corner is named. A location without a case of its own falls to
      // the lower right.
      return {.size = size};
    case SL_UPPERLEFT:
      return {kCornerTopLeft, size};
    case SL_UPPERRIGHT:
      return {kCornerTopRight, size};
    case SL_LOWERLEFT:
      return {kCornerBottomLeft, size};
    default:
      return {kCornerBottomRight, size};
  }
}

_LS_PATTERN ConvertAppearancePattern(const FormAppearance& appearance) {
  if (appearance.Has(APPPARM_BACKCLEAR)) return {};
  const bool known = appearance.fillPattern >= PATTERN_VERTICAL && appearance.fillPattern <= PATTERN_GRADVERTICAL;
  // A known code is passed on as the same number, so the two sets of codes have to agree; others
  // become plain.
  return {known ? appearance.fillPattern : _LS_PATTERN::kPlain, appearance.patternColor};
}

uint32_t ConvertAppearanceBackground(const FormAppearance& appearance) {
  return appearance.Has(APPPARM_BACKCLEAR) ? L_C_DefBackground : appearance.backgroundColor;
}

std::u16string ConvertFormName(std::string_view name) {
  std::u16string converted;
  for (const char byte : name) converted += ChrConvCP2Unicode(CODEPAGE::WindowsAnsi, byte);
  return converted;
}
