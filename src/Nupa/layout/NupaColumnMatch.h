// How the columns of two multi-columns, one above the other, line up. Columns whose x-ranges chain into each other form
// a group:
//
//   this    [ a ] [    b    ] [ c ]
//   other   [ d ] [ e ] [ f ]
//           1 : 1   1 : many  this only
#pragma once

#include <cstdint>

struct NupaColumnMatch {
  // Groups, by the number of columns from this multi-column and from the other.
  int32_t oneToOne = 0;
  int32_t oneToMany = 0;
  int32_t manyToOne = 0;
  int32_t manyToMany = 0;
  int32_t thisOnly = 0;
  int32_t otherOnly = 0;
  int32_t adjacentPairs = 0;  // a last pair that is only held together by one column's room to grow

  // Of the one-to-one and one-sided groups.
  int32_t minWidth = 0;
  int32_t maxWidth = 0;
  int32_t minGap = 0;  // `kMaxCoordinate` when there were columns but no gap was measured

  // One-to-one groups whose edges line up.
  int32_t leftAligned = 0;
  int32_t rightAligned = 0;

  // The last group but one, and the last, are one-to-one.
  bool previousGroupMatched = false;
  bool lastGroupMatched = false;
  // Both are false unless both sides have a section number.
  bool sectionsDiffer = false;
  bool sectionsEqual = false;

  int32_t unmatchedSeparators = 0;  // left over at the right
  int32_t sharedSeparators = 0;     // pairs with a line that both sides list
  int32_t nearSeparators = 0;       // pairs at about the same place

  bool operator==(const NupaColumnMatch&) const = default;
};
