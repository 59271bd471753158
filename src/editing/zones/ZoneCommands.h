// The commands that make, change and delete zones and their areas. Each adds its result codes; whatever it throws, the
// dispatcher turns into `RECERR::GeneralError`.
#pragma once

#include "Nupa/geometry/NupaShape.h"
#include "editing/CRTPageFormatter.h"

// How a zone is to be read.
struct RecognitionValues {
  static constexpr uint32_t kFilterAll = 31;

  uint32_t filter = kFilterAll;
  int32_t fillingMethod = 0;
  int32_t recognitionModule = 0;

  bool operator==(const RecognitionValues&) const = default;
};

// One area of the type from the named top-level objects.
void CreateAreaOfType(CRTPageFormatter& editor, const ObjIdList& ids, _LE_AREATYPE type);
void CreateTableArea(CRTPageFormatter& editor, const ObjIdList& ids);
void CreatePictureArea(CRTPageFormatter& editor, const ObjIdList& ids);
void CreateTextArea(CRTPageFormatter& editor, const ObjIdList& ids);

void CreateZone(CRTPageFormatter& editor, const NupaShape& shape, _LE_ZONETYPE type, const RecognitionValues& values);
void ChangeZoneType(CRTPageFormatter& editor, LS_OBJID zoneId, _LE_ZONETYPE type);
void ChangeZoneShape(CRTPageFormatter& editor, LS_OBJID zoneId, const NupaShape& shape);
void AddRect(CRTPageFormatter& editor, const NupaShape& shape, _LE_ZONETYPE type);
void SubRect(CRTPageFormatter& editor, const NupaShape& shape);
void DeleteZone(CRTPageFormatter& editor, LS_OBJID zoneId);

void ChangeZoneContent(CRTPageFormatter& editor, LS_OBJID zoneId, const RecognitionValues& values);
void ChangeTableGrids(CRTPageFormatter& editor, LS_OBJID zoneId);
