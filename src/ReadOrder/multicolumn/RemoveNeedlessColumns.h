// Of columns that stand above each other, leaves only the largest in the column list.
#pragma once

#include "Nupa/base/Ref.h"

void RemoveNeedlessColumns(NupaLMultiColumn& multiColumn);
