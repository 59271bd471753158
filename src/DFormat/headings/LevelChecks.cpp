/*
 * Scores the candidates of one heading level and tells whether the level holds up. One check asks
 * whether the numbers follow each other, the other how far the members look like body text. A high
 * score is good in the first and bad in the second. Both write demerits into the shared paragraph
 * records, so single members can fail although their level passes.
 */
#include "DFormat/headings/LevelChecks.h"

#include "DFormat/cluster/WeightedVote.h"
#include "DFormat/headings/HeadingTrace.h"
#include "Util/ColorDistance.h"

namespace {

constexpr int32_t kHeavyDemerit = 10;
constexpr int32_t kPageOrderDemerit = 2;
constexpr int32_t kMaxNumberStep = 9;
// The merits of a hundred members must exceed these.
constexpr int32_t kNumberingScore = 200;
constexpr int32_t kBigFontNumberingScore = 110;

constexpr int32_t kMaxHeadingScore = 4;  // the points for being ordinary
constexpr int32_t kManyLevels = 8;
constexpr int32_t kFewLevels = 2;
constexpr int kMaxColorDistance = 3 * 255;
constexpr std::size_t kMinSignificant = 2;

// What most members of a group do.
struct NumberingHabits {
  bool allNumber;
  bool romanDot;
  bool atEnd;
  HeadingNumberKind kind;
};

NumberingHabits HabitsOf(const HeadingList& group) {
  const auto most = [&](auto property) {
    const auto has = [&](const CHDParaInfo* member) { return std::invoke(property, member->m_number); };
    // A strict majority: 3 of 4 members make a habit, 2 of 4 do not. Members that are already
    // demoted count here as well.
    return 2 * std::ranges::count_if(group, has) > std::ssize(group);
  };
  WeightedVote<HeadingNumberKind> kinds;
  for (const CHDParaInfo* member : group) kinds.Add(member->m_number.m_kind, 1);
  return {most(&CHDNumber::IsWholeText), most(&CHDNumber::m_romanDot), most(&CHDNumber::m_atEnd), kinds.Heaviest()};
}

void JudgeNumber(CHDParaInfo& member, const NumberingHabits& habits, int32_t nearSize) {
  CHDNumber& number = member.m_number;
  // When most numbers look like a roman numeral with a dot, each is parsed again with that
  // reading. This comes before all comparisons, so that neighbours are compared under the same
  // reading.
  if (habits.romanDot) {
    number.Clear();
    number.Parse(member.m_text, true);
  }
  if (member.FontSize() <= nearSize && number.m_tabSeen && member.m_hasFarTab && member.m_numberLevel <= 1) {
    member.Demote("tab", kHeavyDemerit);
  }
  if (number.IsWholeText() != habits.allNumber) member.Demote("all number", 1);
  if (number.m_kind != habits.kind) member.Demote("num type", 1);
}

// Compares two neighbours in sorted order. After 2.3, the number 2.4 earns both members "order"
// and "incr", 2.5 only "order", and 3.1 nothing, as its prefix differs. The demerits come first,
// and each ends the comparison.
void JudgeSuccession(CHDParaInfo& previous, CHDParaInfo& member, const NumberingHabits& habits) {
  const CHDNumber& before = previous.m_number;
  const CHDNumber& number = member.m_number;
  const auto demoteBoth = [&](const char* label, int32_t amount) {
    previous.Demote(label, amount);
    member.Demote(label, amount);
  };
  const auto promoteBoth = [&](const char* label) {
    previous.Promote(label, 1);
    member.Promote(label, 1);
  };

  // Only the later member pays here; the demerits below fall on both, since either number may be
  // the wrong one.
  if (number.m_atEnd != habits.atEnd) return member.Demote("first-last number", 1);
  if (member.m_pageNumber > previous.m_pageNumber && number.Less(before))
    return demoteBoth("page order", kPageOrderDemerit);
  if (number.Equal(before) && member.m_pageNumber == previous.m_pageNumber + 1) return demoteBoth("equal", 1);

  const int lastIndex = static_cast<int>(number.m_values.size()) - 1;
  if (lastIndex < 0 || !number.SamePrefix(before, 0, lastIndex - 1) || before.m_atEnd != habits.atEnd) return;
  const int32_t step = number.m_values.back() - before.m_values.back();
  if (step == 0 || step > kMaxNumberStep) return;
  promoteBoth("order");
  if (step == 1) promoteBoth("incr");
}

// Adds a point for each sign of ordinary text and takes one for each sign of emphasis. Plain text
// of body size that is not centered gets 6 points in a document of 5 levels when its group lies on
// several pages, which is over the limit of 4. The same text above nearSize gets 4 and stays.
int32_t OrdinaryScore(const CHDParaInfo& member, const BodyTextLook& body, int32_t maxLevel, int32_t pages,
                      bool isLastLeft) {
  const _LS_CHARACTERFORMAT& format = member.m_charFormat;
  // The two color signs add up: of at most 765, a distance of 200 costs one point and one of 400
  // costs two, as the limits are 153 and 382.
  const int colorDistance = ColorDistance(format.foregroundColor, body.color);
  const struct {
    const char* label;
    bool holds;
    int32_t points;
  } signs[] = {
      {"+fs ", format.fontStyle == L_FS_NORMAL || member.m_mixedStyle, 1},
      {"+udl ", format.underline == L_UL_NONE, 1},
      {"+upc ", !member.m_upperCase, 1},
      {"+alc ", member.m_alignment != L_ALIGN_CENTERED, 1},
      {"+hls ", isLastLeft, 1},
      {"+fs2 ", format.fontSize <= body.nearSize, 1},
      {"+fs1 ", format.fontSize <= body.size, 1},
      {"+hl7 ", maxLevel >= kManyLevels, 1},
      {"+hl3 ", maxLevel <= kFewLevels, -1},
      {"+cp1 ", pages == 1, 1},
      {"-fc2 ", colorDistance > kMaxColorDistance / 5, -1},
      {"-fc1 ", colorDistance > kMaxColorDistance / 2, -1},
      {"-spc ", member.m_spaceBefore > body.size && member.m_spaceAfter > body.size, -1},
  };
  int32_t score = 0;
  for (const auto& [label, holds, points] : signs) {
    if (!holds) continue;
    kHeadingTrace.Piece(8, label);
    score += points;
  }
  const LS_OBJID id = member.m_objId;
  kHeadingTrace.Line(8, "Ordinary score %d [thr: %d] - para(%d,%d,%d)", score, kMaxHeadingScore, id.sectionId,
                     id.pageId, id.localId);
  return score;
}

}  // namespace

// Takes the list by value, so the sorting leaves the caller's order alone, while the demerits
// reach the shared members through the pointers.
bool CheckNumbering(HeadingList group, int32_t nearSize, bool bigFont) {
  if (group.size() < 2) {
    kHeadingTrace.Line(1, "demoting single para number group");
    return false;
  }
  // By page, then by the count of values, then by the values: 1.1, 2 and 1 on one page become 1,
  // 2, 1.1. JudgeSuccession relies on this order.
  std::ranges::stable_sort(group, {}, [](const CHDParaInfo* member) {
    const std::vector<int32_t>& values = member->m_number.m_values;
    return std::tuple<uint32_t, std::size_t, const std::vector<int32_t>&>(member->m_pageNumber, values.size(), values);
  });
  DumpHeadings(2, "Check numbering ", group);

  const NumberingHabits habits = HabitsOf(group);
  CHDParaInfo* previous = nullptr;
  for (CHDParaInfo* member : group) {
    // A demoted member is stepped over, and the next one is compared with the last that was
    // judged. Its demerit still counts in the score below.
    if (member->IsDemoted()) continue;
    JudgeNumber(*member, habits, nearSize);
    if (previous) JudgeSuccession(*previous, *member, habits);
    previous = member;
  }

  int32_t score = 0;
  for (const CHDParaInfo* member : group) score -= member->m_demerit;
  // Two members numbered 1 and 2 with no demerits earn 2 points each, so 4 * 100 / 2 = 200. That
  // is not above 200 but above 110, so such a pair passes only with a big font. Three in a row
  // earn 8 and reach 266.
  const auto percent = score * 100 / std::ssize(group);
  kHeadingTrace.Line(7, "# score: %d (pct: %d%%) / size: %d", score, percent, group.size());
  return percent > (bigFont ? kBigFontNumberingScore : kNumberingScore);
}

bool CheckOrdinary(const HeadingList& group, const BodyTextLook& body, int32_t maxLevel, int32_t pages) {
  const auto size = static_cast<int32_t>(group.size());
  // Members not demoted so far in this loop. Once it is down to 1, the member being scored gets a
  // point more for standing alone, as does the only member of a group.
  int32_t left = size;
  int32_t total = 0;
  WeightedVote<std::size_t> lengths;
  for (CHDParaInfo* member : group) {
    // A cell's member adds nothing to the total, though the average is still taken over the whole
    // group.
    if (member->IsInCell()) {
      member->Demote("cell", kHeavyDemerit);
      --left;
      continue;
    }
    const int32_t score = OrdinaryScore(*member, body, maxLevel, pages, left == 1);
    if (score > kMaxHeadingScore) {
      member->Demote("ordinary", 1);
      --left;
    }
    total += score;
    lengths.Add(CountSignificant(member->m_text), 1);
  }
  // Where the typical text has fewer than two significant characters, or no length wins, the
  // average rises by one point.
  if (lengths.Winner().value_or(0) < kMinSignificant) total += size;
  // The size is tested first, which keeps an empty group from dividing by zero and makes it fail.
  // The division drops the fraction: 9 points for 2 members give 4 and pass.
  return size != 0 && total / size <= kMaxHeadingScore;
}

std::size_t CountSignificant(std::u16string_view text) {
  constexpr std::u16string_view kInsignificant = u" \r\n:.,-=%";
  // Counts UTF-16 units: "1.2 - A" has 3, and a character stored as a surrogate pair counts twice.
  return std::ranges::count_if(text, [&](char16_t c) { return kInsignificant.find(c) == std::u16string_view::npos; });
}
