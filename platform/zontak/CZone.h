// The regions of a recognised page: zones, rule lines and frames. Coordinates are pixels of the page image.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dibrel/Geometry.h"
#include "zontak/CTable.h"
#include "zontak/Letter.h"
#include "zontak/ZoneType.h"

// What a form zone holds; the formatter's form page derives from it.
class ZONTAK_API CZoneFormData {
 public:
  virtual ~CZoneFormData() = default;
};

// What a caller says about a zone that it wants recognised.
struct ZONE {
  tagRECT rect;  // bounds all of the zone
  ZONETYPE type = ZONETYPE::Text;
  uint32_t controlWord = 0;
  int32_t fillingMethod = 0;
  int32_t recognitionModule = 0;
  int32_t filter = 0;
};

struct CZone : ZONE {
  enum Flag : uint16_t {
    kUserMade = 0x0002,
    kNumbered = 0x0008,  // its place among the zones is its place in the reading order
    kWholeParagraph = 0x0010,
    kMarked = 0x0100,
  };

  std::vector<tagRECT> rects;  // may be empty for a plain rectangle
  std::optional<CTable> table;
  std::shared_ptr<CZoneFormData> formData;
  uint32_t backgroundColor = kNoKernelColor;
  int16_t language = 0;
  int32_t appZoneId = 0;
  uint16_t flags = 0;
  uint8_t section = 0;
  std::string dictionarySection;  // in the default code page
  std::u16string name;
};

// Exactly horizontal or vertical.
struct CRuleLine {
  tagPOINT start;
  tagPOINT end;
  int32_t width = 1;
  KernelLineStyle style = KernelLineStyle::Single;
  uint32_t color = 0;
};

// A box that is outlined, filled or both.
struct CPageFrame {
  enum Flag : uint16_t { kShading = 0x0080 };

  tagRECT rect;
  uint16_t flags = 0;
  uint32_t backgroundColor = kNoKernelColor;
  KernelBorders borders;
};
