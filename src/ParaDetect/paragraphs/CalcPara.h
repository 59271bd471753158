// Gives paragraphs their alignment and indents from the way their lines stand in the area.
#pragma once

#include "Nupa/base/Ref.h"

class StoredPage;

struct CalcParaOptions {
  bool calcIndents = true;     // also of the tables and pictures in the areas
  bool calcAreaValues = true;  // first finds each paragraph's first and last line
  // Of the page that the run formats again; a paragraph that holds the letters of a stored one takes its alignment.
  const StoredPage* stored = nullptr;
};

// What a format has set already is kept. The default run may be null.
void CalcPara(const NodeList& areas, const NupaNodePtr& defaultRun, CalcParaOptions options = {});
// Adds a tab and a stop at the left indent where a hanging first line would otherwise jump past it. On a page formatted
// again, the record of the stored page says which tabs the run that stored it put in.
void AddHangingIndentTabs(const NodeList& areas, const StoredPage* stored = nullptr);
