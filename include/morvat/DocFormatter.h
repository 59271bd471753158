// Formatting across the pages of a stored document: headers and footers, margins, styles and headings, as the flags of
// "Formatter.df.mode" ask. The pages themselves have been through a page formatter.
//
// `sid` names the settings collection to work in, and `document` is the open storage. The callback may be null; it must
// not call back into the document's formatter. The results are
//
//   Ok
//   StoreError        the store, or the work on it, failed
//   FormatterFailed   anything else failed, or the document has no formatter and none could be made
//   Stopped           the callback asked to stop; nothing more is saved
//   InvalidParameter  a pointer that is needed is null
//
// Before InitFormatter, DocFormatter formats nothing and gives Ok, UpdatePage gives Stopped, and the other calls give
// FormatterFailed.
//
// Every run, even one without flags, marks the pages that it has read as processed. A later run looks for headers and
// footers only on pages that are not, so ask for them in the first.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dorvu/Types.h"
#include "morvat/Formatter.h"

// The whole document in one call. A stop gives StoreError here.
MORVAT_API RECERR DocFormatter(int sid, LS_OBJID document, ProgressCallback progress, void* context);

// --- Incremental formatting ---
//
// The first of these calls makes a formatter for the document, which stays until EndIncrementalSection. Each applies
// one change and formats what that touches. Meanwhile, page formatters take a page's size and margins from the pages
// around it, and a page that was edited through the document's manager is formatted again when it is closed.

// A page to format again, with the DFM_ flags for it.
struct DF_TUpdatePageStruct {
  LS_OBJID page;
  uint32_t formatFlags = 0;
};
static_assert(sizeof(DF_TUpdatePageStruct) == 12);

MORVAT_API RECERR StartIncrementalSection(int sid, LS_OBJID document, ProgressCallback progress, void* context);
// FormatterFailed when no section is open.
MORVAT_API RECERR EndIncrementalSection(LS_OBJID document, ProgressCallback progress, void* context);

// Takes up the listed pages, `page`, and every page that has changed. While "Formatter.df.nonincrementalMode" is on, a
// call with a `page` only reads them, and a later one with the null id formats them. Stopped before InitFormatter.
MORVAT_API RECERR UpdatePage(int sid, LS_OBJID document, LS_OBJID page, ProgressCallback progress, void* context,
                             const DF_TUpdatePageStruct* pages, int count);

// An empty page behind `after`; first when that is null. The second leaves it open, for the caller to close.
MORVAT_API RECERR AddPageToStorage(int sid, LS_OBJID document, const char16_t* name, LS_OBJID after, LS_OBJID* newPage,
                                   ProgressCallback progress, void* context, const DF_TUpdatePageStruct* pages,
                                   int count);
MORVAT_API RECERR AddPageToStorageAndOpen(int sid, LS_OBJID document, const char16_t* name, LS_OBJID after,
                                          LS_OBJID* newPage, ProgressCallback progress, void* context,
                                          const DF_TUpdatePageStruct* pages, int count);
MORVAT_API RECERR RemovePageFromStorage(int sid, LS_OBJID document, LS_OBJID page, ProgressCallback progress,
                                        void* context, const DF_TUpdatePageStruct* pages, int count);
// The two pages change places.
MORVAT_API RECERR ChangePageOrder(int sid, LS_OBJID document, LS_OBJID page1, LS_OBJID page2, ProgressCallback progress,
                                  void* context);
MORVAT_API RECERR MovePage(int sid, LS_OBJID document, LS_OBJID page, LS_OBJID after, ProgressCallback progress,
                           void* context);

enum DF_TCommandCode : uint32_t {
  DF_CMD_ADD_PAGE = 0,
  DF_CMD_REMOVE_PAGE = 1,
  DF_CMD_UPDATE_PAGE = 2,
  DF_CMD_CHANGE_PAGE_ORDER = 3,
  DF_CMD_MOVE_PAGE = 4,
};

// DF_TCommand{.code = DF_CMD_MOVE_PAGE, .twoPages = {page, after, DFM_Essay}}
struct DF_TCommand {
  struct NewPage {
    const char16_t* name;
    const LS_OBJID* after;  // read when the command runs, so it may be where an earlier one puts its page
    LS_OBJID* newPage;
    uint32_t formatFlags;
  };
  struct TwoPages {
    LS_OBJID first;
    LS_OBJID second;  // for a move, the page that the first is to follow
    uint32_t formatFlags;
  };

  DF_TCommandCode code = DF_CMD_ADD_PAGE;
  union {
    NewPage add = {};
    DF_TUpdatePageStruct onePage;  // remove and update
    TwoPages twoPages;             // change of order and move
  };
};
static_assert(sizeof(DF_TCommand) == 40 && offsetof(DF_TCommand, add) == 8);

// Applies the commands in order and formats once, with the flags of the last. Unknown codes are passed over. It works
// in the current settings collection.
MORVAT_API RECERR MultipleCommand(LS_OBJID document, const DF_TCommand* commands, int count, ProgressCallback progress,
                                  void* context);
