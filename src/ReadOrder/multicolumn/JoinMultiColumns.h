// Joins the neighbouring multi-columns of a frame whose columns line up.
#pragma once

#include "Nupa/base/Ref.h"

class CROD;

// Also measures the free space around every column.
void JoinMultiColumns(const CROD& rod, NupaLFramed& frame);
