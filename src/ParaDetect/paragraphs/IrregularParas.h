// Joins paragraphs that were only parted because their lines change width, as text does that flows around a picture.
#pragma once

#include "Nupa/base/Ref.h"

class NupaShape;

inline constexpr int kNoAreaRect = -1;

void IrrergularParas(const NodeList& areas);
// Marks the paragraph for joining when it continues the previous one.
bool MarkIrregularContinuation(const NupaLArea& area, const NupaLPara& previous, NupaLPara& para);
// The first rectangle that starts no lower than `top` or ends no higher than `bottom`.
int FindAreaRectIndex(const NupaShape& shape, int32_t top, int32_t bottom);
