// Searching a formatted document, formatting what was found, and redacting it.
//
//   const char16_t* patterns[] = {u"secret", nullptr};
//   RECFT* search = nullptr;
//   _FoundText hit;
//   RECERR result = DFFindTextFirst(document, 0, 0, patterns, FindWholeWord, 20, &search, &hit, false);
//   for (; result == RECERR::Ok; result = DFFindTextNext(search, &hit, false)) DFRedactText(search, &hit);
//   DFFindTextClose(search);
//
// Positions count the letters of a page's paragraphs in reading order. These calls need InitFormatter, and give
// ConversionFailed without it. They take no global lock and give InvalidArgument for a bad handle or record and for
// whatever fails on the way. A document is a storage or its logical document; OpenFailed says that it, the page or the
// position does not exist.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dibrel/Api.h"
#include "dorvu/Types.h"

class RECFT;

enum FindTextOption : int {
  FindWholeWord = 0x1,
  FindMatchCase = 0x2,
  FindApproximate = 0x4,  // whatever the case and the accents, and with one letter changed, added or missing
  FindBackward = 0x8,
};

enum FindTextAction : int32_t {
  FTA_Highlight = 0,
  FTA_StrikeThrough = 1,
  FTA_MarkForRedaction = 2,
};

// A hit with the letters around it.
struct _FoundText {
  static constexpr int32_t kMaxContext = 255;

  uint64_t reserved = 0;
  int32_t pageIndex = 0;
  int32_t contextStart = 0;
  int32_t contextLength = 0;            // may be more than the arrays hold
  char16_t text[kMaxContext + 1] = {};  // ends with a zero
  tagRECT rects[kMaxContext + 1];
  int32_t hitOffset = 0;  // from `contextStart`
  int32_t hitLength = 0;  // 0 when there is no hit
  uint32_t approximate = 0;
};

static_assert(sizeof(_FoundText) == 4640 && offsetof(_FoundText, rects) == 532 &&
              offsetof(_FoundText, hitOffset) == 4628);

// Page and position -1 are the last ones. `patterns` ends at a null pointer or an empty text; `contextSize` is the
// number of letters to report on each side, at most 255. Gives NoMoreHits at the end, and a handle to close even then.
//
// A word that is split by a hyphen is found only when the rest of its page has no plain hit, so search a page once
// more after redacting it.
MORVAT_API RECERR DFFindTextFirst(LS_OBJID document, int pageIndex, int position, const char16_t* const* patterns,
                                  int options, int contextSize, RECFT** search, _FoundText* found, bool thisPageOnly);
MORVAT_API RECERR DFFindTextNext(RECFT* search, _FoundText* found, bool thisPageOnly);
MORVAT_API RECERR DFFindTextClose(RECFT* search);

// Applies the action to a hit, or takes it back.
MORVAT_API RECERR DFProcessText(RECFT* search, const _FoundText* found, FindTextAction action, bool apply);
MORVAT_API RECERR DFProcessText(LS_OBJID document, const _FoundText* found, FindTextAction action, bool apply);

// Replaces a hit by a random number of black bars, and clears it from the page's images, alternative readings and
// links, and from the document's running headers and footers that copy its text, whether a page shows them or not. That
// moves the later letters of the page: only the search that is given here goes on in the right place, and earlier
// records of the page are stale. The file that the page was scanned from stays as it is.
MORVAT_API RECERR DFRedactText(RECFT* search, const _FoundText* found);
MORVAT_API RECERR DFRedactText(LS_OBJID document, const _FoundText* found);

// Redacts all that was marked with FTA_MarkForRedaction; on every page when `page` is negative.
MORVAT_API RECERR DFExecuteRedaction(LS_OBJID document, int page);
