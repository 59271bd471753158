// The text of a stored page as searches read it: the letters of its paragraphs in reading order.
//
// An index counts the letters of that text. A position counts those of the physical page, in which the paragraphs may
// lie in any order and with unused letters between them.
#pragma once

#include <span>
#include <vector>

#include "dorvu/Types.h"

using TextRanges = std::vector<_LS_COUNTRANGE>;

struct ReadParagraph {
  LS_OBJID id;
  _LS_COUNTRANGE region;  // positions
  // The outermost header or footer group that holds it, and its type; null and none for the body.
  LS_OBJID headerOrFooter = L_NULL_ID;
  _LE_GROUPTYPE headerOrFooterType = L_GT_NONE;
};

// Those below a logical page or an article, with the paragraphs of table cells. Throws a RECERR.
std::vector<ReadParagraph> ParagraphsInReadingOrder(LS_OBJID root);

// The first child of that type in an area, column, multi-column or logical page; else the last child.
LS_OBJID FindChildByNumber(LS_OBJID container, L_OBJTYPE type);

// Lent by the store until the page's letters change. Throws a RECERR.
std::span<const _LS_LETTER> LettersOfPage(LS_OBJID page);

// Widens the first range that `range` overlaps or touches, or appends it.
void AddTextRange(TextRanges& ranges, _LS_COUNTRANGE range);

// It copies no letters, so it is cheap to make, and valid only until the page changes.
class CFindPageText {
 public:
  // A page that was never formatted has no text. Throws a RECERR.
  explicit CFindPageText(LS_OBJID page);

  int32_t Count() const { return m_firstIndices.back(); }
  const _LS_LETTER& LetterAt(int32_t index) const { return m_letters[IndexToTextPosition(index)]; }

  // The text must not be empty; a position that no paragraph holds gives its last letter.
  const _LS_LETTER& RecordAtTextPosition(int32_t position) const;

  int32_t IndexToTextPosition(int32_t index) const;
  // The count for a position that no paragraph holds.
  int32_t TextPositionToIndex(int32_t position) const;
  // The positions of a range of indices: one range for each paragraph that it touches. Indices past the text name
  // nothing, so a hit from an older state of the page keeps what it still covers. Throws a RECERR for a negative one.
  TextRanges SplitIndexRange(_LS_COUNTRANGE indices) const;

 private:
  std::size_t RegionAt(int32_t index) const;

  std::span<const _LS_LETTER> m_letters;
  TextRanges m_regions;                    // none is empty
  std::vector<int32_t> m_firstIndices{0};  // of each region, and then the count
};
