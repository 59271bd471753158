// Pictures that layout detection cuts out of the page image.
#pragma once

#include "Nupa/base/NupaNode.h"

class CROD;

// The area becomes a picture area, with a new picture and a new zone of that shape. Its own shape stays.
void MakePictureArea(const CROD& rod, NupaLArea& area, const NupaShape& shape);

// Both leave the page and are dismantled.
void DiscardAreaWithZone(const Ref<NupaLArea>& area);
