// What is found out about an object beside the columns while it is weighed as a part of one of them.
#pragma once

#include "Nupa/base/Ref.h"

struct ObjectPlacement {
  NupaNodePtr object;
  Ref<NupaLColumn> column;
  NodeList levelNeighbours;  // the column's content beside the object
  NodeList frameContent;     // when the object is a frame that cannot be seen
  NodeList lines;            // of the neighbours and the object
  bool rowsAgree = false;    // the lines form clean rows, and are sorted by them
  Ref<NupaLArea> fillIn;     // stands for the object when that is a line to write on
};
