// The measures, looks and names of form objects in the element model's terms.
#pragma once

#include <string>
#include <string_view>

#include "Nupa/geometry/NupaShape.h"
#include "input/PixelScale.h"
#include "input/forms/FormRecords.h"

// Empty when no coordinate is above 0.
NupaShape FormRectToShape(const tagRECT& rect, PixelScale resolution);

_LE_LINETYPE FormLineStyle(uint8_t code);
// In twips. Also for shadow offsets.
int32_t FormLineWidth(uint8_t code);
// The line of the border, whether or not a side shows it.
_LS_LINEATTR FormBorderLine(const FormAppearance& appearance);

_LS_BORDER ConvertAppearanceBorders(const FormAppearance& appearance);
_LS_ROUNDCORNER ConvertAppearanceCorners(const FormAppearance& appearance, PixelScale resolution);
_LS_SHADOW ConvertAppearanceShadow(const FormAppearance& appearance);
_LS_PATTERN ConvertAppearancePattern(const FormAppearance& appearance);
uint32_t ConvertAppearanceBackground(const FormAppearance& appearance);

// For an area, a frame or a form element.
template <class Element>
void ApplyAppearance(Element& element, const FormAppearance& appearance, PixelScale resolution) {
  element.m_border = ConvertAppearanceBorders(appearance);
  element.m_roundCorner = ConvertAppearanceCorners(appearance, resolution);
  element.m_shadow = ConvertAppearanceShadow(appearance);
  element.m_pattern = ConvertAppearancePattern(appearance);
  element.m_backgroundColor = ConvertAppearanceBackground(appearance);
}

std::u16string ConvertFormName(std::string_view name);
