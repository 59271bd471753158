// The words that a redaction replaces, and the white space between them.
#pragma once

#include <string>
#include <vector>

#include "Nupa/base/LetterArray.h"
#include "Nupa/base/NupaTextRun.h"

// What the letters of a redacted word become.
constexpr char16_t ReplacementChar() { return u'|'; }

// A letter with one of these ends its word, and the black rectangle on the image.
inline constexpr uint32_t kBreakMakeUp = L_MU_ENDOFLINE | L_MU_ENDOFPARA | L_MU_ENDOFZONE;

// The directions here are those that paragraphs and runs carry, the store's run directions: 1 and 2 run across the
// page and 3 to 6 are taken as vertical, 0 and 7 defer to the parent. The quarter turns that the element model names
// 2 to 4 are an orientation of its geometry, another field.
constexpr bool IsVerticalRun(_LE_TEXTDIRECTION direction) {
  return direction >= L_TD_UPSIDE_DOWN && direction <= L_TD_ROTATED_LEFT;
}

struct RedactItem {
  NupaNodePtr paragraph;
  _LS_COUNTRANGE range;  // positions on the page
  tagRECT box;
  bool vertical = false;
  _LE_TEXTDIRECTION direction = L_TD_NOSET;  // the paragraph's own or inherited one

  // Of a word only.
  std::u16string text;
  int32_t group = 0;  // neighbours on a line share it
  int32_t width = 0;  // as typeset
  int32_t baselineOffset = 0;
  Ref<NupaTextRun> run;           // the one of the largest font size of its own
  int32_t replacementLength = 0;  // bars
  int32_t scale = 0;              // of the bars' width, in thousandths
  float spacing = 0;              // added after each bar so that they fill `width`

  _LS_COUNTRANGE InParagraph() const {
    return {range.low - paragraph->m_Range.low, range.high - paragraph->m_Range.low};
  }
};

// Words by paragraph, in the order in which the paragraphs were read from the store, then by their place in it.
inline bool RedactItemLess(const RedactItem& a, const RedactItem& b) {
  if (a.paragraph != b.paragraph) return a.paragraph < b.paragraph;
  return a.range.low < b.range.low;
}

// The part of a paragraph to redact.
struct RedactRun {
  NupaNodePtr paragraph;
  _LS_COUNTRANGE range;  // positions on the page
};

class RedactItems {
 public:
  // The run's range lies in its paragraph.
  void Collect(const RedactRun& run, const LetterArray& letters);

  std::vector<RedactItem> words;
  std::vector<RedactItem> gaps;

 private:
  int32_t m_group = 0;
};

// The run's format, with the size and the direction of its character style where that sets them: the font in which the
// bar is measured. The bars themselves, and the word's box, take the run's own size.
NupaCharFormat StyledFormat(const NupaTextRun& run);

// The word's box widened by the box of each of its letters: a part of a letter outside it would stay readable, as a
// first letter at the page's left edge would, whose left of 0 the word's box takes for one not known.
tagRECT WordCover(const RedactItem& word, const LetterArray& letters);

// Widens a box by those coordinates of the letter that are known.
void AddLetterBox(tagRECT& box, const _LS_LETTER& letter);
