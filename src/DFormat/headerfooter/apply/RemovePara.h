#pragma once

#include "dorvu/Types.h"

class CDocFormatter;

// Deletes a paragraph with all that hangs on it, and its letters from the physical page. Its fonts go too, so no other
// text may use them: it is meant for copies. A failure of the store is thrown.
void RemovePara(CDocFormatter& formatter, LS_OBJID paraId, LS_OBJID physPageId);
