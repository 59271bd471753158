// Copies stored paragraphs and areas onto a page of the same document, as the document pass does.
#pragma once

#include <optional>

#include "Nupa/store/CopyInStore.h"
#include "dorvu/Types.h"

class CDocFormatter;

struct ParaCopyOptions {
  bool paraAttr = false;  // the copy gets a document paragraph attribute like the source's
  bool textLines = false;
  std::optional<LS_OBJID> after = {};  // its place in the area: first for the null id, last for nothing
};

using ParaCopy = ParagraphCopy;

// The letters are appended to those of the page, and the fonts are tied through the document model. A failure while
// copying is reported and leaves no copy; one to open, make or close a paragraph is thrown.
ParaCopy CopyParaToThisPage(CDocFormatter& formatter, LS_OBJID paraId, LS_OBJID areaId, PageLayerIds page,
                            const ParaCopyOptions& options);

// An empty text area without a shape, with the source's background, border and flags.
LS_OBJID CopyAreaToThisPage(LS_OBJID areaId, LS_OBJID logPageId);
