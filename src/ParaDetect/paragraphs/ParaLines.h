// Keeps a paragraph in step with its text lines and its container.
#pragma once

#include "Nupa/base/NupaFormats.h"
#include "Nupa/base/Ref.h"

// The fields that every finished paragraph has set.
inline constexpr uint32_t kBasicParaFields = L_PF_ALIGNMENT | L_PF_FIRSTLINEINDENT | L_PF_LEFTINDENT |
                                             L_PF_RIGHTINDENT | L_PF_SPACEBEFORE | L_PF_SPACEAFTER | L_PF_LINESPACING;

// Sets those of the basic fields: flush left, single-spaced, without indents or spaces.
void SetPlainFormat(NupaParaFormat& format, uint32_t fields = kBasicParaFields);
void SetParaAlignment(NupaLPara& para, _LE_ALIGNMENT alignment);

// Both shapes take the line in.
void GrowByLine(NupaLPara& para, const NupaLTextLine& line);
void ClipToParent(NupaLPara& para);
void CalcExpansions(NupaLPara& para, const NupaNodePtr& defaultRun);

// For every paragraph: its last line, and its first unless it has one already.
void SetParaFirstLastLines(NupaLArea& area);
// The same, and counts their lines.
void CalcParaValues(NupaLArea& area);
// Ends each of the node's lines with a soft line break.
void MarkParaLines(NupaNode& node);
// The tabs become spaces.
void DropTabStops(NupaLPara& para);

// Where a step says why it corrects a paragraph. It writes nothing: it is a place for a breakpoint.
void TraceParagraph(const NupaLPara& para, const char* message);
