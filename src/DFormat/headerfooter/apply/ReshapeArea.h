// Gives a stored area a new shape and keeps its content where it is on the page.
#pragma once

#include "dorvu/Types.h"

class QPRZ_Shape;

enum class Refit {
  Shift,           // indents and spacings take up the distances that the sides have moved
  Reflow,          // paragraph detection works the formats out anew; where it fails they are shifted
  ReflowUnstyled,  // the same, and the paragraphs lose their document paragraph attributes
};

struct ReshapeOptions {
  Refit refit = Refit::Shift;
  bool keepOutline = false;  // `newShape` only says where the sides of the old outline go, and becomes the result
  const _LS_SHAPE* oldShape = nullptr;  // what the content was formatted for, if that is not the stored shape
};

// A failure of the store is thrown.
void ReshapeArea(LS_OBJID areaId, QPRZ_Shape& newShape, const ReshapeOptions& options);
