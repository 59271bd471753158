/*
 * Builds, orders, trims and measures the items that stand for one page's paragraphs in a
 * comparison. Items are first made from the page's paragraphs, then put in order from the edge,
 * sorted by reading order and cut at the first bad number; matching then adds up how far their
 * edges differ. Items point to the page's own paragraphs, so marking an item changes the page, and
 * the paragraphs must outlive the list.
 */
#include "DFormat/headerfooter/detect/HFRelationItem.h"

#include <cmath>
#include <set>

#include "DFormat/headerfooter/detect/CHF_BadNumbers.h"
#include "DFormat/headerfooter/detect/HFTrace.h"
#include "DFormat/headerfooter/detect/PageNumbers.h"

HFRelationItem MakeRelationItem(DFParaInfo& para, const HFNumberedTexts& numberedTexts) {
  HFRelationItem item;
  item.m_para = &para;
  // Without a masked digit `m_numText` stays empty, which other functions take to mean that the
  // item has no number.
  if (para.text.find(kMaskedDigit) == std::u16string::npos) return item;
  // By both ids, as they were saved: the parts of a split paragraph share the first.
  if (const auto saved = numberedTexts.find(para.Key()); saved != numberedTexts.end()) {
    item.m_numText = saved->second;
  } else {
    kHFTrace.Line(1, "ERROR: no numbered text found for %s", para.id);
  }
  return item;
}

HFItemList BuildItemList(DFParaInfoMap& paras, const HFNumberedTexts& numberedTexts) {
  HFItemList items;
  for (DFParaInfo& para : paras) items.push_back(MakeRelationItem(para, numberedTexts));
  return items;
}

// Two boxes are at the same height if the lower one starts no further down than the middle of the
// upper: with a top of 100 and a height of 20, up to 110. If the lower one is also further left,
// neither comes before the other, and a stable sort leaves them in the order that they had.
bool ItemLess(const HFRelationItem& a, const HFRelationItem& b) {
  const tagRECT& boxA = a.m_para->physicalRect;
  const tagRECT& boxB = b.m_para->physicalRect;
  if (boxA.top > boxB.top) return false;
  const bool sameHeight = boxA.top + Height(boxA) / 2 >= boxB.top;
  return sameHeight && boxA.left != boxB.left ? boxA.left < boxB.left : boxA.top < boxB.top;
}

void OrderFromTheEdge(HFItemList& items, bool isHeader, const HFSplitParas& wholeParas) {
  // A line is placed by the box of its paragraph, which is what the search saw.
  const auto box = [&](const HFRelationItem& item) -> const tagRECT& {
    const auto whole = wholeParas.find(item.m_para->id);
    return whole == wholeParas.end() ? item.m_para->physicalRect : whole->second.physicalRect;
  };
  // Footers compare bottoms first, the lowest on the page being nearest; equal bottoms, like all
  // headers, go by the smaller top.
  const auto nearer = [&](const HFRelationItem& a, const HFRelationItem& b) {
    const tagRECT& boxA = box(a);
    const tagRECT& boxB = box(b);
    if (!isHeader && boxA.bottom != boxB.bottom) return boxA.bottom > boxB.bottom;
    return boxA.top < boxB.top;
  };
  // The cut leaves the first line of a paragraph in its place; the lines that follow it come behind all paragraphs.
  HFItemList laterLines;
  std::set<LS_OBJID> met;
  for (auto item = items.begin(); item != items.end();) {
    // The successor is taken before the splice, after which `item` belongs to the other list. With
    // A cut into A1 and A2, the list A1, A2, B ends up as A1, B, A2.
    const auto next = std::next(item);
    if (!met.insert(item->m_para->id).second) laterLines.splice(laterLines.end(), items, item);
    item = next;
  }
  // `std::list::sort` keeps the order of those that lie as near, and so the lines of a paragraph in their order.
  items.sort(nearer);
  laterLines.sort(nearer);
  items.splice(items.end(), laterLines);
}

void SortItems(HFItemList& items, bool isHeader) {
  // A list is sorted by merging, which is safe with an order that is not transitive.
  items.sort(ItemLess);
  // Reversing also turns round the items that the sort left as equals, so their order in a footer
  // is opposite to the one they came in.
  if (!isHeader) items.reverse();
}

void CutAtBadNumber(HFItemList& items, const CHF_BadNumbers& badNumbers) {
  const auto isBad = [&](const HFRelationItem& item) {
    return !item.m_numText.empty() && badNumbers.Rejects(*item.m_para);
  };
  // Everything behind the first bad number goes too, even good items; if none is bad, nothing is
  // erased.
  items.erase(std::ranges::find_if(items, isBad), items.end());
}

void CalcPct(HFRelationItem& item, HFEdge edge, const DF_HeaderFooter& page) {
  const auto [width, height] = page.pageInfo->m_pagesize;
  if (width < 1) return kHFTrace.Line(1, "ERROR: CalcSizePct: m_pagesize.width too low: %d", width);
  if (height < 1) return kHFTrace.Line(1, "ERROR: CalcLeftRightPct: m_pagesize.height too low: %d", height);
  // 0 stands for not yet measured, so an edge that really lies at 0 percent is just computed again
  // with the same result.
  if (item.m_pct[edge] != 0) return;

  const tagRECT& box = item.m_para->physicalRect;
  // The order must be that of `HFEdge`, which indexes it.
  const PerHFEdge<int32_t> positions{box.left, box.top, box.right, box.bottom};
  const double extent = edge == kHFLeft || edge == kHFRight ? width : height;
  // Drops the fraction, so an edge at 155 on a page 1000 wide is at 15 percent, and smaller shifts
  // within one percent vanish.
  item.m_pct[edge] = std::trunc(positions[edge] * 100 / extent);
}

void AccumulateEdgeDiff(HFRelationItem& a, HFRelationItem& b, HFEdge edge, const DF_HeaderFooter& pageA,
                        const DF_HeaderFooter& pageB) {
  CalcPct(a, edge, pageA);
  CalcPct(b, edge, pageB);
  const double difference = std::abs(a.m_pct[edge] - b.m_pct[edge]);
  for (HFRelationItem* item : {&a, &b}) {
    // Both items get the same amount, and it adds up over calls: edges at 15 and 18 percent add 3
    // to each. `m_isSet` tells a measured difference of 0 from none.
    item->m_diff[edge] += difference;
    item->m_isSet[edge] = true;
  }
}

std::u16string JoinItemTexts(const HFItemList& items, bool forward) {
  std::u16string text;
  const auto append = [&](const HFRelationItem& item) {
    // A text that already ends its line gets no second break, so items without text leave no blank
    // lines. Going backwards turns a footer's list into reading order.
    if (!text.empty() && text.back() != u'\n') text += u'\n';
    text += item.m_para->text;
  };
  forward ? std::for_each(items.begin(), items.end(), append) : std::for_each(items.rbegin(), items.rend(), append);
  return text;
}

void AddItemParasToMap(const HFItemList& items, DFParaInfoMap& paras) {
  for (const HFRelationItem& item : items) paras.InsertUnique(*item.m_para);
}

void MarkItemParas(const HFItemList& items, bool isHeader) {
  for (const HFRelationItem& item : items) MarkAsHeaderFooter(*item.m_para, isHeader);
}

void UnmarkItemParas(const HFItemList& items) {
  for (const HFRelationItem& item : items) {
    // Paragraphs of any other type keep it; only header and footer marks are taken back.
    if (IsHeaderFooterGroupType(item.m_para->original)) item.m_para->original = L_GT_BODY;
  }
}

void LogItemList(const HFItemList& items, int level, std::string_view title) {
  // `LogQuotedText` and `LogText` are given no level, so the check has to be made here.
  if (!kHFTrace.IsOn(level)) return;
  kHFTrace.Piece(level, "%s ", title);
  for (const HFRelationItem& item : items) {
    LogItemPara(item, level);
    if (!item.m_numText.empty()) LogQuotedText(" NUM: ", item.m_numText);
    LogText(", ");
  }
  kHFTrace.Line(level, "");
}

void LogItemPara(const HFRelationItem& item, int level) {
  if (kHFTrace.IsOn(level)) LogParaRecordDetail(*item.m_para);
}

void LogItemTexts(const HFItemList& items, int level, std::string_view title) {
  for (const HFRelationItem& item : items) kHFTrace.Piece(level, "%s: %S ", title, item.m_para->text);
  kHFTrace.Line(level, "");
}

void DumpDiffs(const HFRelationItem& item, int level) {
  for (const HFEdge edge : kHFEdges) {
    // `AccumulateEdgeDiff` adds whole percents, so the cast loses nothing of them.
    kHFTrace.Piece(level, edge == kHFLeft ? "d[%d" : ",%d", static_cast<int32_t>(item.m_diff[edge]));
  }
}
