#pragma once

#include "Nupa/base/Ref.h"

// Makes a paragraph of every piece that opens with a list marker.
void FindBulletedParas(const NodeList& areas);
