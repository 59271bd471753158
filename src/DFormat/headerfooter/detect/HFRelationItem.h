// The paragraphs of one page as a page relation compares them: a list of items from the edge of the page inwards.
#pragma once

#include <list>

#include "DFormat/headerfooter/detect/CHeaderFooterConsolidation.h"
#include "DFormat/headerfooter/detect/HFSimState.h"

class CHF_BadNumbers;

enum HFEdge { kHFLeft, kHFTop, kHFRight, kHFBottom };
inline constexpr std::array kHFEdges{kHFLeft, kHFTop, kHFRight, kHFBottom};
template <class T>
using PerHFEdge = std::array<T, kHFEdges.size()>;

struct HFRelationItem {
  HFSimSide StartOfText() const { return {m_para->text, m_numText, m_para->id}; }

  DFParaInfo* m_para = nullptr;  // in one of the page's lists
  std::u16string m_numText;      // its unmasked text; empty when nothing is masked
  int32_t m_errSum = 0;
  // In percent of the page: where its edges are (0 until measured), and how far from those that it was matched with.
  PerHFEdge<double> m_pct{};
  PerHFEdge<double> m_diff{};
  PerHFEdge<bool> m_isSet{};  // whether `m_diff` has been measured
};

using HFItemList = std::list<HFRelationItem>;

HFRelationItem MakeRelationItem(DFParaInfo& para, const HFNumberedTexts& numberedTexts);
HFItemList BuildItemList(DFParaInfoMap& paras, const HFNumberedTexts& numberedTexts);
// Top down, and left to right at the same height. This is not transitive.
bool ItemLess(const HFRelationItem& a, const HFRelationItem& b);
// The order of a first run: that in which the candidate search files the paragraphs, nearest the page's edge first and
// those that lie as near in the order of their tops, then in the order that they had; a paragraph cut into its lines
// (`wholeParas` holds it as it was) takes its place with its first line and files its other lines behind all others.
void OrderFromTheEdge(HFItemList& items, bool isHeader, const HFSplitParas& wholeParas);
// In reading order for a header, and against it for a footer.
void SortItems(HFItemList& items, bool isHeader);
void CutAtBadNumber(HFItemList& items, const CHF_BadNumbers& badNumbers);

void CalcPct(HFRelationItem& item, HFEdge edge, const DF_HeaderFooter& page);
void AccumulateEdgeDiff(HFRelationItem& a, HFRelationItem& b, HFEdge edge, const DF_HeaderFooter& pageA,
                        const DF_HeaderFooter& pageB);

// A line for each item.
std::u16string JoinItemTexts(const HFItemList& items, bool forward);
void AddItemParasToMap(const HFItemList& items, DFParaInfoMap& paras);
// Make the paragraphs header or footer text, and body text again.
void MarkItemParas(const HFItemList& items, bool isHeader);
void UnmarkItemParas(const HFItemList& items);

void LogItemList(const HFItemList& items, int level, std::string_view title);
void LogItemPara(const HFRelationItem& item, int level);
void LogItemTexts(const HFItemList& items, int level, std::string_view title);
void DumpDiffs(const HFRelationItem& item, int level);
