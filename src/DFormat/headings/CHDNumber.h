// The number of a heading: "1.", "12.2", "XIII." or "Part I". It stands at the start or at the end of the text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "DFormat/cluster/CHDParaInfoCons.h"

struct CHDNumber {
  // Expects an empty number. With `allowLToI` the last "L" of a Roman numeral without a full stop is taken for a
  // misread "I".
  bool Parse(std::u16string_view text, bool allowLToI);
  // Keeps what was seen around the number.
  void Clear();

  bool Equal(const CHDNumber& other) const { return m_values == other.m_values; }
  // As many components, and those from `from` to `to`, both included, are equal.
  bool SamePrefix(const CHDNumber& other, int from, int to) const;
  // Fewer components, or as many and each one smaller.
  bool Less(const CHDNumber& other) const;
  bool IsWholeText() const { return m_tokenCount == m_values.size(); }

  // A piece of a line.
  void Dump(int level) const;

  HeadingNumberKind m_kind = HeadingNumberKind::None;
  std::vector<int32_t> m_values;
  bool m_atEnd = false;
  bool m_tabSeen = false;
  bool m_romanDot = false;      // the last Roman numeral had a full stop
  char16_t m_separator = u' ';  // behind the number; 0 at the end of the text
  uint32_t m_tokenCount = 0;    // the words of the text
  std::u16string m_rest;        // those that are no numbers, each with a blank
  bool m_fromBullet = false;
};

// Writes what the parser makes of some known texts to the trace.
void NumberSelfTest();
