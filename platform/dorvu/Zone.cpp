#include "dorvu/Zone.h"

#include "dorvu/core/Attributes.h"
#include "dorvu/core/Lists.h"
#include "dorvu/records/Zone.h"

using namespace dorvu;

RECERR L_PZOpenPZone(LS_OBJID id) { return Open(id, L_OT_PZONE); }
RECERR L_PZClosePZone(LS_OBJID id) { return Close(id, L_OT_PZONE); }
RECERR L_PZDeletePZone(LS_OBJID id) { return Delete(id, L_OT_PZONE); }

RECERR L_PZGetRange(LS_OBJID id, _LS_COUNTRANGE* range) { return Get(id, &ZoneRecord::range, range); }
RECERR L_PZSetRange(LS_OBJID id, _LS_COUNTRANGE range) { return Set(id, &ZoneRecord::range, range); }

RECERR L_PZGetType(LS_OBJID id, _LE_ZONETYPE* type) { return Get(id, &ZoneRecord::type, type); }
RECERR L_PZSetType(LS_OBJID id, _LE_ZONETYPE type) { return Set(id, &ZoneRecord::type, type); }
RECERR L_PZGetOrigin(LS_OBJID id, _LE_ZONEORIGIN* origin) { return Get(id, &ZoneRecord::origin, origin); }
RECERR L_PZSetOrigin(LS_OBJID id, _LE_ZONEORIGIN origin) { return Set(id, &ZoneRecord::origin, origin); }
RECERR L_PZGetShape(LS_OBJID id, _LS_SHAPE* shape) { return Get(id, &ZoneRecord::shape, shape); }
RECERR L_PZSetShape(LS_OBJID id, const _LS_SHAPE& shape) { return Set(id, &ZoneRecord::shape, shape); }
RECERR L_PZGetPImageId(LS_OBJID id, LS_OBJID* image) { return Get(id, &ZoneRecord::image, image); }
RECERR L_PZSetPImageId(LS_OBJID id, LS_OBJID image) { return Set(id, &ZoneRecord::image, image); }
RECERR L_PZGetLObjId(LS_OBJID id, LS_OBJID* logicalObject) {
  return Get(id, &ZoneRecord::logicalObject, logicalObject);
}
RECERR L_PZSetLObjId(LS_OBJID id, LS_OBJID logicalObject) { return Set(id, &ZoneRecord::logicalObject, logicalObject); }
RECERR L_PZGetAppZoneId(LS_OBJID id, int32_t* appZoneId) { return Get(id, &ZoneRecord::appZoneId, appZoneId); }
RECERR L_PZSetAppZoneId(LS_OBJID id, int32_t appZoneId) { return Set(id, &ZoneRecord::appZoneId, appZoneId); }
RECERR L_PZGetBackgroundColor(LS_OBJID id, uint32_t* backgroundColor) {
  return Get(id, &ZoneRecord::backgroundColor, backgroundColor);
}
RECERR L_PZSetBackgroundColor(LS_OBJID id, uint32_t backgroundColor) {
  return Set(id, &ZoneRecord::backgroundColor, backgroundColor);
}
RECERR L_PZGetTextDirection(LS_OBJID id, _LE_TEXTDIRECTION* textDirection) {
  return Get(id, &ZoneRecord::textDirection, textDirection);
}
RECERR L_PZSetTextDirection(LS_OBJID id, _LE_TEXTDIRECTION textDirection) {
  return Set(id, &ZoneRecord::textDirection, textDirection);
}
RECERR L_PZGetLanguage(LS_OBJID id, int32_t* language) { return Get(id, &ZoneRecord::language, language); }
RECERR L_PZSetLanguage(LS_OBJID id, int32_t language) { return Set(id, &ZoneRecord::language, language); }
RECERR L_PZGetRODNumber(LS_OBJID id, int32_t* rodNumber) { return Get(id, &ZoneRecord::rodNumber, rodNumber); }
RECERR L_PZSetRODNumber(LS_OBJID id, int32_t rodNumber) { return Set(id, &ZoneRecord::rodNumber, rodNumber); }
RECERR L_PZGetSectionNumber(LS_OBJID id, int32_t* sectionNumber) {
  return Get(id, &ZoneRecord::sectionNumber, sectionNumber);
}
RECERR L_PZSetSectionNumber(LS_OBJID id, int32_t sectionNumber) {
  return Set(id, &ZoneRecord::sectionNumber, sectionNumber);
}
RECERR L_PZGetWholePara(LS_OBJID id, int32_t* wholePara) { return Get(id, &ZoneRecord::wholePara, wholePara); }
RECERR L_PZSetWholePara(LS_OBJID id, int32_t wholePara) { return Set(id, &ZoneRecord::wholePara, wholePara); }
RECERR L_PZGetFilter(LS_OBJID id, uint32_t* filter) { return Get(id, &ZoneRecord::filter, filter); }
RECERR L_PZSetFilter(LS_OBJID id, uint32_t filter) { return Set(id, &ZoneRecord::filter, filter); }
RECERR L_PZGetControlBits(LS_OBJID id, uint32_t* controlBits) { return Get(id, &ZoneRecord::controlBits, controlBits); }
RECERR L_PZSetControlBits(LS_OBJID id, uint32_t controlBits) { return Set(id, &ZoneRecord::controlBits, controlBits); }
RECERR L_PZGetFillingMethod(LS_OBJID id, int32_t* fillingMethod) {
  return Get(id, &ZoneRecord::fillingMethod, fillingMethod);
}
RECERR L_PZSetFillingMethod(LS_OBJID id, int32_t fillingMethod) {
  return Set(id, &ZoneRecord::fillingMethod, fillingMethod);
}
RECERR L_PZGetRecognitionModule(LS_OBJID id, int32_t* recognitionModule) {
  return Get(id, &ZoneRecord::recognitionModule, recognitionModule);
}
RECERR L_PZSetRecognitionModule(LS_OBJID id, int32_t recognitionModule) {
  return Set(id, &ZoneRecord::recognitionModule, recognitionModule);
}
RECERR L_PZGetUserDictionarySectionName(LS_OBJID id, const char16_t** dictionarySection) {
  return Get(id, &ZoneRecord::dictionarySection, dictionarySection);
}
RECERR L_PZSetUserDictionarySectionName(LS_OBJID id, const char16_t* dictionarySection) {
  return Set(id, &ZoneRecord::dictionarySection, dictionarySection);
}
RECERR L_PZGetZoneName(LS_OBJID id, const char16_t** name) { return Get(id, &ZoneRecord::name, name); }
RECERR L_PZSetZoneName(LS_OBJID id, const char16_t* name) { return Set(id, &ZoneRecord::name, name); }

LS_OBJID L_PZAddPTable(LS_OBJID id) { return ReplaceSole({id, L_OT_PZONE, Slot::Children}, L_OT_PTABLE); }
RECERR L_PZGetPTableId(LS_OBJID id, LS_OBJID* table) { return GetSole({id, L_OT_PZONE, Slot::Children}, table); }
