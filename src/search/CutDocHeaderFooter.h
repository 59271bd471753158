// Parts one page from the others that share a document header or footer with it, as a document pass parts pages whose
// headers read differently.
#pragma once

#include <set>

#include "dorvu/Types.h"
#include "search/RedactionJournal.h"

// The page keeps the header or footer, and the others move to a copy of it, made anew beside it on the same page with
// its letters, runs, fields, links, lines and word records, but for the letters' other readings. Null for a header or
// footer that holds what the copy cannot take (a table or a picture): the pages then stay where they were. The journal
// undoes and redoes the copy with its letters and the pages' moving, or tells why it cannot where others changed them
// since. `showing` holds the other logical pages that show it. Throws a RECERR.
LS_OBJID CutDocHeaderFooter(LS_OBJID header, LS_OBJID keptPage, const std::set<LS_OBJID>& showing,
                            RedactionJournal& journal);

// The journal undoes and redoes it, or tells why it cannot where others moved the page since. Throws a RECERR.
void MovePageToHeaderFooter(LS_OBJID logicalPage, LS_OBJID from, LS_OBJID to, RedactionJournal& journal);
