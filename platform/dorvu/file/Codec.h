// Turns the objects of a storage or single page into bytes, and back. Needs the store's lock.
#pragma once

#include "dorvu/core/Record.h"

namespace dorvu {

std::string Encode(Object& root);

// Fills an empty section and gives its root. Throws kDamagedFile unless the bytes describe a sound tree.
Object& Decode(const std::string& bytes, uint16_t section, L_OBJTYPE rootType);

}  // namespace dorvu
