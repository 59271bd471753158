// What the store keeps for the calls of dorvu/Zone.h.
#pragma once

#include "dorvu/core/Record.h"

namespace dorvu {

// Links to its image and its logical object by id. A new zone is of type L_ZONE_IGNORE and has no
// letter range and no language until these are set.
struct ZoneRecord : Object {
  static constexpr L_OBJTYPE kType = L_OT_PZONE;

  _LS_COUNTRANGE range = kNoRange;
  _LE_ZONETYPE type = L_ZONE_IGNORE;
  _LE_ZONEORIGIN origin = L_ZO_AUTODETECT;
  Shape shape;
  LS_OBJID image;
  LS_OBJID logicalObject;
  int32_t appZoneId = -1;
  uint32_t backgroundColor = L_C_DefBackground;
  _LE_TEXTDIRECTION textDirection = L_TD_NOSET;
  int32_t language = L_LANG_NONE;
  int32_t rodNumber = 0;
  int32_t sectionNumber = 0;
  int32_t wholePara = 0;
  uint32_t filter = 0;
  uint32_t controlBits = 0;
  int32_t fillingMethod = 0;
  int32_t recognitionModule = 0;
  std::u16string dictionarySection;
  std::u16string name;

  _LS_COUNTRANGE* LetterRange() override { return &range; }

  // Many neighbours here share the type int32_t, so two of them swapped would still compile but
  // change which value is read into which member.
  void Fields(auto& archive) {
    archive(range, type, origin, shape, image, logicalObject, appZoneId, backgroundColor, textDirection, language,
            rodNumber, sectionNumber, wholePara, filter, controlBits, fillingMethod, recognitionModule,
            dictionarySection, name);
  }
};

}  // namespace dorvu
