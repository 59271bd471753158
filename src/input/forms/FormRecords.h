// The records of a form page. Members named `reserved` mean nothing to us and are written back as they were read.
#pragma once

#include <array>
#include <cstdint>

#include "dibrel/Geometry.h"
#include "input/forms/FormCodes.h"

constexpr uint16_t kFormVersionFirst = 0;  // in micrometres, without a trailer
constexpr uint16_t kFormVersionCurrent = 1;
constexpr uint16_t kFormVersionDefault = 0xFFFF;  // for an archive: whichever is current

// The built-in faces: fixed-pitch sans serif, fixed-pitch serif, proportional sans serif, proportional serif.
constexpr uint32_t kFormFontCount = 4;

struct FormPageHeader {
  int32_t width = 0;
  int32_t height = 0;
  tagRECT pageRect;
  std::array<uint8_t, 33> reserved{};
  uint16_t version = 0;
  int16_t objectCount = 0;

  bool operator==(const FormPageHeader&) const = default;
};

struct FormAppearance {
  uint32_t borderColor = 0;
  uint8_t borderStyle = OF_LS_UNKNOWN;
  uint8_t borderWidth = BW_UNKNOWN;
  uint8_t reserved = 0;
  int32_t cornerRadius = 0;
  uint8_t shadowLocation = SL_UNKNOWN;
  uint8_t shadowOffset = SO_UNKNOWN;
  uint32_t backgroundColor = 0;
  uint8_t fillPattern = PATTERN_UNKNOWN;
  uint32_t patternColor = 0;
  uint16_t flags = APPPARM_NONE;

  bool Has(FormAppearanceFlag flag) const { return (flags & flag) != 0; }
  bool operator==(const FormAppearance&) const = default;
};

struct FormTextRecord {
  uint8_t style = FONTSTYLE_NONE;
  uint32_t color = 0;
  uint8_t fontIndex = 0;
  uint8_t fontSize = 0;  // points
  uint8_t horzJustification = HORZJUST_UNKNOWN;
  uint8_t vertJustification = VERTJUST_UNKNOWN;
  int32_t baselineOffset = 0;  // from the top of a text line
  uint8_t lineSpacing = LINESPACING_UNKNOWN;
  int32_t linePitch = 0;
  int32_t firstLineIndent = 0;
  tagRECT innerRect;
  uint16_t flags = TEXTPARM_UNKNOWN;
  uint16_t reserved = 0;
  uint16_t richTextLength = 0;

  bool operator==(const FormTextRecord&) const = default;
};

// The line that a fill text is written on.
struct FormFillRecord {
  uint32_t lineColor = 0;
  uint8_t lineStyle = OF_LS_UNKNOWN;
  uint8_t lineWidth = BW_UNKNOWN;
  int16_t cellCount = 0;  // how many characters fit on it

  bool operator==(const FormFillRecord&) const = default;
};

using FormFieldRecord = std::array<uint8_t, 35>;
