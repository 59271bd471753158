// Copies stored paragraphs and areas onto a page of the same document.
#pragma once

#include <optional>

#include "dorvu/Types.h"

class CDocFormatter;
class CLogDoc;
class DFReporter;

// The two layers of a stored page.
struct PageLayerIds {
  LS_OBJID physical;
  LS_OBJID logical;
};

struct ParaCopyOptions {
  bool paraAttr = false;  // the copy gets a document paragraph attribute like the source's
  bool textLines = false;
  std::optional<LS_OBJID> after = {};  // its place in the area: first for the null id, last for nothing
};

struct ParaCopy {
  LS_OBJID id;  // null when the copy failed
  tagRECT box;
  std::optional<int32_t> lastFieldParam;  // the integer of its last field code
};

// The letters are appended to those of the page. A failure while copying is reported and leaves no copy; one to open,
// make or close a paragraph is thrown.
ParaCopy CopyParaToThisPage(CDocFormatter& formatter, LS_OBJID paraId, LS_OBJID areaId, PageLayerIds page,
                            const ParaCopyOptions& options);

// An empty text area without a shape, with the source's background, border and flags.
LS_OBJID CopyAreaToThisPage(LS_OBJID areaId, LS_OBJID logPageId);

// The same on behalf of another operation, which may want the shape too.
enum class AreaShapeCopy { Omitted, Copied };
LS_OBJID CopyEmptyArea(const DFReporter& reporter, LS_OBJID areaId, LS_OBJID logPageId, AreaShapeCopy shapeCopy);

// The copy is tied to the document's font of the same attributes. A failure is thrown.
LS_OBJID CopyFontToPage(const DFReporter& reporter, CLogDoc& logDoc, LS_OBJID fontId, LS_OBJID logPageId);
