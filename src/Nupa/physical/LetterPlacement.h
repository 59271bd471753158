// The check, shared by zones and cells, that a node's letters exist and lie inside it.
#pragma once

#include "Nupa/diag/NodeCheck.h"

struct LetterPlacementFindings {
  const char* beyondPage;  // the range runs past the page's letters
  const char* outside;     // the node's shape does not cover a letter
  bool outsideOnce;        // else for every such letter
};

// Also reports the visible letters that have no box. A node that is on no physical page, or has no range, passes.
void CheckLetterPlacement(const NupaNode& node, const LetterPlacementFindings& texts, CheckList& findings);
