// Groups of candidates that may form a header or a footer together, as the pairwise computation compares them.
#pragma once

#include "DFormat/headerfooter/detect/HFTrace.h"

struct HFParaGroup {
  const DFParaInfo* first = nullptr;
  DFParaRefs others;
  bool keepOrder = false;  // against a group of the same size
};

// Whether no other paragraph of the list is nearer to the edge of the page, or lies within the group.
bool IsOutermostGroup(const HFParaGroup& group, const DFParaInfoMap& paras, bool isHeader);

// Tries every order of the other paragraphs. When the joined texts are similar, appends each group's paragraphs in that
// order, without the empty ones at the end.
bool MatchGroupTexts(const HFParaGroup& group1, const HFParaGroup& group2, DFParaRefs& out1, DFParaRefs& out2);
