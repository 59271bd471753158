#pragma once

#include <cstdint>

// The `AreaMark` bits for the store's `L_AF_` bits.
uint32_t AreaMarksOfStoreFlags(uint32_t flags);
