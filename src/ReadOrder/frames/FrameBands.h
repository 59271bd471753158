// The multi-columns of a frame, split around the complex ones: those with several columns or with placed objects.
//
//   simple simple | complex simple complex | simple
//      leading    |         middle         | trailing
#pragma once

#include "Nupa/layout/NupaLFramed.h"

struct FrameBands {
  explicit FrameBands(const NupaLFramed& frame);

  MultiColumnList leading;  // all, when none is complex
  MultiColumnList middle;
  MultiColumnList trailing;
  MultiColumnList complex;
  bool hasPlacedObjects = false;
};

// The content of simple multi-columns goes into the column, behind the sibling or else first, and they are dismantled.
void PourIntoColumn(const MultiColumnList& simple, NupaLColumn& column, NupaNodePtr sibling);
