// Decides which kind of style a stored paragraph or run gets. A failure is reported, and counts as no answer.
#pragma once

#include "DFormat/styles/DFStyleType.h"
#include "dorvu/Types.h"

class CLogDoc;
class CPageInfo;
struct DFParaInfo;

inline constexpr char kStyleSelectorSource[] = "DFormat/StyleSelector";

// By its group, or by the cross-references that point at it.
DFStyleType SelectParaStyleType(const CPageInfo& page, const DFParaInfo& para, bool useCrossRefs);
// By the cross-reference that holds the run.
DFStyleType SelectCharStyleType(LS_OBJID paraId, _LS_COUNTRANGE run, bool useCrossRefs);
// By the style that it has already. Always below `kStyleTypeCount`.
DFStyleType QueryParaStyleType(CLogDoc& document, const DFParaInfo& para);

// What the document character style behind a paragraph's present attributes sets.
struct OldCharStyle {
  LS_OBJID dFontId;
  uint32_t set = 0;  // L_CF_ bits
};

OldCharStyle GetOldDCharStyleSet(LS_OBJID paraId);
