/*
 * Walks a stored page down to its paragraphs and strings their letters into one text, without
 * copying them. CFindPageText keeps two parallel vectors from that walk: the regions in reading
 * order, and the index at which each begins, closed by the total. Every conversion between index
 * and position rests on this pair, so both grow together in the constructor and stay unchanged
 * afterwards.
 */
#include "search/FindPageText.h"

#include <algorithm>

#include "Nupa/base/StoreCall.h"
#include "dorvu/Store.h"

namespace {

// The tree of the text, by which articles lead to groups, tables and cells. Types not listed,
// paragraphs among them, have no members, which ends the recursion in CollectParagraphs.
std::vector<TypedObjId> MembersOf(const TypedObjId& object) {
  const auto children = [&](auto init, auto next) {
    return StoreChildren(object.id, init, next, [](RECERR code, bool) { ThrowIfFailed(code); });
  };
  switch (object.type) {
    case L_OT_LOGICALPAGE:
      return children(L_LPGInitArticleIterator, L_LPGNextArticleId);
    case L_OT_LARTICLE:
      return children(L_LARTInitLGrouplikeIterator, L_LARTNextLGrouplikeId);
    case L_OT_LGROUP:
      return children(L_LGInitLGrouplikeIterator, L_LGNextLGrouplikeId);
    case L_OT_LTABLE:
      return children(L_LTInitLCellIterator, L_LTNextLCell);
    case L_OT_LCELL:
      return children(L_LCInitLParalikeIterator, L_LCNextLParalikeId);
    default:
      return {};
  }
}

// The tree of the layout, unlike MembersOf: a logical page gives its areas here, not its articles.
std::vector<TypedObjId> LayoutChildrenOf(LS_OBJID id) {
  switch (L_GetObjType(id)) {
    case L_OT_LOGICALPAGE:
      return StoreChildren(id, L_LPGInitArealikeIterator, L_LPGNextArealikeId);
    case L_OT_LMULTICOLUMN:
      return StoreChildren(id, L_LMCOLInitLArealikeIterator, L_LMCOLNextLArealikeId);
    case L_OT_LCOLUMN:
      return StoreChildren(id, L_LCOLInitLAreaIterator, L_LCOLNextLAreaId);
    case L_OT_LAREA:
      return StoreChildren(id, L_LAInitLParlikeIterator, L_LANextLParlikeId);
    default:
      return {};
  }
}

bool IsHeaderOrFooterType(_LE_GROUPTYPE type) {
  return type == L_GT_HEADER || type == L_GT_FOOTER || type == L_GT_DOC_HEADER || type == L_GT_DOC_FOOTER ||
         type == L_GT_PAGE_HEADER || type == L_GT_PAGE_FOOTER;
}

// `within` is the paragraph that stands for the groups around the object.
void CollectParagraphs(const TypedObjId& object, ReadParagraph within, std::vector<ReadParagraph>& paragraphs) {
  if (object.type == L_OT_LPARA) {
    within.id = object.id;
    ThrowIfFailed(L_LPGetTextRegion(object.id, &within.region));
    paragraphs.push_back(within);
  }
  // Once a header or footer is set, groups nested in it are not asked, so the outermost one wins.
  // `within` is passed by value, so the mark reaches only what lies below this group, not its
  // siblings.
  if (object.type == L_OT_LGROUP && !within.headerOrFooter) {
    _LE_GROUPTYPE type = L_GT_NONE;
    ThrowIfFailed(L_LGGetType(object.id, &type));
    if (IsHeaderOrFooterType(type)) within = {.headerOrFooter = object.id, .headerOrFooterType = type};
  }
  for (const TypedObjId& member : MembersOf(object)) CollectParagraphs(member, within, paragraphs);
}

}  // namespace

std::vector<ReadParagraph> ParagraphsInReadingOrder(LS_OBJID root) {
  std::vector<ReadParagraph> paragraphs;
  CollectParagraphs({L_GetObjType(root), root}, {}, paragraphs);
  return paragraphs;
}

LS_OBJID FindChildByNumber(LS_OBJID container, L_OBJTYPE type) {
  LS_OBJID child;
  for (const TypedObjId& candidate : LayoutChildrenOf(container)) {
    child = candidate.id;
    if (candidate.type == type) break;
  }
  return child;
}

std::span<const _LS_LETTER> LettersOfPage(LS_OBJID page) {
  LS_OBJID physicalPage;
  ThrowIfFailed(L_PGGetPhysicalPage(page, &physicalPage));
  const _LS_LETTER* letters = nullptr;
  int32_t count = 0;
  // A page that has no physical page yet has not been formatted: its store call fails, and the search with it.
  ThrowIfFailed(L_PPGGetLetters(physicalPage, &letters, &count));
  return {letters, static_cast<std::size_t>(count)};
}

void AddTextRange(TextRanges& ranges, _LS_COUNTRANGE range) {
  for (_LS_COUNTRANGE& known : ranges) {
    // Ranges that only touch are joined: {2, 5} and {5, 8} become {2, 8}, while {6, 8} would be
    // appended.
    if (known.low > range.high || range.low > known.high) continue;
    known = {std::min(known.low, range.low), std::max(known.high, range.high)};
    return;
  }
  ranges.push_back(range);
}

CFindPageText::CFindPageText(LS_OBJID page) : m_letters(LettersOfPage(page)) {
  LS_OBJID logicalPage;
  ThrowIfFailed(L_PGGetLogicalPage(page, &logicalPage));
  // The guard follows the check, so that a page that failed to open is not closed.
  ThrowIfFailed(L_LPGOpenLLogicalPage(logicalPage));
  const OpenedObject opened(logicalPage, L_LPGCloseLLogicalPage);
  for (const ReadParagraph& paragraph : ParagraphsInReadingOrder(logicalPage)) {
    const auto [low, high] = paragraph.region;
    // A region that the page's letters do not hold is left out of the text and of the positions alike: kept in the
    // one and not the other, every later hit would name other letters than those found.
    if (low < 0 || low >= high || high > std::ssize(m_letters)) continue;
    m_regions.push_back(paragraph.region);
    // Count() is still the old total here: regions {10, 15} and {40, 43} give 0, 5, 8.
    m_firstIndices.push_back(Count() + high - low);
  }
}

// Needs an index from 0 to Count() - 1; the total itself would give a region past the last. With
// 0, 5, 8, index 4 falls in region 0 and index 5 in region 1.
std::size_t CFindPageText::RegionAt(int32_t index) const {
  return std::ranges::upper_bound(m_firstIndices, index) - m_firstIndices.begin() - 1;
}

int32_t CFindPageText::IndexToTextPosition(int32_t index) const {
  const std::size_t region = RegionAt(index);
  return m_regions[region].low + index - m_firstIndices[region];
}

int32_t CFindPageText::TextPositionToIndex(int32_t position) const {
  // Looks at one region after another, since reading order need not follow the positions.
  for (std::size_t region = 0; region < m_regions.size(); ++region) {
    const auto [low, high] = m_regions[region];
    if (low <= position && position < high) return m_firstIndices[region] + position - low;
  }
  return Count();
}

const _LS_LETTER& CFindPageText::RecordAtTextPosition(int32_t position) const {
  return LetterAt(std::min(TextPositionToIndex(position), Count() - 1));
}

TextRanges CFindPageText::SplitIndexRange(_LS_COUNTRANGE indices) const {
  // A negative index would name letters before the paragraph that holds the first one.
  if (indices.low < 0) throw RECERR::InvalidArgument;
  TextRanges ranges;
  const int32_t high = std::min(indices.high, Count());
  for (int32_t index = indices.low; index < high;) {
    // Ends at the paragraph or the range, whichever comes first. With regions {10, 15} and {40,
    // 43}, indices {3, 7} give {13, 15} and {40, 42}.
    const int32_t end = std::min(m_firstIndices[RegionAt(index) + 1], high);
    const int32_t position = IndexToTextPosition(index);
    ranges.push_back({position, position + end - index});
    index = end;
  }
  return ranges;
}
