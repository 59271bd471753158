// Prepares the letters of an area that is rebuilt: copies of the page's, cut to a shape and divided into lines.
#pragma once

#include <vector>

#include "Nupa/base/LetterArray.h"

class NupaShape;

// For each letter of an array as it was, its position now; 0 for one that was dropped.
using LetterIndexMap = std::vector<int32_t>;

constexpr bool LetterHasRect(const _LS_LETTER& letter) { return letter.Rect() != tagRECT{}; }
constexpr int32_t LetterBaseLine(const _LS_LETTER& letter) { return letter.t + letter.baseLine; }
// The range holds at least one letter, and all that it names exist.
bool IsLetterRangeOf(const LetterArray& letters, _LS_COUNTRANGE range);

// Keep, or drop, the letters that the shape covers by more than half. Both end with `TerminateTextLines`.
LetterIndexMap FilterLettersByShape(LetterArray& letters, const NupaShape& shape);
// Keeps the letters that `keeps` names, one flag for each letter, as `FilterLettersByShape` keeps those in its shape.
LetterIndexMap FilterLetters(LetterArray& letters, const std::vector<bool>& keeps);
void RemoveLettersInShape(LetterArray& letters, const NupaShape& shape);
// Every line gets a last letter with `L_MU_ENDOFLINE`: its own blank, or a new one.
void TerminateTextLines(LetterArray& letters, LetterIndexMap* indexMap = nullptr);

enum class BlankLines { Keep, Remove };
// Carriage returns and line feeds become spaces. The map follows the letters; one that was removed maps to where the
// next kept letter is.
void CleanLetters(LetterArray& letters, BlankLines blankLines, LetterIndexMap* indexMap = nullptr);
