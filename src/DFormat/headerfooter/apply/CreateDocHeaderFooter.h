// A document header or footer is a copy, on the virtual page, of the header or footer of one of its pages.
#pragma once

#include "DFormat/headerfooter/apply/CopyToPage.h"

class CLogDoc;
class CPleadingNumbers;
class NupaShape;
struct HFListEntry;

// The article of the page's document header or footer; null for none.
LS_OBJID DocHdrFooterOfPage(const CLogDoc& document, LS_OBJID pageId, bool isHeader);

struct DocHeaderFooterContext {
  PageLayerIds virtualPage;
  bool rebuildOld = false;                      // also an article none of whose pages is new is filled again
  CPleadingNumbers* pleadingNumbers = nullptr;  // null unless line numbers are looked for
};

// Fills `articleId` again, or makes it when it is null, and gives the rectangles of its areas in `shape`; those of a
// footer count from the bottom of the page. True when the entry's pages are to be registered with the article: it was
// built, or one of them shows another. A failure is reported and gives false.
bool CreateDocHeaderFooter(CDocFormatter& formatter, const HFListEntry& entry, const DocHeaderFooterContext& context,
                           NupaShape& shape, LS_OBJID& articleId);
