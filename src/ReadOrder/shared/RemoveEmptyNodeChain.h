// Clears away the containers that a move has left empty.
#pragma once

#include "Nupa/base/Ref.h"

// The node goes if it has no children, and so on upwards; a node of the stop type stays.
void RemoveEmptyNodeChain(NupaNodePtr node, NodeType stopType = NodeType::None);
