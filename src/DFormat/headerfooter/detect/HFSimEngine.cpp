/*
 * Relates pages in pairs and settles which relation each page keeps, for headers and footers
 * apart. AddPageRelation fills the maps and evaluates each new relation; IterateHeaderFooters then
 * scores and refines them in rounds, and at the end hands the chosen paragraphs to the pages'
 * stores. Relations refer to the page records themselves, so the records must stay where they are
 * while the engine is in use. m_chosen points into m_relations, whose map nodes do not move when
 * others are added.
 */
#include "DFormat/headerfooter/detect/HFSimEngine.h"

#include <cstdlib>

#include "DFormat/headerfooter/detect/HFTrace.h"
#include "DFormat/headerfooter/detect/PageNumbers.h"
#include "DFormat/headerfooter/detect/RelationRepair.h"

namespace {

constexpr int kMaxIterations = 3;
constexpr int kNewRelationLevel = 2;

// The options are set apart from the pattern, so they are switched just around RE_NewPattern and
// then put back for whoever compiles next.
RE_OwnedPattern Compile(std::u16string_view expression, bool caseSensitive) {
  const uint32_t savedOptions = RE_SetOptions(caseSensitive ? RE_CASE_SENSITIVE : RE_IGNORE_CASE);
  RE_OwnedPattern pattern(RE_NewPattern(expression));
  RE_SetOptions(savedOptions);
  return pattern;
}

// Must run before UnionRelations, which adds to the stores and would otherwise mix the new choice
// with the old one. Invalid relations are included, so their pages lose what they had.
void EraseSimilarContainers(const HFSideRelations& side) {
  kHFTrace.Line(1, "=== EraseSimilarContainers");
  for (const auto& [pageId, relation] : side.m_chosen) {
    relation->m_page1.ReleaseHeaderFooterStore(relation->m_isHeader);
    relation->m_page2.ReleaseHeaderFooterStore(relation->m_isHeader);
  }
}

// Returns how many chosen paragraphs the page has now.
std::size_t ChooseItems(DF_HeaderFooter& page, const HFParaListExt& list, bool isHeader) {
  DFParaInfoMap& store = page.GetHeaderFooterStore(isHeader);
  // In a chain [1]-[2]-[3], page 2 comes here for both relations, and its store gathers the
  // paragraphs of both.
  AddItemParasToMap(list.m_items, store);
  RemoveNumbersOutsideParas(page, store, isHeader);
  MarkItemParas(list.m_items, isHeader);
  return store.size();
}

void UnionRelations(const HFSideRelations& side, HFRelationMap& pairs) {
  kHFTrace.Piece(1, "=== Union: ");
  for (const auto& [pageId, relation] : side.m_chosen) {
    if (!relation->m_valid) continue;
    const bool isHeader = relation->m_isHeader;
    const std::size_t count1 = ChooseItems(relation->m_page1, relation->m_listExt1, isHeader);
    const std::size_t count2 = ChooseItems(relation->m_page2, relation->m_listExt2, isHeader);
    const auto [pair, isNew] = pairs.try_emplace({relation->m_page1, relation->m_page2}, true);
    if (!isNew && pair->second) continue;
    kHFTrace.Piece(1, "%s#[%d,%d](%d,%d) ", SideLabel(isHeader), relation->m_page1.TraceNumber(),
                   relation->m_page2.TraceNumber(), count1, count2);
  }
  kHFTrace.Line(1, "");
}

}  // namespace

// Records are compared as well as ids, so that a page that is listed twice cannot close a chain to a ring.
HFPageRelation* HFSideRelations::Find(int32_t phase, const DF_HeaderFooter& page1) {
  // Phases count from 1, so phase 2 is at index 1; the caller must keep to 1 up to
  // kHFPhases.size().
  std::map<LS_OBJID, HFPageRelation>& relations = m_relations[phase - 1];
  const auto found = relations.find(page1.pageId);
  return found != relations.end() && &found->second.m_page1 == &page1 ? &found->second : nullptr;
}

HFPageRelation* HFSideRelations::FindValid(int32_t phase, const DF_HeaderFooter& page1) {
  HFPageRelation* relation = Find(phase, page1);
  return relation && relation->m_valid ? relation : nullptr;
}

HFPageRelation* HFSideRelations::FindChosen(const DF_HeaderFooter& page1) const {
  const auto found = m_chosen.find(page1.pageId);
  return found != m_chosen.end() && &found->second->m_page1 == &page1 ? found->second : nullptr;
}

std::vector<HFPageRelation*> HFSideRelations::ChainFrom(HFPageRelation& first) const {
  std::vector<HFPageRelation*> chain;
  for (HFPageRelation* link = &first; link; link = FindChosen(link->m_page2)) chain.push_back(link);
  return chain;
}

// m_filterText is declared before m_filterPattern, so it already holds the text when the pattern
// is compiled from it. The numbered texts and split paragraphs are held by reference and must
// outlive the engine.
HFSimEngine::HFSimEngine(CHF_BadNumbers badNumbers, const HFNumberedTexts& numberedTexts,
                         const HFSplitParas& splitParas, std::u16string filter, bool caseSensitive)
    : m_badParas(std::move(badNumbers)),
      m_numberedTexts(numberedTexts),
      m_splitParas(splitParas),
      m_filterText(std::move(filter)),
      m_filterPattern(Compile(m_filterText, caseSensitive)) {}

void HFSimEngine::AddPageRelation(DF_HeaderFooter& page1, DF_HeaderFooter& page2, int32_t phase, bool isHeader) {
  // The sign is dropped but the pages are not swapped: phase -2 is filed as 2, still under page1.
  const int32_t distance = std::abs(phase);
  if (distance == 0) return;
  if (distance > std::ssize(kHFPhases)) return kHFTrace.Line(1, " *** INVALID PHASE (%d)", distance);
  const auto [entry, isNew] =
      Side(isHeader).m_relations[distance - 1].try_emplace(page1.pageId, page1, page2, distance, isHeader, *this);
  if (isNew) EvaluateRelation(entry->second, kNewRelationLevel);
}

// m_valid and m_hfMargin are left as they are, so they carry over to the next iteration.
void HFSimEngine::ResetIteration() {
  for (HFSideRelations& side : m_sides) {
    for (auto& relations : side.m_relations) {
      for (auto& [pageId, relation] : relations) {
        relation.m_score = relation.m_groupLen = 0;
        relation.m_repr = nullptr;
        relation.m_visited = false;
      }
    }
    side.m_chosen.clear();
  }
}

bool HFSimEngine::IsFilteredOut(std::u16string_view text) const {
  if (m_filterText.empty()) return false;
  const RE_RESULT result = RE_Match(m_filterPattern.get(), text);
  // A failed match is logged and then counts as no match, so the text is kept.
  if (result != RE_RESULT::Match && result != RE_RESULT::NoMatch) {
    kHFTrace.Line(1, " @ERROR IsValidByFilter: ret = %d", result);
  }
  return result == RE_RESULT::Match;
}

void IterateHeaderFooters(HFSimEngine& engine, const std::deque<DF_HeaderFooter>& records,
                          PerHFSide<HFRelationMap>& pairs) {
  bool isNeeded = true;
  for (int iteration = 0; isNeeded && iteration < kMaxIterations; ++iteration) {
    engine.ResetIteration();
    ScoreGroups(engine, records);
    kHFTrace.Line(1, "##### HF ITERATION %d ######", iteration);
    isNeeded = false;
    // The |= evaluates both operands, so the headers are refined even when the footers have
    // already asked for another round.
    for (const bool isHeader : kFooterThenHeader) isNeeded |= RefineRelations(engine, records, isHeader, iteration);
  }
  for (const bool isHeader : kFooterThenHeader) {
    EraseSimilarContainers(engine.Side(isHeader));
    ResolveNonMatches(engine.Side(isHeader));
    UnionRelations(engine.Side(isHeader), pairs[isHeader]);
  }
}
