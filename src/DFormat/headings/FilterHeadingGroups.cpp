/*
 * Judges the levels of the clustered headings from the top down and drops what does not behave
 * like an outline. Implausible numbers are forgotten in both rounds, but headings are removed in
 * the second alone. There the judge's notes give a cut level, a title is looked for, and the list
 * is thinned by both. The headings must arrive sorted by level and page, and the results of
 * judging are passed on through the demerits and number levels of the paragraphs.
 */
#include "DFormat/headings/FilterHeadingGroups.h"

#include <bit>

#include "DFormat/headings/HeadingTrace.h"

namespace {

constexpr int32_t kNoLevel = -1;
constexpr int32_t kNoTitle = 0;
constexpr int32_t kGroupDemerit = 1000;
// A level may repeat on the same page either this often in all, or this often for a hundred pages.
constexpr int32_t kMaxSamePageRepeats = 10;
constexpr int32_t kMaxSamePagePercent = 200;
constexpr std::size_t kMaxCharsBelowTitle = 3;

// The list is taken by value, so the caller's stays whole, while the pointers still lead to the
// same paragraphs.
HeadingList GroupOf(HeadingList headings, int32_t level) {
  std::erase_if(headings, [level](const CHDParaInfo* heading) { return heading->m_headingLevel != level; });
  return headings;
}

bool OnSamePage(const CHDParaInfo& a, const CHDParaInfo& b) { return a.m_objId.pageId == b.m_objId.pageId; }

// Counts the changes of page between neighbours, so the group must be in page order: pages 3, 3, 5
// give 2. Starting at 1 also keeps the division in Judge from meeting a zero.
int32_t CountPages(const HeadingList& group) {
  int32_t pages = 1;
  for (std::size_t i = 1; i < group.size(); ++i) pages += !OnSamePage(*group[i - 1], *group[i]);
  return pages;
}

// Clears the demerits too, so the members go on as plain unnumbered headings instead of being
// dropped.
void ResetNumbers(const HeadingList& group) {
  for (CHDParaInfo* member : group) {
    member->m_demerit = 0;
    member->ForgetNumber();
  }
}

void DemoteGroup(const HeadingList& group) {
  for (CHDParaInfo* member : group) {
    member->Demote("by group", kGroupDemerit);
    member->ForgetNumber();
  }
}

bool AllDemoted(const HeadingList& group) { return std::ranges::all_of(group, &CHDParaInfo::IsDemoted); }

// With a cut of 3, an unnumbered heading of level 4 goes and a numbered one stays. A demerit drops
// a heading at any level.
bool IsDropped(const CHDParaInfo& heading, int32_t cut) {
  return (heading.m_headingLevel > cut && heading.m_numberLevel < 1) || heading.IsDemoted();
}

// Takes the levels from the top down, and notes those that bound the depth of the outline.
class LevelJudge {
 public:
  // The body look is held by reference and must outlive the judge.
  LevelJudge(const BodyTextLook& body, int32_t maxLevel, bool secondPass)
      : m_body(body), m_maxLevel(maxLevel), m_secondPass(secondPass) {}

  void Judge(int32_t level, const HeadingList& group) {
    const int32_t pages = CountPages(group);
    const int32_t samePage = static_cast<int32_t>(group.size()) - pages;
    const int32_t percent = samePage * 100 / pages;
    // Level 1 leaves the value at 1, so the next level that lies on several pages can still set
    // it.
    if (pages > 1 && m_spreadLevel == 1) m_spreadLevel = level;
    kHeadingTrace.Line(5, "# samePage: %d (%d%%) / %d", samePage, percent, pages);

    // Both limits must be exceeded. 40 headings on 12 pages make 28 repeats, or 233 percent, and
    // are too many; 20 on 10 pages make just 10 and pass.
    if (samePage > kMaxSamePageRepeats && percent > kMaxSamePagePercent) {
      kHeadingTrace.Line(5, "samePage limit reached: hl = %d", level);
      ResetNumbers(group);
      DemoteGroup(group);
      if (m_crowdedLevel == kNoLevel) m_crowdedLevel = level;
    } else if (std::ranges::any_of(group, [](const CHDParaInfo* member) { return member->m_numberLevel >= 0; })) {
      JudgeNumbered(level, group);
    } else if (m_secondPass) {
      JudgeUnnumbered(group, pages);
    }
  }

  // Below it, only numbered headings count.
  int32_t CutLevel(int32_t sizeLevel) const {
    // The deeper of the two is taken first and then limited: spread 2 and size 4 give 4, and a
    // subsection level of 3 brings it down to 3.
    int32_t cut = std::max(m_spreadLevel, sizeLevel);
    for (const int32_t bound : {m_subsectionLevel, m_crowdedLevel}) {
      if (bound != kNoLevel) cut = std::min(cut, bound);
    }
    return cut;
  }

  void TraceCut(int32_t sizeLevel, int32_t titleLevel) const {
    kHeadingTrace.Line(3, "");
    kHeadingTrace.Line(
        3, "Cut level: %d (minHL_diffpages: %d, docsizeHL: %d, nl: %d, 2nd nl: %d, sameHL: %d, titleHL: %d)",
        CutLevel(sizeLevel), m_spreadLevel, sizeLevel, m_numberedLevel, m_subsectionLevel, m_crowdedLevel, titleLevel);
    kHeadingTrace.Line(3, "");
  }

 private:
  void JudgeNumbered(int32_t level, const HeadingList& group) {
    double sizeSum = 0;
    for (const CHDParaInfo* member : group) sizeSum += member->m_avgFontSize;
    const bool bigFont = sizeSum / static_cast<double>(group.size()) > m_body.nearSize;
    // When the numbering fails, the group loses its numbers but is not demoted. After the first
    // round it can thus be clustered anew as unnumbered.
    if (!CheckNumbering(group, m_body.nearSize, bigFont)) return ResetNumbers(group);

    m_numberedLevel = level;
    int kept = 0;
    for (CHDParaInfo* member : group) {
      if (member->IsDemoted()) {
        member->m_numberLevel = CHDParaInfo::kNoNumber;
        continue;
      }
      ++kept;
      if (member->m_numberLevel == 2 && m_subsectionLevel == kNoLevel) m_subsectionLevel = level;
    }
    // A single remaining number is no sequence, so the group is treated as unnumbered.
    if (kept < 2) return ResetNumbers(group);
    m_hasTopLevel = true;
  }

  void JudgeUnnumbered(const HeadingList& group, int32_t pages) {
    // The first member can speak for the group, as this runs in the second round, when all members
    // have taken the size of their cluster. Sizes above the far size are spared the check.
    if (group.front()->FontSize() <= m_body.farSize && !CheckOrdinary(group, m_body, m_maxLevel, pages))
      DemoteGroup(group);
    if (m_hasTopLevel) return;
    // The top of an outline reaches beyond one page.
    if (pages == 1) return DemoteGroup(group);
    // A group that the check has demoted as a whole does not count as the top.
    m_hasTopLevel = !AllDemoted(group);
  }

  const BodyTextLook& m_body;
  const int32_t m_maxLevel;
  const bool m_secondPass;

  bool m_hasTopLevel = false;
  int32_t m_spreadLevel = 1;             // the first below the top that lies on several pages
  int32_t m_numberedLevel = kNoLevel;    // the last with a plausible numbering
  int32_t m_subsectionLevel = kNoLevel;  // the first with numbers like "2.1"
  int32_t m_crowdedLevel = kNoLevel;     // the first that repeats too often on a page
};

// 0 when no heading is wanted.
template <class Predicate>
uint32_t FirstPageOf(const HeadingList& headings, Predicate isWanted) {
  // Page numbers count from 1, which leaves 0 free to mean none.
  uint32_t first = 0;
  for (const CHDParaInfo* heading : headings) {
    if (isWanted(*heading) && (first == 0 || heading->m_pageNumber < first)) first = heading->m_pageNumber;
  }
  return first;
}

bool IsLongEnoughForTitle(const CHDParaInfo& heading) { return CountSignificant(heading.m_text) > kMaxCharsBelowTitle; }

// A title may take several paragraphs in a row, but nothing else of weight looks like it.
bool IsTitleLevel(const HeadingList& group, const HDPageMap& pages) {
  const CHDParaInfo* previous = nullptr;
  for (const CHDParaInfo* heading : group) {
    if (previous) {
      const auto page = pages.find(heading->m_objId.pageId);
      if (page == pages.end()) continue;
      // Compared with the paragraph just before in the group, so a title may go on over several
      // neighbours. A short text elsewhere is tolerated.
      const bool continues = heading->m_index > 0 && page->second.AreNeighbours(*previous, *heading);
      if (!continues && IsLongEnoughForTitle(*heading)) return false;
    }
    previous = heading;
  }
  return true;
}

// Marks the paragraphs of the title.
int32_t FindTitleLevel(const HeadingList& headings, const HDPageMap& pages, int32_t cut) {
  const uint32_t firstPage =
      FirstPageOf(headings, [cut](const CHDParaInfo& heading) { return !IsDropped(heading, cut); });
  // The list is sorted by level, so this finds the most prominent heading no later than the first
  // page that keeps one. If no page keeps any, firstPage is 0 and nothing matches.
  const auto title = std::ranges::find_if(headings, [firstPage](const CHDParaInfo* heading) {
    return heading->m_pageNumber <= firstPage && IsLongEnoughForTitle(*heading);
  });
  if (title == headings.end()) return kNoTitle;

  const int32_t level = (*title)->m_headingLevel;
  const uint32_t titlePage = (*title)->m_pageNumber;
  const HeadingList group = GroupOf(headings, level);
  const uint32_t lowerPage =
      FirstPageOf(headings, [level](const CHDParaInfo& heading) { return heading.m_headingLevel > level; });
  // Without a lower level lowerPage is 0 and the test fails, so a title needs other headings below
  // it, none of them on an earlier page.
  if (!IsTitleLevel(group, pages) || titlePage > lowerPage) return kNoTitle;
  for (CHDParaInfo* member : group) member->m_isTitle = member->m_pageNumber == titlePage;
  return level;
}

}  // namespace

void FilterHeadingGroups(HeadingList& headings, const HDPageMap& pages, bool secondPass, const BodyTextLook& body) {
  int32_t maxLevel = 0;
  uint32_t maxPage = 0;
  for (CHDParaInfo* heading : headings) {
    maxLevel = std::max(maxLevel, heading->m_headingLevel);
    maxPage = std::max(maxPage, heading->m_pageNumber);
    // Demerits from evaluation or the earlier round would otherwise count in this one.
    heading->m_demerit = 0;
  }
  if (maxLevel < 1) return;

  LevelJudge judge(body, maxLevel, secondPass);
  for (int32_t level = 1; level <= maxLevel; ++level) {
    if (const HeadingList group = GroupOf(headings, level); !group.empty()) judge.Judge(level, group);
  }
  // The first round changes numbers and demerits but leaves the list as it is, for the next
  // clustering.
  if (!secondPass) return;

  // One more level each time the pages double.
  const auto sizeLevel = static_cast<int32_t>(1 + std::bit_width(maxPage));
  const int32_t cut = judge.CutLevel(sizeLevel);
  const int32_t titleLevel = FindTitleLevel(headings, pages, cut);
  judge.TraceCut(sizeLevel, titleLevel);

  std::erase_if(headings, [&](const CHDParaInfo* heading) {
    // The title's level is exempt from the cut, but keeps just the members on the title's page.
    // With kNoTitle nothing matches, as levels start from 1.
    if (heading->m_headingLevel == titleLevel) return !heading->m_isTitle;
    if (heading->IsDemoted()) heading->Dump(7, "Dropped inv:");
    return IsDropped(*heading, cut);
  });
}
