// What the passes that fill a frame share: the content of its columns and its placed objects, in one spatial index.
#pragma once

#include "Nupa/layout/NupaLFramed.h"
#include "ReadOrder/grow/EdgeMoves.h"

struct FrameFilling {
  // Gives every indexed node the room between its neighbours as its growth limit.
  explicit FrameFilling(const NupaLFramed& filled);

  // Those with a rectangle that overlaps the box.
  std::vector<Ref<NupaLColumn>> ColumnsCrossing(const tagRECT& box) const;
  // A rule line is no obstacle once it has been passed: its neighbours get its room.
  void DropRuleLine(const NupaNodePtr& line);

  const NupaLFramed& frame;
  const tagRECT contentBox;
  std::vector<Ref<NupaLColumn>> columns;
  NodeList objects;  // of the frame lists, without those that lie on or under something
  NupaNodeShapeObject index;
};
