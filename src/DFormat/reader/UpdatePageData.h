#pragma once

#include "dorvu/Types.h"

class CDocFormatter;

// Reads the page into its record, in place of what that held. A failure is reported and goes no further.
void UpdatePageData(CDocFormatter& formatter, LS_OBJID pageId);
