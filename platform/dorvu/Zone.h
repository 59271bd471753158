// A zone of recognition: a shape on the image, the letters found in it and the logical object made of it.
#pragma once

#include "dorvu/Types.h"

DORVU_API RECERR L_PZOpenPZone(LS_OBJID id);
DORVU_API RECERR L_PZClosePZone(LS_OBJID id);
DORVU_API RECERR L_PZDeletePZone(LS_OBJID id);

DORVU_API RECERR L_PZGetRange(LS_OBJID id, _LS_COUNTRANGE* range);
DORVU_API RECERR L_PZSetRange(LS_OBJID id, _LS_COUNTRANGE range);

DORVU_API RECERR L_PZGetType(LS_OBJID id, _LE_ZONETYPE* type);
DORVU_API RECERR L_PZSetType(LS_OBJID id, _LE_ZONETYPE type);
DORVU_API RECERR L_PZGetOrigin(LS_OBJID id, _LE_ZONEORIGIN* origin);
DORVU_API RECERR L_PZSetOrigin(LS_OBJID id, _LE_ZONEORIGIN origin);
DORVU_API RECERR L_PZGetShape(LS_OBJID id, _LS_SHAPE* shape);
DORVU_API RECERR L_PZSetShape(LS_OBJID id, const _LS_SHAPE& shape);
DORVU_API RECERR L_PZGetPImageId(LS_OBJID id, LS_OBJID* image);
DORVU_API RECERR L_PZSetPImageId(LS_OBJID id, LS_OBJID image);
DORVU_API RECERR L_PZGetLObjId(LS_OBJID id, LS_OBJID* logicalObject);
DORVU_API RECERR L_PZSetLObjId(LS_OBJID id, LS_OBJID logicalObject);
DORVU_API RECERR L_PZGetAppZoneId(LS_OBJID id, int32_t* appZoneId);
DORVU_API RECERR L_PZSetAppZoneId(LS_OBJID id, int32_t appZoneId);
DORVU_API RECERR L_PZGetBackgroundColor(LS_OBJID id, uint32_t* backgroundColor);
DORVU_API RECERR L_PZSetBackgroundColor(LS_OBJID id, uint32_t backgroundColor);
DORVU_API RECERR L_PZGetTextDirection(LS_OBJID id, _LE_TEXTDIRECTION* textDirection);
DORVU_API RECERR L_PZSetTextDirection(LS_OBJID id, _LE_TEXTDIRECTION textDirection);
DORVU_API RECERR L_PZGetLanguage(LS_OBJID id, int32_t* language);
DORVU_API RECERR L_PZSetLanguage(LS_OBJID id, int32_t language);
DORVU_API RECERR L_PZGetRODNumber(LS_OBJID id, int32_t* rodNumber);
DORVU_API RECERR L_PZSetRODNumber(LS_OBJID id, int32_t rodNumber);
DORVU_API RECERR L_PZGetSectionNumber(LS_OBJID id, int32_t* sectionNumber);
DORVU_API RECERR L_PZSetSectionNumber(LS_OBJID id, int32_t sectionNumber);
DORVU_API RECERR L_PZGetWholePara(LS_OBJID id, int32_t* wholePara);
DORVU_API RECERR L_PZSetWholePara(LS_OBJID id, int32_t wholePara);
DORVU_API RECERR L_PZGetFilter(LS_OBJID id, uint32_t* filter);
DORVU_API RECERR L_PZSetFilter(LS_OBJID id, uint32_t filter);
DORVU_API RECERR L_PZGetControlBits(LS_OBJID id, uint32_t* controlBits);
DORVU_API RECERR L_PZSetControlBits(LS_OBJID id, uint32_t controlBits);
DORVU_API RECERR L_PZGetFillingMethod(LS_OBJID id, int32_t* fillingMethod);
DORVU_API RECERR L_PZSetFillingMethod(LS_OBJID id, int32_t fillingMethod);
DORVU_API RECERR L_PZGetRecognitionModule(LS_OBJID id, int32_t* recognitionModule);
DORVU_API RECERR L_PZSetRecognitionModule(LS_OBJID id, int32_t recognitionModule);
DORVU_API RECERR L_PZGetUserDictionarySectionName(LS_OBJID id, const char16_t** dictionarySection);
DORVU_API RECERR L_PZSetUserDictionarySectionName(LS_OBJID id, const char16_t* dictionarySection);
DORVU_API RECERR L_PZGetZoneName(LS_OBJID id, const char16_t** name);
DORVU_API RECERR L_PZSetZoneName(LS_OBJID id, const char16_t* name);

// Replaces the table that the zone had.
DORVU_API LS_OBJID L_PZAddPTable(LS_OBJID id);
DORVU_API RECERR L_PZGetPTableId(LS_OBJID id, LS_OBJID* table);
