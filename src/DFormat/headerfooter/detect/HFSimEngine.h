// The page relations of one pass of the iterative computation. Each page is related to the next (phase 1) and to the
// one after (phase 2); the iteration then chooses one relation for each page, so that long chains win.
//
//   phase 1   [1]-[2]-[3]-[4]      phase 2   [1]-----[3]-----[5]
//                                                [2]-----[4]
#pragma once

#include "DFormat/headerfooter/detect/CHF_BadNumbers.h"
#include "DFormat/headerfooter/detect/HFPageRelation.h"
#include "zontak/RegularExpressions.h"

// The relations of the headers, or of the footers. All maps go by the id of a relation's first page.
struct HFSideRelations {
  // Null when there is none.
  HFPageRelation* Find(int32_t phase, const DF_HeaderFooter& page1);
  HFPageRelation* FindValid(int32_t phase, const DF_HeaderFooter& page1);
  HFPageRelation* FindChosen(const DF_HeaderFooter& page1) const;
  // The relation, the chosen one of its second page, and so on.
  std::vector<HFPageRelation*> ChainFrom(HFPageRelation& first) const;

  std::array<std::map<LS_OBJID, HFPageRelation>, kHFPhases.size()> m_relations;  // phase 1 first
  std::map<LS_OBJID, HFPageRelation*> m_chosen;
  int32_t m_hfMargin = 0;  // from the page's edge to the body, as learnt so far; 0 at first
};

class HFSimEngine {
 public:
  HFSimEngine(CHF_BadNumbers badNumbers, const HFNumberedTexts& numberedTexts, const HFSplitParas& splitParas,
              std::u16string filter, bool caseSensitive);
  HFSimEngine(const HFSimEngine&) = delete;

  HFSideRelations& Side(bool isHeader) { return m_sides[isHeader]; }
  const HFSideRelations& Side(bool isHeader) const { return m_sides[isHeader]; }

  // Makes and evaluates the relation, unless the first page has one of that phase and side.
  void AddPageRelation(DF_HeaderFooter& page1, DF_HeaderFooter& page2, int32_t phase, bool isHeader);
  // Forgets the scores and the choices.
  void ResetIteration();
  bool IsFilteredOut(std::u16string_view text) const;

  const CHF_BadNumbers m_badParas;
  const HFNumberedTexts& m_numberedTexts;
  const HFSplitParas& m_splitParas;

 private:
  PerHFSide<HFSideRelations> m_sides;
  std::u16string m_filterText;
  RE_OwnedPattern m_filterPattern;
};

// Settles the choice, gives the pages their chosen paragraphs and notes in `pairs` which pages are alike.
void IterateHeaderFooters(HFSimEngine& engine, const std::deque<DF_HeaderFooter>& records,
                          PerHFSide<HFRelationMap>& pairs);

// The steps of an iteration.

// Scores each valid relation by the length of the run of valid relations that it belongs to.
void ScoreGroups(HFSimEngine& engine, const std::deque<DF_HeaderFooter>& records);
// Chooses, repairs and evicts relations; true when that calls for another iteration.
bool RefineRelations(HFSimEngine& engine, const std::deque<DF_HeaderFooter>& records, bool isHeader, int iteration);
