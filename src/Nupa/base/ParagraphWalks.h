// Operations applied to every paragraph of an area.
#pragma once

#include "Nupa/base/Ref.h"

// Of the node's own paragraphs. A failure ends the walk silently.
void RecalcParagraphShapes(const NupaNode& node);
// Turns the tabs of all their lines into spaces; nodes that are no areas are passed over.
void ReplaceTabLettersInAreas(const NodeList& nodes);
