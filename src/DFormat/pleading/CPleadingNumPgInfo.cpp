/*
 * Boils the line numbers of one page down to a few integers and measures how far two pages lie
 * apart by them. ScanPage has to run first, since GetDiff and MakeRepresentative read only the
 * features it stores. MostFrequent serves both levels: it picks the usual font size and gap of a
 * page, and later the features that stand for a whole cluster, so that a stray value is outvoted
 * instead of averaged in.
 */
#include "DFormat/pleading/CPleadingNumPgInfo.h"

#include <cmath>
#include <limits>

#include "DFormat/cluster/WeightedVote.h"
#include "Nupa/geometry/IntStatistics.h"
#include "dorvu/Paragraph.h"

namespace {

using PgInfo = CPleadingNumPgInfo;

constexpr TraceLog kTrace(TraceModule::DocFormatter, kPleadingSource);
constexpr float kNumberWeight = 0.015F;
constexpr float kIncrementWeight = 0.025F;
constexpr float kMinTracedDiff = 0.01F;

void AddFontSizes(LS_OBJID paraId, std::vector<int32_t>& sizes) {
  kPleadingReporter.Check(L_LPInitTextRunIterator(paraId), "L_LPInitTextRunIterator(pi->id)");
  for (_LS_COUNTRANGE run;;) {
    bool isRun = false;
    kPleadingReporter.Check(L_LPNextTextRun(paraId, &run, &isRun), "L_LPNextTextRun(pi->id, &textRange, &isTextRun)");
    if (!isRun) return;
    _LS_CHARACTERFORMAT format;
    kPleadingReporter.Check(L_LPGetTextRunFormat(paraId, &format, L_FALSE),
                            "L_LPGetTextRunFormat(pi->id, &aCharFormat, L_FALSE)");
    // Runs without a size of their own cast no vote; a run with one counts once, whatever its
    // length.
    if (format.set & L_CF_FONTSIZE) sizes.push_back(format.fontSize);
  }
}

float AbsoluteDiff(int32_t a, int32_t b) { return std::abs(static_cast<float>(a - b)); }

// Two pages that both lack the measure have nothing to show that they belong together.
float RelativeDiff(int32_t own, int32_t other) {
  if (own == 0) return other == 0 ? 1 : 0;
  return AbsoluteDiff(own, other) / static_cast<float>(own);
}

}  // namespace

std::optional<int32_t> ParseLeadingNumber(std::u16string_view text) {
  const std::u16string_view digits = text.substr(0, text.find_first_not_of(u"0123456789"));
  if (digits.empty()) return std::nullopt;
  // Digits that TextToInt cannot convert count as the largest number, not as none. "12." gives 12,
  // "a1" gives nothing.
  return TextToInt(Utf8Str(digits)).value_or(std::numeric_limits<int32_t>::max());
}

int32_t MostFrequent(std::span<const int32_t> values) {
  WeightedVote<int32_t> vote;
  for (const int32_t value : values) vote.Add(value, 1);
  return vote.Winner().value_or(0);
}

uint32_t CountConsecutiveNumbers(const NumberParas& paras) {
  uint32_t count = 0;
  int32_t previous = 0;
  for (const DFParaInfo* para : paras) {
    const int32_t number = ParseLeadingNumber(para->text).value_or(0);
    // 1, 2, 3, 5, 6 gives 3. A paragraph without a number counts as 0 and so breaks the chain.
    // `previous + 1` could overflow, as ParseLeadingNumber may return the largest `int32_t`;
    // `number - 1` cannot.
    if (previous > 0 && number - 1 == previous) ++count;
    previous = number;
  }
  return count;
}

void CPleadingNumPgInfo::ScanPage() {
  std::vector<int32_t> numbers;
  std::vector<int32_t> sizes;
  std::vector<int32_t> gaps;
  int32_t previousBottom = 0;
  for (const DFParaInfo* para : paras) {
    if (const auto number = ParseLeadingNumber(para->text)) numbers.push_back(*number);
    AddFontSizes(para->id, sizes);
    // 0 stands for no paragraph yet, so the first one gives no gap. Paragraphs at 100 to 140, 180
    // to 220 and 260 to 300 give 40 twice.
    if (previousBottom != 0) gaps.push_back(para->physicalRect.top - previousBottom);
    previousBottom = para->physicalRect.bottom;
  }
  numStart = numbers.empty() ? 0 : VectorMin(numbers);
  numEnd = VectorMax(numbers);
  numIncr = 0;
  fontSize = MostFrequent(sizes);
  spacing = MostFrequent(gaps);
}

float CPleadingNumPgInfo::GetDiff(const PgInfo& other) const {
  // A last number of 28 against 25 adds 0.045, while a font size of 12 against an own size of 10
  // adds 0.2.
  const std::pair<const char*, float> components[] = {
      {"numStart d=%.2f", AbsoluteDiff(numStart, other.numStart) * kNumberWeight},
      {"numEnd d=%.2f", AbsoluteDiff(numEnd, other.numEnd) * kNumberWeight},
      {"numIncr d=%.2f", AbsoluteDiff(numIncr, other.numIncr) * kIncrementWeight},
      {"fontSize d=%.2f", RelativeDiff(fontSize, other.fontSize)},
      {"spacing d=%.2f", RelativeDiff(spacing, other.spacing)}};
  float sum = 0;
  for (const auto& [format, diff] : components) {
    // The threshold only keeps small parts out of the trace; the sum takes them as well.
    if (diff > kMinTracedDiff) kTrace.Line(5, format, diff);
    sum += diff;
  }
  kTrace.Line(3, "diff: d=%.2f", sum);
  return sum;
}

void CPleadingNumPgInfo::MakeRepresentative(const CCluster<PgInfo>& cluster, PgInfo& representative) {
  for (const auto feature :
       {&PgInfo::numStart, &PgInfo::numEnd, &PgInfo::numIncr, &PgInfo::fontSize, &PgInfo::spacing}) {
    std::vector<int32_t> values;
    for (const PgInfo* member : cluster) values.push_back(member->*feature);
    // Each feature is voted on by itself, so the result may match no member: starts and ends of
    // 1-25, 1-27, 3-28 and 4-28 give 1-28.
    representative.*feature = MostFrequent(values);
  }
}
