#include "editing/AreaLetters.h"

#include "Nupa/base/Letters.h"
#include "Nupa/geometry/NupaShape.h"

namespace {

constexpr float kMinCover = 0.5f;
// The marks of where a line, paragraph, word, zone or page ends.
constexpr uint32_t kEndMarks = 0x3f;

bool IsCovered(const _LS_LETTER& letter, const NupaShape& shape) {
  return GetShapeCoverRatio(shape, letter.Rect()) > kMinCover;
}

bool IsLineBreakCode(char16_t code) { return code == u'\r' || code == u'\n'; }

bool IsLineEndBlank(const _LS_LETTER& letter) { return letter.charCode == u' ' || IsLineBreakCode(letter.charCode); }

// For each letter, whether letters with a box that stood right behind it were dropped. A blank without a box that a
// shape over the page's corner takes leaves the next line's words where they were.
using CutBehind = std::vector<bool>;

// `drops` is also told whether the letter before was dropped. The marks of dropped letters go to the last one kept,
// all but a hyphen's softness.
template <class Drops>
LetterIndexMap DropLetters(LetterArray& letters, CutBehind& cutBehind, Drops drops) {
  LetterArray kept;
  LetterIndexMap indexMap;
  cutBehind.clear();
  bool dropping = false;
  for (const _LS_LETTER& letter : letters) {
    dropping = drops(letter, dropping);
    indexMap.push_back(dropping ? 0 : kept.Count());
    if (!dropping) {
      kept.push_back(letter);
      cutBehind.push_back(false);
    } else if (!kept.empty()) {
      // A hyphen that goes takes its own mark along: the kept letter would read as a hyphen and its text be lost.
      kept.back().makeUp |= letter.makeUp & ~L_MU_SOFTHYPHEN;
      if (LetterHasRect(letter)) cutBehind.back() = true;
    }
  }
  letters = std::move(kept);
  return indexMap;
}

int32_t FindLastOfLine(const LetterArray& letters, int32_t start) {
  int32_t baseLine = LetterBaseLine(letters[start]);
  int32_t last = start;
  for (; last + 1 < letters.Count(); ++last) {
    const _LS_LETTER& next = letters[last + 1];
    if (!LetterHasRect(next)) continue;
    if (next.t > baseLine) break;
    baseLine = LetterBaseLine(next);
  }
  return last;
}

// False for a letter that cannot end a line.
bool MarkAsLineEnd(_LS_LETTER& letter) {
  if (!IsLineEndBlank(letter) && letter.makeUp != L_MU_SOFTHYPHEN) return false;
  letter.makeUp |= L_MU_ENDOFLINE;
  return true;
}

void InsertLineEnd(LetterArray& letters, int32_t last, CutBehind& cutBehind) {
  letters.InsertAt(last + 1, {.charCode = u' ', .makeUp = letters[last].makeUp | L_MU_ENDOFLINE});
  letters[last].makeUp &= ~kEndMarks;
  cutBehind.insert(cutBehind.begin() + last + 1, false);
}

// A blank marked soft ends a line at a hyphen and joins the hyphen's word to the next line's first. Where what stood
// right behind the line's end was dropped, that is another word: the two would read as one, or the blank as one more
// hyphen. Blank and hyphen lose their softness, and the hyphen ends its line as a plain one.
void EndWordAtHyphen(LetterArray& letters, int32_t blank) {
  if (blank == 0 || !IsLineEndBlank(letters[blank]) || (letters[blank].makeUp & L_MU_SOFTHYPHEN) == 0) return;
  letters[blank].makeUp &= ~L_MU_SOFTHYPHEN;
  letters[blank - 1].makeUp &= ~L_MU_SOFTHYPHEN;
}

// Returns where the next line may start.
int32_t EndLine(LetterArray& letters, int32_t last, LetterIndexMap* indexMap, CutBehind& cutBehind) {
  const bool cut = cutBehind[last];
  int32_t deciding = last;
  while (deciding > 0 && !LetterHasRect(letters[deciding]) && !IsLineEndBlank(letters[deciding])) --deciding;
  if (MarkAsLineEnd(letters[deciding])) {
    if (cut) EndWordAtHyphen(letters, deciding);
    return deciding + 1;
  }

  InsertLineEnd(letters, last, cutBehind);
  if (cut) EndWordAtHyphen(letters, last + 1);
  if (indexMap) {
    for (int32_t& position : *indexMap) position += position > last;
  }
  return last + 2;
}

void TerminateTextLines(LetterArray& letters, LetterIndexMap* indexMap, CutBehind cutBehind) {
  if (letters.empty()) return;
  cutBehind.resize(letters.size());
  for (int32_t start = 0; start < letters.Count();) {
    if (!LetterHasRect(letters[start])) {
      ++start;
      continue;
    }
    const int32_t last = FindLastOfLine(letters, start);
    if (last + 1 == letters.Count()) break;
    start = EndLine(letters, last, indexMap, cutBehind);
  }
  if (!MarkAsLineEnd(letters.back())) InsertLineEnd(letters, letters.Count() - 1, cutBehind);
}

}  // namespace

bool IsLetterRangeOf(const LetterArray& letters, _LS_COUNTRANGE range) {
  return range.low >= 0 && range.low < range.high && range.high <= letters.Count();
}

LetterIndexMap FilterLettersByShape(LetterArray& letters, const NupaShape& shape) {
  std::vector<bool> keeps;
  keeps.reserve(letters.size());
  for (const _LS_LETTER& letter : letters) keeps.push_back(IsCovered(letter, shape));
  return FilterLetters(letters, keeps);
}

LetterIndexMap FilterLetters(LetterArray& letters, const std::vector<bool>& keeps) {
  CutBehind cutBehind;
  size_t index = 0;
  LetterIndexMap indexMap = DropLetters(letters, cutBehind, [&](const _LS_LETTER& letter, bool afterDropped) {
    const bool kept = index < keeps.size() && keeps[index];
    ++index;
    return !kept && (afterDropped || LetterHasRect(letter));
  });
  TerminateTextLines(letters, &indexMap, std::move(cutBehind));
  return indexMap;
}

void RemoveLettersInShape(LetterArray& letters, const NupaShape& shape) {
  CutBehind cutBehind;
  DropLetters(letters, cutBehind, [&shape](const _LS_LETTER& letter, bool afterDropped) {
    return IsCovered(letter, shape) || (afterDropped && !LetterHasRect(letter));
  });
  TerminateTextLines(letters, nullptr, std::move(cutBehind));
}

void TerminateTextLines(LetterArray& letters, LetterIndexMap* indexMap) { TerminateTextLines(letters, indexMap, {}); }

void CleanLetters(LetterArray& letters, BlankLines blankLines, LetterIndexMap* indexMap) {
  LetterArray kept;
  std::vector<int32_t> positions;  // of each letter in `kept`
  int32_t lineStart = 0;
  bool blank = true;
  for (_LS_LETTER letter : letters) {
    blank = blank && IsWhitespaceCode(letter.charCode);
    if (IsLineBreakCode(letter.charCode)) letter.charCode = u' ';
    positions.push_back(kept.Count());
    kept.push_back(letter);
    if (blankLines == BlankLines::Remove && blank && (letter.makeUp & L_MU_ENDOFLINE) != 0) {
      kept.resize(lineStart);
      for (auto position = positions.rbegin(); position != positions.rend() && *position > lineStart; ++position) {
        *position = lineStart;
      }
    }
    if ((letter.makeUp & (L_MU_ENDOFLINE | L_MU_SOFTBREAK)) != 0) {
      lineStart = kept.Count();
      blank = true;
    }
  }
  letters = std::move(kept);
  if (!indexMap) return;
  for (int32_t& position : *indexMap) {
    if (position >= 0) position = position < std::ssize(positions) ? positions[position] : letters.Count();
  }
}
