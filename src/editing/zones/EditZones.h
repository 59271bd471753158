// Makes the zones of the page follow a shape that a client has drawn.
#pragma once

#include "editing/zones/ZoneCommands.h"

struct ZoneEdit {
  // Each connected piece becomes a zone. Without a shape, or with `L_ZONE_IGNORE`, the region is only cleared.
  NupaShape newShape{};
  _LE_ZONETYPE zoneType = L_ZONE_IGNORE;
  RecognitionValues values{.filter = 0};  // 0 keeps what the zone has
  // The zones in it are cut, but for the edited one and, in add mode, those of the same kind: these join the new zones.
  NupaShape cutRegion{};
  bool addMode = false;
  Ref<NupaPZone> editedZone{};
};

void EditZones(CRTPageFormatter& editor, const ZoneEdit& edit);
