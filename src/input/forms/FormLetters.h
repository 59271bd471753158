// Puts the letters of a form into the physical page, and moves letters there. All ranges are half-open.
#pragma once

#include "Nupa/base/LetterArray.h"
#include "Util/NodeType.h"
#include "input/PFontContext.h"

inline constexpr _LS_COUNTRANGE kNoFormLetters{-1, -1};

class FormLetterWriter {
 public:
  FormLetterWriter(LetterArray& target, const CLetterCont& source, PFontContext& fonts, PixelScale resolution)
      : m_target(target), m_source(source), m_fonts(fonts), m_resolution(resolution) {}

  // Appends a range of the source's letters and returns where they went; `kNoFormLetters` when it has no such range.
  _LS_COUNTRANGE AppendFormLetters(_LS_COUNTRANGE range, bool trailingSpace);
  // Appends copies of a letter side by side, as room for what is yet to be written.
  _LS_COUNTRANGE AppendSyntheticLetters(const LETTER& letter, int32_t count);

 private:
  _LS_LETTER ToRecord(const LETTER& letter);

  LetterArray& m_target;
  const CLetterCont& m_source;
  PFontContext& m_fonts;
  PixelScale m_resolution;
};

// Spaces the letters evenly across the box, with a small gap behind each.
void SpreadLetters(LetterArray& letters, _LS_COUNTRANGE range, const tagRECT& box);

// Moves the page's last letters, from `first` on, back to `position`. The ranges of the page's nodes follow.
void MoveLastLetters(NupaPageHeader& page, int32_t first, int32_t position);

// Makes the ranges in a subtree follow a block of letters that was moved to start at an earlier position, or to end at
// a later one. A range that lies neither within the block nor within what it displaced stays.
void ShiftTextRanges(NupaNode& node, _LS_COUNTRANGE block, int32_t position);
