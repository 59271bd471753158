#pragma once

#include "Nupa/base/Ref.h"

// Makes cross-references of the links and URLs in the finished paragraphs of the areas.
void FindParagraphCrossRefs(const NupaNodePtr& owner, const NodeList& areas);
