// The nodes that are to become one column. A zeroed box is not set yet.
#pragma once

#include <list>

#include "Nupa/base/NupaNode.h"

struct ColumnGroup {
  // Adds a seed with the room that it has; a null node is ignored.
  void AddNodesAt(const NupaNodePtr& node, const tagRECT& limits);
  // Adds one of the other members.
  void AddNodes(const NupaNodePtr& node);
  void Clear() { *this = {}; }

  int32_t columnCount = 0;  // of seeds added
  tagRECT bounds;           // of all nodes
  tagRECT seedBounds;
  tagRECT seedLimits;  // the room that all seeds share
  tagRECT otherBounds;
  NodeList seeds;
  NodeList members;
  double area = 0.0;  // the surface of all nodes
  _LE_TEXTDIRECTION direction = L_TD_NOSET;
};

// The dominant column width: that of the largest group among the groups of about one width that cover the most. 0 for
// no groups.
int32_t BuildColumnWidthSet(const std::list<ColumnGroup>& groups);
