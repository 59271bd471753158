// Compares two runs of paragraphs, a stretch at a time. Whitespace does not count, a masked number is one token
// whatever its length, and after a small difference the texts are brought back in step. Digits must agree.
#pragma once

#include <string>
#include <string_view>

#include "dorvu/Types.h"

// The paragraph that is being read on one of the two pages. It borrows the texts.
struct HFSimSide {
  int32_t Remaining() const { return static_cast<int32_t>(maskedText.size()) - pos; }
  bool AtEnd() const { return Remaining() <= 0; }

  std::u16string_view maskedText;
  std::u16string_view numText = {};  // the unmasked text; empty when nothing is masked
  LS_OBJID paraId = {};
  int32_t pos = 0;
};

std::string SideToString(const HFSimSide& side);

class HFSimState {
 public:
  struct Step {
    bool succeeded = false;
    int32_t errDelta = 0;
    int32_t lastMatches = 0;
  };

  // Reads on until a side is at its end, or the step fails.
  Step Compare();
  // Counts what is left on both sides as errors.
  void AddRemaining();
  // The larger of the two counts of masked numbers.
  int32_t CheckNumberTokens() const;

  void LogSimState(int level, const char* title, bool endLine = true) const;
  void LogDefault(int level) const { LogSimState(level, "sim state: "); }

  HFSimSide m_side1;
  HFSimSide m_side2;
  int32_t m_errCnt = 0;
  int32_t m_matchCnt = 0;

 private:
  bool SkipWhitespace();
  int32_t PassMatches();

  int32_t m_numCnt1 = 0;
  int32_t m_numCnt2 = 0;
};
