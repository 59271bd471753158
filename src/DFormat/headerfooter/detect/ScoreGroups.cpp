// A group is a run of valid relations of one phase. The best group takes its pages away from all others, then the best
// of the rest, and so on.
#include "DFormat/headerfooter/detect/CHeaderFooterConsolidation.h"
#include "DFormat/headerfooter/detect/HFSimEngine.h"
#include "DFormat/headerfooter/detect/HFTrace.h"

namespace {

constexpr int kMaxGroups = 10'000;
constexpr int32_t kNextPageWeight = 2;  // against a group of every other page

using Group = std::vector<HFPageRelation*>;
// The valid relations of one phase that no group has taken, by first page.
using OpenRelations = std::map<LS_OBJID, HFPageRelation*>;

// Each relation joins two pages, so 3 linked relations span 4 pages. An empty group counts 0, not
// 1, which lets ScoreSide recognise that nothing is left.
int32_t PageCount(const Group& group) { return group.empty() ? 0 : static_cast<int32_t>(group.size()) + 1; }

void TraceGroup(int level, const Group& group) {
  if (!kHFTrace.IsOn(level)) return;
  for (const HFPageRelation* relation : group) kHFTrace.Piece(level, "%s ", relation->PagesToString());
  kHFTrace.Line(level, "");
}

OpenRelations ValidRelations(HFSideRelations& side, int32_t phase, const std::deque<DF_HeaderFooter>& records) {
  OpenRelations open;
  for (const DF_HeaderFooter& record : records) {
    if (HFPageRelation* relation = side.FindValid(phase, record)) open.emplace(record.pageId, relation);
  }
  return open;
}

// The first of the longest.
Group LongestGroup(HFSideRelations& side, const OpenRelations& open) {
  for (const auto& [pageId, relation] : open) relation->m_groupLen = 0;
  Group longest;
  for (const auto& [pageId, first] : open) {
    // A nonzero length marks a relation that some group already holds, which saves starting from
    // it again. The walk below ignores the mark, so a chain whose beginning is visited late is
    // still collected in full.
    if (first->m_groupLen != 0) continue;
    Group group;
    // Find may return a relation that is invalid or already taken; the lookup in the open ones
    // ends the group there.
    for (HFPageRelation* link = first; link && open.contains(link->m_page1.pageId);
         link = side.Find(link->m_phase, link->m_page2)) {
      group.push_back(link);
    }
    for (HFPageRelation* link : group) link->m_groupLen = PageCount(group);
    kHFTrace.Piece(2, "GROUP(%d): ", PageCount(group));
    TraceGroup(2, group);
    if (group.size() > longest.size()) longest = std::move(group);
  }
  return longest;
}

void TakeGroup(const Group& group, OpenRelations& next, OpenRelations& afterNext, int32_t score) {
  for (HFPageRelation* relation : group) {
    // The first pages are closed for both phases, so no later group can start from or pass through
    // them. The group's last page stays open: after 1 to 2 to 3, pages 1 and 2 are gone, but
    // another group may begin at 3.
    next.erase(relation->m_page1.pageId);
    afterNext.erase(relation->m_page1.pageId);
    relation->m_score = score;
  }
  TraceGroup(1, group);
}

void ScoreSide(HFSideRelations& side, const std::deque<DF_HeaderFooter>& records, const char* label) {
  kHFTrace.Line(1, "%s# === GROUP LENGTHS:", label);
  OpenRelations next = ValidRelations(side, 1, records);
  OpenRelations afterNext = ValidRelations(side, 2, records);
  for (int round = 0; round < kMaxGroups; ++round) {
    const Group consecutive = LongestGroup(side, next);
    const int32_t consecutiveScore = kNextPageWeight * PageCount(consecutive);
    kHFTrace.Line(1, "%s# group score=%d phase=%d", label, consecutiveScore, 0);
    const Group alternating = LongestGroup(side, afterNext);
    const int32_t alternatingScore = PageCount(alternating);
    kHFTrace.Line(1, "%s# group score=%d phase=%d", label, alternatingScore, 1);

    // A tie goes to the consecutive group: 4 consecutive pages score 8, so an alternating group
    // needs 9 pages to win, and at least kHFMinAlternatingPages in any case.
    const bool alternates =
        alternatingScore >= static_cast<int32_t>(kHFMinAlternatingPages) && alternatingScore > consecutiveScore;
    const int32_t score = alternates ? alternatingScore : consecutiveScore;
    kHFTrace.Piece(1, "%s#MAX GROUP(score=%d) phase=%d: ", label, score, alternates);
    TakeGroup(alternates ? alternating : consecutive, next, afterNext, score);
    // Zero means that no consecutive relation is open and the alternating group is too short to
    // count. Its relations get no score here. Any other round takes at least one relation, so the
    // rounds run out.
    if (score == 0) return;
  }
}

// Two pages that share both their header and their footer are all the more likely to belong together.
void PromoteBySynchronity(HFSideRelations& side, HFSideRelations& otherSide) {
  for (auto& relations : side.m_relations) {
    for (auto& [pageId, relation] : relations) {
      const HFPageRelation* other = otherSide.FindValid(relation.m_phase, relation.m_page1);
      if (!relation.m_valid || !other) continue;
      // The side promoted second adds a score that was already raised: 6 and 8 become 14 and then
      // 8 + 14 = 22.
      relation.m_score += other->m_score;
      kHFTrace.Line(2, "%s#Promote %s by H/F synchronity, score += {%d}", SideLabel(relation.m_isHeader),
                    relation.PagesToString(), other->m_score);
    }
  }
}

}  // namespace

void ScoreGroups(HFSimEngine& engine, const std::deque<DF_HeaderFooter>& records) {
  // Both sides need their group scores before either is promoted, because promotion reads the
  // other side's.
  for (const bool isHeader : kFooterThenHeader) ScoreSide(engine.Side(isHeader), records, SideLabel(isHeader));
  for (const bool isHeader : kFooterThenHeader) PromoteBySynchronity(engine.Side(isHeader), engine.Side(!isHeader));
}
