#pragma once

#include "dorvu/Types.h"

class QPRZ_Shape;

// Cuts the stored shape of a column, frame or multi-column to the horizontal band that its content covers, after doing
// the same to the containers inside it. One without content keeps its shape.
//
// `shape` receives the object's shape, also that of an area or a rule line; any other object leaves it as it is. A
// failure of the store is thrown.
void ShrinkContainer(LS_OBJID obj, QPRZ_Shape& shape);
