#pragma once

#include "DFormat/structure/AreaRun.h"

enum class RunSide { Before, After };

struct SplitOffObjects {
  LS_OBJID area;
  LS_OBJID group;
  TypedObjId groupContainer;
  LS_OBJID zone;
};

// Where the objects that move out on one side come in pieces (see `PiecesOfOwnLetters`), the part of the old shape
// beyond the run would be every piece's: each takes the box around its own objects instead.
enum class PiecePlace { BeyondTheRun, AroundItsObjects };

// Moves the objects out of the run's area into a new area, area group and zone. Each is placed on that side of the
// run's own, and takes over its attributes and the part of its shape that lies beyond the run.
SplitOffObjects SplitOffArea(CPageInfo& page, const AreaRun& run, RunSide side, std::span<const TypedObjId> objects,
                             PiecePlace place = PiecePlace::BeyondTheRun);
