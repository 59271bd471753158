#pragma once

#include "dorvu/Types.h"

class CDocFormatter;

// Fits a document header or footer to the page that it was built from.
void AdjustDHdrFooter(CDocFormatter& formatter, LS_OBJID articleId, LS_OBJID pageId);
