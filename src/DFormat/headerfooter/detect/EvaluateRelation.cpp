// Walks the paragraphs of a relation's two pages in step, and judges what they have in common.
#include <cmath>
#include <numeric>

#include "DFormat/headerfooter/detect/CTextSimilarity.h"
#include "DFormat/headerfooter/detect/HFSimEngine.h"
#include "DFormat/headerfooter/detect/HFTrace.h"

namespace {

// A step with errors needs this many matches, which also keeps the division that follows from
// dividing by 0.
constexpr int32_t kMinMatchesOfFaultyStep = 1;
constexpr int32_t kMaxStepErrorPercent = 50;
constexpr int32_t kMaxErrors = 5;
constexpr int32_t kMaxErrorPercent = 10;
constexpr int32_t kMinMatches = 1;
// In percent of the page.
constexpr double kMaxEdgeDeviation = 5;
// A sum over all items and edges of a list. A single deviation is at most 5 when this is checked,
// so it takes more than 20 of them to exceed it.
constexpr double kMaxTotalDeviation = 100;
constexpr double kMaxFirstItemShift = 10;

constexpr int kStopLevel = 10;

template <class... Args>
bool Reject(TraceFormat reason, const Args&... args) {
  kHFTrace.Line(1, reason, args...);
  return false;
}

bool IsAcceptable(const HFSimState::Step& step, const HFSimState& state) {
  const auto [succeeded, errors, matches] = step;
  if (!succeeded) {
    kHFTrace.Line(kStopLevel, "@STOP: errDelta=%d, lastMatches=%d", errors, matches);
    return false;
  }
  // A step without errors is accepted even if it matched nothing.
  if (errors == 0) return true;
  if (matches < kMinMatchesOfFaultyStep) {
    kHFTrace.Line(kStopLevel, "@STOP: lastMatches %d < %d", matches, kMinMatchesOfFaultyStep);
    return false;
  }
  // 2 errors on 5 matches make 40 percent and pass; 3 on 5 make 60 and stop the walk.
  const int32_t percent = errors * 100 / matches;
  if (percent <= kMaxStepErrorPercent) return true;
  if (state.CheckNumberTokens() == 0) {
    kHFTrace.Line(kStopLevel, "@STOP: (%d, %d) paraErrPct = %d > %d (#num=%d)", errors, matches, percent,
                  kMaxStepErrorPercent, 0);
  }
  return false;
}

struct CommonText {
  // The first items that were not used up.
  HFItemList::iterator rest1;
  HFItemList::iterator rest2;
  HFSimState state;  // after the last step that was accepted
};

// One paragraph may span several of the other page, so edges are compared only where both begin or both end.
CommonText FindCommonText(HFPageRelation& relation) {
  HFItemList& items1 = relation.m_listExt1.m_items;
  HFItemList& items2 = relation.m_listExt2.m_items;
  CommonText common{items1.begin(), items2.begin(), {}};
  // The working copy. A rejected step may already have changed it, so the caller gets
  // `common.state`, which is updated after acceptance only.
  HFSimState state;
  while (common.rest1 != items1.end() && common.rest2 != items2.end()) {
    HFRelationItem& item1 = *common.rest1;
    HFRelationItem& item2 = *common.rest2;
    const auto compareEdges = [&](std::initializer_list<HFEdge> edges) {
      if (!state.m_side1.AtEnd() || !state.m_side2.AtEnd()) return;
      for (const HFEdge edge : edges) AccumulateEdgeDiff(item1, item2, edge, relation.m_page1, relation.m_page2);
    };

    // Has to come before the sides are refilled, because a refilled side is no longer at its end
    // and the edges would be skipped.
    compareEdges({kHFLeft, kHFTop, kHFBottom});
    if (state.m_side1.AtEnd()) state.m_side1 = item1.StartOfText();
    if (state.m_side2.AtEnd()) state.m_side2 = item2.StartOfText();
    const HFSimState::Step step = state.Compare();
    if (!IsAcceptable(step, state)) break;

    item1.m_errSum += step.errDelta;
    item2.m_errSum += step.errDelta;
    common.state = state;
    // Here both sides being at their end means that both paragraphs end together. If one paragraph
    // spans two of the other page, its left, top and bottom are compared with the first of them
    // and its right edge with the second.
    compareEdges({kHFRight});
    // A paragraph that is not used up stays current, and the next step goes on inside it.
    if (state.m_side1.AtEnd()) ++common.rest1;
    if (state.m_side2.AtEnd()) ++common.rest2;
  }
  return common;
}

// Something has matched, and nothing else stands at the same height.
bool CheckRemainingRange(const HFItemList& items, HFItemList::const_iterator rest) {
  // This test comes first, so an empty list passes here; it is turned down later as empty.
  if (rest == items.end()) return true;
  if (rest == items.begin()) return false;
  int32_t top = kMaxCoordinate;
  int32_t bottom = kMinCoordinate;
  for (auto item = items.begin(); item != rest; ++item) {
    const tagRECT& box = item->m_para->physicalRect;
    // Unset edges would distort the band. If none is set, the band stays inverted and no item can
    // lie in it.
    if (box.top != kUnsetRect.top) top = std::min(top, box.top);
    if (box.bottom != kUnsetRect.bottom) bottom = std::max(bottom, box.bottom);
  }
  const auto standsBetween = [&](const HFRelationItem& item) {
    // With matched items between 100 and 140, a leftover item centred at 120 spoils the match, and
    // one centred at 180 does not.
    const int32_t middle = CenterY(item.m_para->physicalRect);
    return top <= middle && middle <= bottom;
  };
  return std::none_of(rest, items.end(), standsBetween) || Reject("@INVALID: remaining range");
}

bool MatchRelation(HFPageRelation& relation) {
  auto [rest1, rest2, state] = FindCommonText(relation);
  // At least one page must have finished its current paragraph; a walk that stops in the middle of
  // one on both pages has found only a fragment.
  if (!state.m_side1.AtEnd() && !state.m_side2.AtEnd()) {
    kHFTrace.Line(1, "@INVALID: not consumed any of the para lists as a whole");
    state.LogDefault(2);
    return false;
  }
  if (!CheckRemainingRange(relation.m_listExt1.m_items, rest1)) return Reject("@INVALID: CheckRemainingRange#1");
  if (!CheckRemainingRange(relation.m_listExt2.m_items, rest2)) return Reject("@INVALID: CheckRemainingRange#2");

  state.AddRemaining();
  // The counts are assigned, not added, because this runs again after each geometry cut.
  relation.m_stringErrCnt = state.m_errCnt;
  relation.m_stringMatchCnt = state.m_matchCnt;
  relation.m_numberCnt = state.CheckNumberTokens();
  // From here on the lists hold what has matched, and the leftover items are gone.
  GeometryCountAndCut(relation.m_listExt1, relation.m_isHeader, rest1, &relation.m_page1);
  GeometryCountAndCut(relation.m_listExt2, relation.m_isHeader, rest2, &relation.m_page2);
  return true;
}

// Cuts the list at an item that has moved between the pages in another way than the first; false then, or when empty.
bool CheckGeometry(HFParaListExt& list, bool isHeader, DF_HeaderFooter& page) {
  // Starts over in each round, so that the sum covers the present items only.
  list.m_rectSum = {};
  if (list.m_items.empty()) return false;
  const HFRelationItem& first = list.m_items.front();
  for (auto item = std::next(list.m_items.begin()); item != list.m_items.end(); ++item) {
    for (const HFEdge edge : kHFEdges) {
      // An edge that was not compared for both items says nothing about how they moved.
      if (!item->m_isSet[edge] || !first.m_isSet[edge]) continue;
      const double deviation = std::abs(item->m_diff[edge] - first.m_diff[edge]);
      // What counts is the movement relative to the first item: if that moved by 1 percent and
      // this one by 7, the difference of 6 cuts the list here.
      if (deviation > kMaxEdgeDeviation) {
        kHFTrace.Line(1, "CheckGeometry CUT [%d] %.1f > %.1f %s%s", edge, deviation, kMaxEdgeDeviation,
                      item->m_para->id, first.m_para->id);
        GeometryCountAndCut(list, isHeader, item, &page);
        return false;
      }
      list.m_rectSum[edge] += deviation;
    }
  }
  return true;
}

bool CheckGeometryBoth(HFPageRelation& relation) {
  const bool firstHolds = CheckGeometry(relation.m_listExt1, relation.m_isHeader, relation.m_page1);
  // The call stands before `&&` on purpose: the second list has to be checked and cut even when
  // the first has failed.
  return CheckGeometry(relation.m_listExt2, relation.m_isHeader, relation.m_page2) && firstHolds;
}

bool IsValidGeom(const HFParaListExt& list) {
  const double total = std::accumulate(list.m_rectSum.begin(), list.m_rectSum.end(), 0.0);
  return total <= kMaxTotalDeviation || Reject(" @INVALID by total rect sum: %.1f", total);
}

bool IsValidByFilter(const HFParaListExt& list, bool isHeader) {
  if (!list.m_sim) {
    kHFTrace.Line(1, " @ERROR m_sim is NULL");
    // Without an engine there is no filter to ask, so the list passes.
    return true;
  }
  return !list.m_sim->IsFilteredOut(JoinItemTexts(list.m_items, isHeader));
}

bool HasEmptyList(const HFPageRelation& relation) {
  return relation.m_listExt1.m_items.empty() || relation.m_listExt2.m_items.empty();
}

bool HasSimilarText(const HFPageRelation& relation) {
  const int32_t errors = relation.m_stringErrCnt;
  const int32_t matches = relation.m_stringMatchCnt;
  if (errors > kMaxErrors) return Reject(" @INVALID by m_stringErrCnt: %d", errors);
  // Whole percents are compared, so 5 errors pass from 46 matches on (500 / 46 = 10) and fail with
  // 45 (500 / 45 = 11).
  const int32_t percent = matches == 0 ? 0 : errors * 100 / matches;
  if (percent > kMaxErrorPercent) return Reject(" @INVALID by HF-errPct: %d%% (max: %d%%)", percent, kMaxErrorPercent);
  // Pages that share nothing but a page number have no matches, and still pass if number tokens
  // were found.
  return matches >= kMinMatches || relation.m_numberCnt != 0 || Reject(" @INVALID by m_stringMatchCnt: %d", matches);
}

bool StaysInPlace(const HFRelationItem& first) {
  for (const HFEdge edge : kHFEdges) {
    if (!first.m_isSet[edge]) return Reject(" @INVALID by not Set geom: %d", edge);
  }
  // The mean of two opposite edges, so a text that grows at one end is judged mildly: shifts of 4
  // and 12 give 8 and pass, 10 and 14 give 12 and fail.
  const double dx = (first.m_diff[kHFLeft] + first.m_diff[kHFRight]) / 2;
  const double dy = (first.m_diff[kHFTop] + first.m_diff[kHFBottom]) / 2;
  if (dx > kMaxFirstItemShift) return Reject(" @INVALID by Geom 1st para dx: %.2f > %.2f", dx, kMaxFirstItemShift);
  return dy <= kMaxFirstItemShift || Reject(" @INVALID by Geom 1st para dy: %.2f > %.2f", dy, kMaxFirstItemShift);
}

bool IsValidRelation(const HFPageRelation& relation) {
  const HFParaListExt& list1 = relation.m_listExt1;
  const HFParaListExt& list2 = relation.m_listExt2;
  // Must stay first, since the last check reads the front item of the first list.
  if (HasEmptyList(relation)) return Reject(" @INVALID by empty");
  if (!HasSimilarText(relation)) return false;
  // The counts above forgive a short word turned to bars: the page that shows it redacted would be given a header
  // that reads the word.
  if (HoldsBarsForLetters(JoinItemTexts(list1.m_items, relation.m_isHeader),
                          JoinItemTexts(list2.m_items, relation.m_isHeader))) {
    return Reject(" @INVALID by redaction bars for letters");
  }
  if (!IsValidGeom(list1)) return Reject(" @INVALID by m_listExt1.IsValidGeom");
  if (!IsValidGeom(list2)) return Reject(" @INVALID by m_listExt2.IsValidGeom");
  if (!IsValidByFilter(list1, relation.m_isHeader)) return Reject(" @INVALID by m_listExt1.IsValidByFilter");
  if (!IsValidByFilter(list2, relation.m_isHeader)) return Reject(" @INVALID by m_listExt2.IsValidByFilter");
  return StaysInPlace(list1.m_items.front());
}

// A cut takes away items that the text counts still include, so the shortened lists are matched
// again until the geometry holds. Each new round has fewer items, which ends the loop. True may
// also mean that a list has become empty; `IsValidRelation` turns that down.
bool MatchUntilStable(HFPageRelation& relation, int level) {
  for (;;) {
    const bool matched = MatchRelation(relation);
    LogRelationStats(relation, level);
    if (!matched) return false;
    if (CheckGeometryBoth(relation) || HasEmptyList(relation)) return true;
    kHFTrace.Line(level, "CheckGeometry cut");
  }
}

}  // namespace

void EvaluateRelation(HFPageRelation& relation, int level) {
  LogPageRelation(relation, level, "INIT#");
  // The order matters: the validity checks read counts, sums and cut lists that the matching
  // leaves behind. The lists stay cut even when the relation turns out invalid.
  relation.m_valid = MatchUntilStable(relation, level) && IsValidRelation(relation);
  if (!HasEmptyList(relation)) LogPageRelation(relation, level, relation.m_valid ? "  VALID#" : "INVALID#");
}
