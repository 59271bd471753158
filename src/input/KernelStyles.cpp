/*
 * Translates line styles, borders and text directions from the kernel's values into the store's,
 * with a fallback for values that have no counterpart.
 */
#include "input/KernelStyles.h"

#include "zontak/Languages.h"

_LE_LINETYPE BorderStyleFromKernel(int32_t width, KernelLineStyle style) {
  // The width is checked first, so a side of width 0 has no line whatever its style says.
  if (width == 0) return L_LINE_NONE;
  switch (style) {
    case KernelLineStyle::Single:
      return L_LINE_SINGLE;
    case KernelLineStyle::Double:
      return L_LINE_DOUBLE;
    case KernelLineStyle::Dashed:
      return L_LINE_DASH;
    case KernelLineStyle::Dotted:
      return L_LINE_DOTTED;
    default:
      return L_LINE_NONE;
  }
}

_LS_BORDER BordersFromKernel(const KernelBorders& borders, PixelScale resolution) {
  // The style goes by the width in pixels, before rounding to twips. The thickness of the top and
  // bottom lines runs down the page and so uses the vertical resolution; the left and right lines
  // use the horizontal one.
  const auto side = [](const KernelBorder& border, int32_t dpi) {
    return _LS_LINEATTR{BorderStyleFromKernel(border.width, border.style), PixelsToTwips(border.width, dpi),
                        KernelColorOr(border.color, L_C_Black)};
  };
  return {.top = side(borders.top, resolution.dpiY),
          .bottom = side(borders.bottom, resolution.dpiY),
          .left = side(borders.left, resolution.dpiX),
          .right = side(borders.right, resolution.dpiX)};
}

_LE_TEXTDIRECTION DirectionOfZoneType(ZONETYPE type, _LE_TEXTDIRECTION horizontal) {
  switch (type) {
    case ZONETYPE::VerticalText:
      return L_TD_VERTICAL;
    case ZONETYPE::LeftText:
      return L_TD_ROTATED_LEFT;
    case ZONETYPE::RightText:
      return L_TD_ROTATED_RIGHT;
    default:
      return horizontal;
  }
}

_LE_TEXTDIRECTION DirectionOfLanguage(int language) {
  return kernel_language::IsRightToLeft(language) ? L_TD_RIGHT_TO_LEFT : L_TD_LEFT_TO_RIGHT;
}
