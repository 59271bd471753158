#pragma once

#include "Nupa/base/Ref.h"

void PolishBulletedParaIndents(const NodeList& areas);
