// Chooses the alignment of one paragraph from the way its lines stand in the area, and from the paragraph before it.
#pragma once

#include "ParaDetect/TextTree.h"

// The lines of a paragraph that has some.
struct ParaEdges {
  explicit ParaEdges(const NupaLPara& para);

  // A first line as long as that of running text.
  bool StartsWithLongLine() const;

  TextLines lines;
  Ref<NupaLTextLine> first;
  Ref<NupaLTextLine> last;
  std::vector<int32_t> lefts;  // the room beside the lines
  std::vector<int32_t> rights;
  std::vector<int32_t> centres;
  bool hasAlignedTabs = false;
  bool hasNeedlessBreak = false;  // a line's first word would have fitted on the line before
};

// Also ends the lines of a centred paragraph with soft breaks. `reference` may be null.
void DecideParaAlignment(NupaLPara& para, const ParaEdges& edges, const NupaLArea& area, const NupaLPara* reference);
