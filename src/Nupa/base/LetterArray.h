// The letters of a page, an area, a text line or a form field. Positions are signed, like the letter ranges of the
// nodes, and every range is half-open.
#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Nupa/base/Letters.h"
#include "dorvu/Types.h"

class LetterArray : public std::vector<_LS_LETTER> {
 public:
  using std::vector<_LS_LETTER>::vector;

  int Count() const { return static_cast<int>(size()); }
  bool Holds(int position) const { return position >= 0 && position < Count(); }

  // The letters of [low, high) that exist.
  std::span<const _LS_LETTER> Slice(int low, int high) const {
    low = std::clamp(low, 0, Count());
    return {begin() + low, begin() + std::clamp(high, low, Count())};
  }
  std::span<_LS_LETTER> Slice(int low, int high) {
    low = std::clamp(low, 0, Count());
    return {begin() + low, begin() + std::clamp(high, low, Count())};
  }

  // Where the first letter of the range that a reader sees stands; none where it holds none.
  std::optional<int> FirstShown(_LS_COUNTRANGE range) const {
    for (int position = std::max(range.low, 0); position < std::min(range.high, Count()); ++position) {
      if (IsShownCode((*this)[position].charCode)) return position;
    }
    return std::nullopt;
  }

  std::u16string Text(int low, int high) const {
    std::u16string text;
    for (const _LS_LETTER& letter : Slice(low, high)) text.push_back(letter.charCode);
    return text;
  }
  std::u16string Text() const { return Text(0, Count()); }

  // `letters` may lie inside this array: then they are copied first, since growing it moves them.
  void Append(std::span<const _LS_LETTER> letters) {
    const std::less<const _LS_LETTER*> before;
    const bool isInside =
        !letters.empty() && !before(letters.data(), data()) && before(letters.data(), data() + size());
    if (!isInside) {
      insert(end(), letters.begin(), letters.end());
      return;
    }
    const std::vector<_LS_LETTER> copy(letters.begin(), letters.end());
    insert(end(), copy.begin(), copy.end());
  }

  // A position beyond the end appends.
  void InsertAt(int position, _LS_LETTER letter) { insert(begin() + std::clamp(position, 0, Count()), letter); }

  // A position without a letter changes nothing.
  void RemoveAt(int position) {
    if (Holds(position)) erase(begin() + position);
  }

  // Drops the letters and their buffer: afterwards the array counts as never filled.
  void Free() { LetterArray().swap(*this); }
  bool IsAllocated() const { return capacity() > 0; }
};
