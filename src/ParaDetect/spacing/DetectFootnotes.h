#pragma once

#include "Nupa/base/Ref.h"

// Looks for footnote references in the finished paragraphs and, when there are any, pairs them with their notes.
void DetectFootnotes(const NupaNodePtr& owner, const NodeList& textAreas, const NodeList& tableAreas);
