#pragma once

#include "Util/NodeType.h"

// What columns and multi-columns only arrange: the objects that are left when those are taken apart.
inline constexpr NodeTypeMask kAreaLikeTypes{NodeType::Area, NodeType::Frame, NodeType::RuleLine};
