// Counts the letters of one line and measures the gaps between its words, a letter at a time.
#pragma once

#include <optional>

#include "Util/NodeType.h"
#include "dorvu/Types.h"

class LetterTally {
 public:
  void Add(const _LS_LETTER& letter);

  // A letter that is no space, or a leader.
  bool HasWordLetter() const { return m_hasWordLetter; }
  // Nothing when no gap was measured.
  std::optional<int32_t> LargestGap() const { return m_largestGap; }
  // The counts, the mean letter width and the smallest gap.
  void StoreIn(NupaLTextLine& line) const;

 private:
  void AddGap(int32_t gap);

  bool m_started = false;
  bool m_hasWordLetter = false;
  bool m_afterSpace = false;
  int32_t m_previousRight = 0;
  int32_t m_widthSum = 0;
  int32_t m_inkedCount = 0;
  int32_t m_alphaCount = 0;
  std::optional<int32_t> m_smallestGap;
  std::optional<int32_t> m_largestGap;
};
