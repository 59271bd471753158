// Reads a stretch of the page's letters again by position: line fragments that stand side by side become one line.
#pragma once

#include <set>
#include <span>
#include <vector>

#include "Nupa/base/LetterArray.h"

struct CLineRecord {
  int32_t first = 0;
  int32_t count = 0;
  tagRECT box;
  int32_t baseline = 0;
};

class CLineList {
 public:
  explicit CLineList(LetterArray& letters) : m_letters(letters) {}

  // These two add nothing for a range that is empty or not within the letters. The first goes by the line marks.
  void AddLines(_LS_COUNTRANGE range);
  // The letters that lie at least half in the rectangle, but for those at the positions of `passOver`. Marks the line
  // ends that it finds in the array.
  void AddLinesInRect(_LS_COUNTRANGE range, const tagRECT& clip, const std::set<int32_t>& passOver = {});
  // Row by row from the top, each as one line that ends in a space, or in the soft hyphen of a word that the next row
  // goes on with.
  void AppendRows(LetterArray& target);

  const std::vector<CLineRecord>& Lines() const { return m_lines; }

 private:
  CLineRecord ReadLineInRect(int32_t start, int32_t end, const tagRECT& clip, const std::set<int32_t>& passOver);
  int32_t MedianBaseLine(int32_t first, int32_t second, int32_t third) const;
  void InsertByTop(const CLineRecord& record);
  static void SortRowByLeft(std::span<CLineRecord> row);
  // `runsOn`: the next row goes on with the line that follows the row's last among the letters.
  void AppendRowLetters(std::span<const CLineRecord> row, LetterArray& target, bool runsOn) const;

  LetterArray& m_letters;
  std::vector<CLineRecord> m_lines;  // by top
};

// Whether at least half of the letter lies in the rectangle.
bool LiesInRect(const _LS_LETTER& letter, const tagRECT& rect);

// Both append to the target.
void CopyRangeLetters(LetterArray& letters, _LS_COUNTRANGE range, LetterArray& target);
void CollectLettersInCell(LetterArray& letters, _LS_COUNTRANGE range, LetterArray& target, const tagRECT& cell,
                          const std::set<int32_t>& passOver = {});
