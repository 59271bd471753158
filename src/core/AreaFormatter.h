// Finds the paragraphs of one text or table area anew, after an edit.
#pragma once

#include "Nupa/physical/NupaPhysPage.h"
#include "dibrel/Result.h"

class PageFormatterImpl;

// The area holds its own letters, with its text runs and word information as children. FormatterFailed for an area of
// any other type; a failure of paragraph detection is only logged.
RECERR AreaFormatter(PageFormatterImpl& formatter, const Ref<NupaLArea>& area, const Ref<NupaTextRun>& defaultRun,
                     const PFontMap& fontMap);
