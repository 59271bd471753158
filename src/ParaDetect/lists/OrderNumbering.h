#pragma once

#include "Nupa/base/Ref.h"

// Decides which numbering candidates below the nodes form lists.
void OrderNumbering(const NodeList& nodes);

// One list may run through all of it: an area, a multi-column or a frame that holds no multi-column and no frame.
bool IsListContainer(const NupaNode& node);
