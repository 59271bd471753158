/*
 * Reads and writes the attributes of a page and manages its two layers. Each call names a field of
 * the page's record or a slot of the page and leaves the lookup to shared helpers. Only the
 * statistics need code of their own, since they pick one element of an array by key.
 */
#include "dorvu/Page.h"

#include "dorvu/core/Attributes.h"
#include "dorvu/core/Lists.h"
#include "dorvu/records/Page.h"

using namespace dorvu;

RECERR L_PGOpenPage(LS_OBJID id) { return Open(id, L_OT_PAGE); }
RECERR L_PGClosePage(LS_OBJID id) { return Close(id, L_OT_PAGE); }

RECERR L_PGGetVersion(LS_OBJID id, uint32_t* version) { return Get(id, &PageRecord::version, version); }
RECERR L_PGGetPageState(LS_OBJID id, uint32_t* state) { return Get(id, &PageRecord::state, state); }
// Writes the whole word and merges nothing. To add a step, read the state, OR the bit in and write
// it back: 0x00000002 with `L_PS_STYLES` becomes 0x00000006.
RECERR L_PGSetPageState(LS_OBJID id, uint32_t state) { return Set(id, &PageRecord::state, state); }
RECERR L_PGGetBackgroundColor(LS_OBJID id, uint32_t* backgroundColor) {
  return Get(id, &PageRecord::backgroundColor, backgroundColor);
}
RECERR L_PGSetBackgroundColor(LS_OBJID id, uint32_t backgroundColor) {
  return Set(id, &PageRecord::backgroundColor, backgroundColor);
}
RECERR L_PGGetTextDirection(LS_OBJID id, _LE_TEXTDIRECTION* textDirection) {
  return Get(id, &PageRecord::textDirection, textDirection);
}
RECERR L_PGSetTextDirection(LS_OBJID id, _LE_TEXTDIRECTION textDirection) {
  return Set(id, &PageRecord::textDirection, textDirection);
}

RECERR L_PGGetLanguages(LS_OBJID id, const int32_t** languages, int32_t* count) {
  return GetArray(id, &PageRecord::languages, languages, count);
}
RECERR L_PGSetLanguages(LS_OBJID id, const int32_t* languages, int32_t count) {
  return SetArray(id, &PageRecord::languages, languages, count);
}

RECERR L_PGGetStatistics(LS_OBJID id, L_STATISTICS_TYPE key, uint32_t* value) {
  return With<PageRecord>(id, [&](const PageRecord& page) {
    // The key indexes the array directly, so both ends are checked first; `L_STAT_COUNT` itself is
    // already out of range.
    if (key < 0 || key >= L_STAT_COUNT) return RECERR::InvalidArgument;
    return Give(page.statistics[key], value);
  });
}

RECERR L_PGSetStatistics(LS_OBJID id, L_STATISTICS_TYPE key, uint32_t value) {
  return With<PageRecord>(id, [&](PageRecord& page) {
    if (key < 0 || key >= L_STAT_COUNT) return RECERR::InvalidArgument;
    return Keep(page.statistics[key], value);
  });
}

LS_OBJID L_PGAddEmptyPhysicalPage(LS_OBJID id) {
  // The physical and logical layers sit in separate slots, so replacing one does not go through
  // the other's slot.
  return ReplaceSole({id, L_OT_PAGE, Slot::PhysicalLayer}, L_OT_PHYSICALPAGE);
}
RECERR L_PGGetPhysicalPage(LS_OBJID id, LS_OBJID* layer) {
  return GetSole({id, L_OT_PAGE, Slot::PhysicalLayer}, layer);
}
LS_OBJID L_PGAddLogicalPage(LS_OBJID id) { return ReplaceSole({id, L_OT_PAGE, Slot::LogicalLayer}, L_OT_LOGICALPAGE); }
RECERR L_PGGetLogicalPage(LS_OBJID id, LS_OBJID* layer) { return GetSole({id, L_OT_PAGE, Slot::LogicalLayer}, layer); }
