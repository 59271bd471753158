/*
 * Re-evaluates page relations against the pages of a representative, and picks a loser where two
 * valid relations contradict each other. A repair either shortens the lists through trial
 * relations, or refills them from the page's paragraphs and evaluates again. Trials refer to the
 * relation's own page records, so candidates added to a page stay there when a repair fails.
 * ResolveNonMatches compares m_score, so scores must be set before it runs.
 */
#include "DFormat/headerfooter/detect/RelationRepair.h"

#include "DFormat/headerfooter/detect/HFTrace.h"

namespace {

constexpr int kTrialLevel = 100;
constexpr int kRepairLevel = 1;
constexpr std::size_t kMaxParasToFix = 1000;

HFPageRelation TrialLike(const HFPageRelation& relation, DF_HeaderFooter& page1, DF_HeaderFooter& page2) {
  return {page1, page2, relation.m_phase, relation.m_isHeader, relation.m_sim};
}

void FixTo(HFPageRelation& relation, DF_HeaderFooter& page, DF_HeaderFooter& model, HFParaListExt& target) {
  HFPageRelation trial = TrialLike(relation, page, model);
  EvaluateRelation(trial, kTrialLevel);
  // Only a strictly shorter list replaces the target: with 4 items, trials that give 3 and again 3
  // keep the first result, and a trial without items empties the list.
  if (trial.m_listExt1.m_items.size() >= target.m_items.size()) return;
  target = std::move(trial.m_listExt1);
  relation.m_stringMatchCnt = std::max(relation.m_stringMatchCnt, trial.m_stringMatchCnt);
}

// The thirds are those of the area between the margins, and the whole box must lie inside. With a
// page height of 15840 and margins of 1440 the area is 12960 high, so a header box must end above
// 5760 and a footer box start below 10080.
bool LiesInOuterThird(const tagRECT& box, const CPageInfo& page, bool isHeader) {
  const int32_t top = page.m_margin.top;
  const int32_t height = page.m_pagesize.height - top - page.m_margin.bottom;
  return isHeader ? box.bottom < top + height / 3 : box.top > static_cast<int32_t>(top + height / 1.5);
}

// A table's paragraph is never a candidate: placed, it would take its whole table, body text and all, into the header
// or footer group, and where the other side takes the same table the header keeps a page that lost its group.
bool IsTableText(const DFParaInfo& para) { return para.original == L_GT_UNKNOWN; }

void NonMatchChoice(HFPageRelation& r1, HFPageRelation& r2) {
  if (!r1.m_valid || !r2.m_valid) return;
  // Agreement takes equal texts and equal phases, so the same text under phases 1 and 2 still
  // leads to a choice. A relation that lost earlier has already returned above.
  if (SameParaTexts(r1.m_listExt2.m_items, r2.m_listExt1.m_items) && r1.m_phase == r2.m_phase) return;

  const bool isHeader = r1.m_isHeader;
  kHFTrace.Line(1, "%s#NON-MATCH choice by score [%d, %d, %d](%d, %d) phase=(%d,%d)", SideLabel(isHeader),
                r1.m_page1.TraceNumber(), r1.m_page2.TraceNumber(), r2.m_page2.TraceNumber(), r1.m_score, r2.m_score,
                r1.m_phase, r2.m_phase);
  LogPageRelation(r1, 2, "\tr1#");
  LogPageRelation(r2, 2, "\tr2#");
  // On equal scores r1 loses, which for ResolveNonMatches is the relation being visited.
  HFPageRelation& loser = r1.m_score <= r2.m_score ? r1 : r2;
  kHFTrace.Line(1, "\t%s#NON-MATCH# Setting %s INVALID", SideLabel(isHeader), loser.PagesToString());
  loser.m_valid = false;
  if (!kHFTrace.IsOn(2)) return;
  LogParaList("\tSTORE r1/p1#", r1.m_page1.GetCandidateStore(isHeader));
  LogParaList("\tSTORE r1/p2#", r1.m_page2.GetCandidateStore(isHeader));
  LogParaList("\tSTORE r2/p2# ", r2.m_page2.GetCandidateStore(isHeader));
}

}  // namespace

void FixToRepresentative(HFPageRelation& relation, const HFPageRelation& representative) {
  LogPageRelation(relation, kRepairLevel, "FIXING#");
  LogPageRelation(representative, kRepairLevel, "FIXTO #");
  FixTo(relation, relation.m_page1, representative.m_page1, relation.m_listExt1);
  FixTo(relation, relation.m_page1, representative.m_page2, relation.m_listExt1);
  FixTo(relation, relation.m_page2, representative.m_page1, relation.m_listExt2);
  FixTo(relation, relation.m_page2, representative.m_page2, relation.m_listExt2);
}

bool FixRelation(HFPageRelation& relation, DF_HeaderFooter& page, HFParaListExt& list) {
  HFItemList& items = list.m_items;
  items.clear();
  for (DFParaInfo& para : page.pageInfo->m_tempparas) {
    if (!LiesInOuterThird(para.physicalRect, *page.pageInfo, relation.m_isHeader) || IsTableText(para)) continue;
    items.push_back(MakeRelationItem(para, relation.m_sim.m_numberedTexts));
  }
  const std::size_t all = items.size();
  // Checked before the candidate store is touched. On this way out the list stays filled and
  // m_valid keeps its old value.
  if (all > kMaxParasToFix) {
    kHFTrace.Line(1, "FixRelation: page %d has too many paras (%u) to fix", page.TraceNumber(), all);
    return false;
  }

  AddItemParasToMap(items, page.GetCandidateStore(relation.m_isHeader));
  SortItems(items, relation.m_isHeader);
  EvaluateRelation(relation, kRepairLevel);
  kHFTrace.Line(1, "FixRelation: %s rel %s (all: %u / matchSize: %u)", relation.m_valid ? "FIXED" : "UNFIXED",
                relation.PagesToString(), all, items.size());
  if (relation.m_valid) LogPageRelation(relation, kRepairLevel, "FIXED");
  return relation.m_valid;
}

bool FixFromRepresentative(HFPageRelation& relation, const HFPageRelation& representative) {
  HFPageRelation trial = TrialLike(relation, relation.m_page1, representative.m_page1);
  if (!FixRelation(trial, trial.m_page1, trial.m_listExt1)) return false;
  // Must be in place before the next call, which evaluates the relation itself; it stays replaced
  // even if that call fails.
  relation.m_listExt1 = std::move(trial.m_listExt1);
  return FixRelation(relation, relation.m_page2, relation.m_listExt2);
}

bool SameParaTexts(const HFItemList& a, const HFItemList& b) {
  HFSimState state;
  auto itemA = a.begin();
  auto itemB = b.begin();
  // The state outlives each turn and only a side at its end gets its next item, so paragraph
  // breaks need not fall in the same places. Two empty lists are equal; an item left over on one
  // side makes them differ.
  while (itemA != a.end() && itemB != b.end()) {
    if (state.m_side1.AtEnd()) state.m_side1 = itemA->StartOfText();
    if (state.m_side2.AtEnd()) state.m_side2 = itemB->StartOfText();
    if (!state.Compare().succeeded) return false;
    if (state.m_side1.AtEnd()) ++itemA;
    if (state.m_side2.AtEnd()) ++itemB;
  }
  return itemA == a.end() && itemB == b.end();
}

void ResolveNonMatches(const HFSideRelations& side) {
  HFPageRelation* previous = nullptr;
  for (const auto& [pageId, relation] : side.m_chosen) {
    // Two relations can lead to one page from different first pages, as 3 to 5 with phase 2 and 4
    // to 5 with phase 1. Their phases differ, so the score decides whatever the texts.
    if (previous && previous->m_page2.pageId == relation->m_page2.pageId) NonMatchChoice(*relation, *previous);
    if (HFPageRelation* next = side.FindChosen(relation->m_page2)) NonMatchChoice(*relation, *next);
    previous = relation;
  }
}
