/*
 * Overrides a tunable's value from the environment; text that does not start with a number in int
 * range changes nothing.
 */
#include "zontak/Thresholds.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

INT_THRESHOLD::INT_THRESHOLD(int defaultValue, const char* name, const char* /*description*/)
    : m_name(name), m_value(defaultValue) {
  extract();
}

void INT_THRESHOLD::extract() {
  const char* text = m_name != nullptr ? std::getenv(m_name) : nullptr;
  if (text != nullptr) std::from_chars(text, text + std::strlen(text), m_value);
}
