/*
 * Picks a font size by comparing the one from the letters' heights with the one from their widths,
 * both rounded to half points. When they differ, the line distance helps decide whether their
 * average stays, moves towards the height or gives way to the smaller size. A recognised size then
 * replaces a result far from it, large type is settled anew from its height, and the cap comes
 * last.
 */
#include "FontMapper/DecideFontSize.h"

#include <algorithm>

namespace {

constexpr int32_t kHalfPoint = 10;
constexpr int32_t kPoint = 20;
constexpr int32_t kFirstLargeSize = 280;  // from here on, sizes go in whole points
constexpr int32_t kFirstDisplaySize = 340;
constexpr int32_t kMaxSize = 8180;
constexpr int32_t kNarrowPerMille = 776;  // of the size by width to the size by height
// The distance of the lines against the face's own line spacing.
constexpr int32_t kCrampedPercent = 80;
constexpr int32_t kWideTenths = 15;

// Rounds to the nearest half point, with the middle going up: 234 becomes 230 and 235 becomes 240.
constexpr int32_t ToHalfPoints(int32_t size) { return (size + kHalfPoint / 2) / kHalfPoint * kHalfPoint; }
constexpr int32_t NextSmaller(int32_t size) { return size - (size >= kFirstLargeSize ? kPoint : kHalfPoint); }

class SizeJudge {
 public:
  explicit SizeJudge(const SizeEvidence& evidence)
      : m_evidence(evidence),
        m_byHeight(ToHalfPoints(2 * evidence.halfSizeByHeight)),
        m_byWidth(ToHalfPoints(2 * evidence.halfSizeByWidth)),
        m_distance(evidence.lineDistance) {}

  DecidedSize Decide() const {
    DecidedSize result = FromBothSizes();
    const int32_t recognised = m_evidence.recognisedSize;
    // With a recognised size of 200, a result above 300 or below 100 gives way to it.
    if (recognised != 0 && (2 * result.size > 3 * recognised || result.size < recognised / 2)) result.size = recognised;
    if (result.size >= kFirstDisplaySize) ForDisplayType(result);
    // Capped last, because the step for display type sets the size again from the height.
    result.size = std::min(result.size, kMaxSize);
    return result;
  }

 private:
  // The callers test for a spacing above 0 before they divide by it.
  int32_t Spacing(int32_t size) const { return size < 1 ? 0 : m_evidence.lineSpacingAt(size); }
  bool IsCramped(int32_t size) const {
    // In whole percent: a distance of 190 against a spacing of 240 gives 79, which is cramped,
    // while 192 gives 80, which is not.
    return m_distance >= 1 && Spacing(size) > 0 && m_distance * 100 / Spacing(size) < kCrampedPercent;
  }
  bool IsNotWide(int32_t size) const { return Spacing(size) > 0 && m_distance * 10 / Spacing(size) < kWideTenths; }
  bool IsNarrow() const {
    return m_evidence.halfSizeByHeight >= 1 &&
           int64_t{m_evidence.halfSizeByWidth} * 1000 / m_evidence.halfSizeByHeight <= kNarrowPerMille;
  }
  int32_t TowardsWidth() const {
    // The width counts three times: half sizes of 120 by height and 90 by width give 97, doubled
    // 194, rounded 190.
    return ToHalfPoints(2 * ((m_evidence.halfSizeByHeight + 3 * m_evidence.halfSizeByWidth) / 4));
  }

  DecidedSize FromBothSizes() const {
    if (m_byHeight == m_byWidth) {
      if (!IsCramped(m_byHeight)) return {m_byHeight, SizeDecision::SizesAgree, m_byHeight, m_byHeight};
      return {NextSmaller(m_byHeight), SizeDecision::SizesAgreeRoundedDown, m_byHeight, NextSmaller(m_byHeight)};
    }
    if (m_evidence.nonWestern && IsNarrow()) {
      return {TowardsWidth(), SizeDecision::RoundedTowardsWidth, m_byHeight, TowardsWidth()};
    }
    // The sum of the two half sizes is already the average of the two full sizes.
    const int32_t sum = m_evidence.halfSizeByHeight + m_evidence.halfSizeByWidth;
    const int32_t average = ToHalfPoints(sum + sum % 2);
    if (m_distance < 1) return {average, SizeDecision::Average, average, average};
    return Spacing(average) < m_distance && IsNotWide(average) ? GrownFrom(average) : ShrunkFrom(average);
  }

  // The lines leave room.
  DecidedSize GrownFrom(int32_t average) const {
    const int32_t larger = (m_byHeight + average) / 2;
    // When the height gave the smaller size, this value is not above the average, and the average
    // stays.
    if (average < larger && Spacing(larger) <= m_distance)
      return {larger, SizeDecision::AverageRoundedUp, average, larger};
    return {average, SizeDecision::Average, average, larger};
  }

  DecidedSize ShrunkFrom(int32_t average) const {
    const int32_t smallest = std::min(m_byHeight, m_byWidth);
    // Even the smaller size fills the distance, so nothing above it is tried.
    if (Spacing(smallest) >= m_distance) {
      if (!IsCramped(smallest)) return {smallest, SizeDecision::Minimum, average, smallest};
      return {NextSmaller(smallest), SizeDecision::BelowMinimum, average, NextSmaller(smallest)};
    }
    const int32_t between = (smallest + average) / kPoint * kHalfPoint;
    if (average < between && Spacing(between) <= m_distance && IsNotWide(between)) {
      return {between, SizeDecision::BetweenAverageAndMinimum, average, between};
    }
    return {average, SizeDecision::AverageAfterFailedShrink, average, between};
  }

  // Large type is often stretched or squeezed, so its height says more than its width.
  void ForDisplayType(DecidedSize& result) const {
    result.size = m_byHeight;
    result.decision = SizeDecision::BigFontScaled;
    if (m_distance == 0 && IsNarrow()) {
      result.size = TowardsWidth();
      result.decision = SizeDecision::RoundedTowardsWidth;
    } else if (IsCramped(m_byHeight)) {
      result.size -= kPoint;
    }
  }

  const SizeEvidence& m_evidence;
  int32_t m_byHeight;
  int32_t m_byWidth;
  int32_t m_distance;
};

}  // namespace

DecidedSize DecideFontSize(const SizeEvidence& evidence) { return SizeJudge(evidence).Decide(); }
