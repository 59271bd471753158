// Names for codes that follow each other.
#pragma once

#include <cstdint>
#include <initializer_list>

// `names` starts with the name of `first`.
constexpr const char* NameInTable(int32_t code, int32_t first, std::initializer_list<const char*> names,
                                  const char* fallback) {
  const int64_t index = int64_t{code} - first;
  return index >= 0 && index < static_cast<int64_t>(names.size()) ? names.begin()[index] : fallback;
}
