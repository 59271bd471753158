// Storages and single pages, and the files behind them. All is held in memory while it is open and is written when it
// is closed: to a temporary file that then takes the old one's place, so that a failure leaves the old file whole.
// Ids get a new storage number each time a file is opened.
#pragma once

#include "dorvu/Types.h"

enum _LE_STREAMTYPE : int32_t { L_STREAM_NONE = 0, L_STREAM_PAGE = 1, L_STREAM_STORAGE = 2 };

// The format that this library reads and writes.
constexpr uint32_t L_FILE_FORMAT = 0x2006;

struct _LS_STREAMINFO {
  uint32_t format = 0;
};

// Looks at the head of a file only. `info` may be null.
DORVU_API _LE_STREAMTYPE L_GetStreamType(const char16_t* path, _LS_STREAMINFO* info);

// New and Open give the null id on failure, and L_GetLastError the reason. A null path makes one that lives in memory
// alone. What cannot be written stays open, so that closing it can be tried again.
DORVU_API LS_OBJID L_NewDorvuStorage(const char16_t* path = nullptr, _LE_OPENMODE mode = L_OM_OLD_ERROR);
DORVU_API LS_OBJID L_OpenDorvuStorage(const char16_t* path, _LE_OPENMODE mode);
DORVU_API RECERR L_CloseDorvuStorage(LS_OBJID storage);
// Writes the storage as it is now, in place of any file of that name. Its own file, if it has one, stays its own.
DORVU_API RECERR L_SaveDorvuStorageAs(LS_OBJID storage, const char16_t* path);

DORVU_API LS_OBJID L_NewDorvuPage(const char16_t* path = nullptr, _LE_OPENMODE mode = L_OM_OLD_ERROR);
DORVU_API LS_OBJID L_OpenDorvuPage(const char16_t* path, _LE_OPENMODE mode);
DORVU_API RECERR L_CloseDorvuPage(LS_OBJID page);
