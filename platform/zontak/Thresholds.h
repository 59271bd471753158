// Tunable values: static objects that start at their default and that a developer can change from outside.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "dibrel/Api.h"

// The description of a tunable that is a switch.
inline constexpr const char* bool_ = "bool";

class ZONTAK_API INT_THRESHOLD {
 public:
  // A named tunable is extracted at once. The description is for the reader of the call.
  explicit INT_THRESHOLD(int defaultValue, const char* name = nullptr, const char* description = nullptr);

  // Takes the number in the environment variable of the tunable's name, when there is one.
  void extract();
  void update(int value) { m_value = value; }

  int Value() const { return m_value; }
  const char* Name() const { return m_name; }

 private:
  const char* m_name;
  int m_value;
};

// A tunable text, empty at first.
class ARRAY_THRESHOLD {
 public:
  explicit ARRAY_THRESHOLD(size_t capacity) : m_capacity(capacity) {}

  void update(std::u16string_view value) { m_value = value.substr(0, m_capacity); }
  const std::u16string& Value() const { return m_value; }

 private:
  size_t m_capacity;
  std::u16string m_value;
};
