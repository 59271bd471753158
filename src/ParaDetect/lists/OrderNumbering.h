#pragma once

#include "Nupa/base/Ref.h"

// Decides which numbering candidates below the nodes form lists.
void OrderNumbering(const NodeList& nodes);
