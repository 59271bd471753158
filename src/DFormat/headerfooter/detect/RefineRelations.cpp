// Chooses a relation for each page, makes the relations of a chain agree, and evicts chains that look like body text.
#include "DFormat/headerfooter/detect/HFSimEngine.h"
#include "DFormat/headerfooter/detect/HFTrace.h"
#include "DFormat/headerfooter/detect/RelationRepair.h"

namespace {

constexpr int32_t kToleratedShortfall = 1;  // of matched characters, against the representative
constexpr double kBodyLikePercent = 99;

using Records = std::deque<DF_HeaderFooter>;
using Chain = std::vector<HFPageRelation*>;

// The upper of two middle values; 0 for none.
int32_t MiddleValue(std::vector<int32_t> values) {
  std::ranges::sort(values);
  return values.empty() ? 0 : values[values.size() / 2];
}

void ChooseRelations(HFSideRelations& side, const Records& records) {
  for (const DF_HeaderFooter& record : records) {
    int32_t bestScore = 0;
    for (const int32_t phase : {1, 2}) {
      HFPageRelation* relation = side.FindValid(phase, record);
      if (!relation || relation->m_score <= bestScore) continue;
      bestScore = relation->m_score;
      side.m_chosen[record.pageId] = relation;
    }
  }
}

// The first relation with the most frequent number of matched characters; the smallest such number on a tie.
const HFPageRelation* Representative(const Chain& chain) {
  std::map<int32_t, int32_t> frequencies;
  for (const HFPageRelation* link : chain) ++frequencies[link->m_stringMatchCnt];
  const int32_t typical =
      std::ranges::max_element(frequencies, {}, [](const auto& entry) { return entry.second; })->first;
  return *std::ranges::find(chain, typical, &HFPageRelation::m_stringMatchCnt);
}

void FindRepresentatives(const HFSideRelations& side, const Records& records) {
  kHFTrace.Line(1, "=== MID STRING LENGTHS:");
  for (const DF_HeaderFooter& record : records) {
    HFPageRelation* first = side.FindChosen(record);
    if (!first || first->m_repr) continue;
    const Chain chain = side.ChainFrom(*first);
    const HFPageRelation* representative = Representative(chain);
    kHFTrace.Piece(1, "%s#%s mid=%d repr=%s chain: ", SideLabel(first->m_isHeader), first->PagesToString(),
                   representative->m_stringMatchCnt, representative->PagesToString());
    for (HFPageRelation* link : chain) {
      kHFTrace.Piece(1, "%s ", link->PagesToString());
      link->m_repr = representative;
    }
    kHFTrace.Line(1, "");
  }
}

void ShortenLongRelations(const HFSideRelations& side) {
  for (const auto& [pageId, relation] : side.m_chosen) {
    if (relation->m_stringMatchCnt > relation->m_repr->m_stringMatchCnt)
      FixToRepresentative(*relation, *relation->m_repr);
  }
}

// A page that matches neither neighbour, although they match each other, may just have the wrong candidates.
bool FillHole(HFSideRelations& side, HFPageRelation& into, HFPageRelation& outOf, const HFPageRelation& behind) {
  if (into.m_valid || outOf.m_valid || !behind.m_valid) return false;
  const HFPageRelation* bridge = side.FindValid(2, into.m_page1);
  if (!bridge || &bridge->m_page2 != &behind.m_page1 || &into.m_page2 != &outOf.m_page1) return false;
  const bool fixed = FixRelation(into, into.m_page2, into.m_listExt2);
  return FixRelation(outOf, outOf.m_page1, outOf.m_listExt1) || fixed;
}

bool IsWeak(const HFPageRelation& relation) {
  return relation.m_valid && relation.m_repr &&
         relation.m_stringMatchCnt < relation.m_repr->m_stringMatchCnt - kToleratedShortfall;
}

bool RepairHolesAndWeakRelations(HFSideRelations& side, const Records& records) {
  bool repaired = false;
  HFPageRelation* beforeLast = nullptr;
  HFPageRelation* last = nullptr;
  for (const DF_HeaderFooter& record : records) {
    HFPageRelation* current = side.Find(1, record);
    if (current && beforeLast && last) repaired |= FillHole(side, *beforeLast, *last, *current);
    if (current && IsWeak(*current)) repaired |= FixFromRepresentative(*current, *current->m_repr);
    beforeLast = std::exchange(last, current);
  }
  return repaired;
}

// Visits the chain, and says whether it looks like body text.
bool JudgeChain(const Chain& chain, bool mayEvict) {
  int32_t geomCount = 0;
  std::size_t itemCount = 0;
  for (HFPageRelation* link : chain) {
    geomCount += link->m_listExt1.m_geomCount + link->m_listExt2.m_geomCount;
    itemCount += link->m_listExt1.m_items.size() + link->m_listExt2.m_items.size();
    link->m_visited = true;
  }
  const double score = itemCount == 0 ? 0 : geomCount * 100.0 / static_cast<double>(itemCount);
  if (score <= kBodyLikePercent) return false;
  if (mayEvict) {
    const HFPageRelation& first = *chain.front();
    kHFTrace.Line(1, "%s# === Evicting body-like HFs: %s score: %.1f (%d/%d/%d)", SideLabel(first.m_isHeader),
                  first.m_page1.pageId, score, geomCount, itemCount, first.m_groupLen);
    for (HFPageRelation* link : chain) link->m_valid = false;
  }
  return true;
}

// How far from the edge of the page the body begins: at the items when they are body text, else behind them.
int32_t MarginOf(const HFPageRelation& relation, bool isBodyLike) {
  const tagRECT& outermost = relation.m_listExt2.m_items.front().m_para->logicalRect;
  const tagRECT& innermost = relation.m_listExt2.m_items.back().m_para->logicalRect;
  if (relation.m_isHeader) return isBodyLike ? outermost.top : innermost.bottom;
  return relation.m_page1.pageInfo->m_pagesize.height - (isBodyLike ? outermost.bottom : innermost.top);
}

// Also learns the margin. True when a chain looks like body text.
bool JudgeChains(HFSideRelations& side, bool isHeader, bool mayEvict) {
  bool anyBodyLike = false;
  std::vector<int32_t> margins;
  for (const auto& [pageId, first] : side.m_chosen) {
    if (!first->m_valid || first->m_visited) continue;
    const Chain chain = side.ChainFrom(*first);
    const bool isBodyLike = JudgeChain(chain, mayEvict);
    anyBodyLike |= isBodyLike;
    for (const HFPageRelation* link : chain) {
      if (!link->m_listExt2.m_items.empty()) margins.push_back(MarginOf(*link, isBodyLike));
    }
    if (margins.empty()) continue;
    side.m_hfMargin = MiddleValue(margins);
    kHFTrace.Line(1, "%s# NEW MARGIN: %d (cnt: %d)", SideLabel(isHeader), side.m_hfMargin, margins.size());
  }
  return anyBodyLike;
}

// The margin is no wider than those at the sides of the pages.
void CapMargin(HFSideRelations& side, const Records& records) {
  std::vector<int32_t> sideMargins;
  for (const DF_HeaderFooter& record : records) {
    sideMargins.push_back(record.pageInfo->m_margin.left);
    sideMargins.push_back(record.pageInfo->m_margin.right);
  }
  const int32_t cap = MiddleValue(std::move(sideMargins));
  if (side.m_hfMargin == 0 || (cap != 0 && side.m_hfMargin > cap)) side.m_hfMargin = cap;
}

}  // namespace

bool RefineRelations(HFSimEngine& engine, const Records& records, bool isHeader, int iteration) {
  HFSideRelations& side = engine.Side(isHeader);
  ChooseRelations(side, records);
  FindRepresentatives(side, records);
  ShortenLongRelations(side);
  if (RepairHolesAndWeakRelations(side, records)) return true;
  // The first iteration has no margin to judge by yet.
  if (!JudgeChains(side, isHeader, iteration != 0)) return false;

  CapMargin(side, records);
  kHFTrace.Line(1, "%s# ITER NEEDED, margin=%d", SideLabel(isHeader), side.m_hfMargin);
  for (const auto& [pageId, relation] : side.m_chosen) {
    if (!relation->m_valid) continue;
    RecountByMargin(relation->m_listExt1, isHeader);
    RecountByMargin(relation->m_listExt2, isHeader);
  }
  return true;
}
