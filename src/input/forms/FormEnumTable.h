// The names of the codes of FormCodes.h, for dumps.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

struct FormEnumEntry {
  uint32_t value = 0;
  std::string_view name;
};

struct FormEnumTable {
  std::span<const FormEnumEntry> entries;  // in ascending order of value
  std::string_view prefix = {};            // what all names start with; dumps leave it out
};

extern const FormEnumTable kFormPageFormatNames;
extern const FormEnumTable kFormObjectTypeNames;
extern const FormEnumTable kFormBarHeightNames;
extern const FormEnumTable kFormBorderWidthNames;
extern const FormEnumTable kFormBorderStyleNames;
extern const FormEnumTable kFormFillPatternNames;
extern const FormEnumTable kFormShadowLocationNames;
extern const FormEnumTable kFormShadowOffsetNames;
extern const FormEnumTable kFormAppearanceFlagNames;
extern const FormEnumTable kFormFieldTypeNames;
extern const FormEnumTable kFormFieldFormatNames;
extern const FormEnumTable kFormInterpretFormatNames;
extern const FormEnumTable kFormFieldFlagNames;
extern const FormEnumTable kFormFillGraphicFlagNames;
extern const FormEnumTable kFormRegGraphicFlagNames;
extern const FormEnumTable kFormCombFlagNames;
extern const FormEnumTable kFormMarkStyleNames;
extern const FormEnumTable kFormFontStyleNames;
extern const FormEnumTable kFormTextMarkNames;
extern const FormEnumTable kFormHorzJustificationNames;
extern const FormEnumTable kFormVertJustificationNames;
extern const FormEnumTable kFormLineSpacingNames;
extern const FormEnumTable kFormTextFlagNames;

// The name of a code without the table's prefix, or "(unknown)".
std::string_view FormEnumName(const FormEnumTable& table, uint32_t value);

// The names of the set bits joined by '|', then any nameless bits in hexadecimal: "B|0x10".
std::string FlagsToString(const FormEnumTable& table, uint32_t value);
