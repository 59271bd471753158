// Tells the members of a column group that do not belong in its column: headings over the neighbouring columns, and
// blocks that the text around them cuts off.
#pragma once

#include "Nupa/base/NupaNode.h"
#include "Nupa/geometry/NupaNodeShapeObject.h"

// The boxes around a group; a void one is absent.
struct GroupSurroundings {
  tagRECT multiColumn;
  tagRECT group;
  tagRECT leftColumn;
  tagRECT rightGroup;
};

// A member between those above and below it, which are null at the ends of the group.
struct GroupMember {
  NupaNodePtr node;
  NupaNodePtr above;
  NupaNodePtr below;
};

bool IsGroupMisfit(const GroupMember& member, const GroupSurroundings& around, NupaNodeShapeObject& shapes);
