#include "FontMapper/SpacingSearch.h"

#include <algorithm>

namespace {

constexpr int32_t kMaxTries = 11;
constexpr int32_t kStride = 5;  // the least step into the unknown
// For non-western text: ranges of spacings that all keep the line count.
constexpr int32_t kBarelyProbedRange = 4;
constexpr int32_t kNarrowRange = 5;
constexpr int32_t kNearMiddle = 2;

constexpr int32_t kHighest = std::numeric_limits<int32_t>::max();
constexpr int32_t kLowest = std::numeric_limits<int32_t>::min();

constexpr int32_t Mid(int32_t a, int32_t b) { return (a + b) / 2; }

// What is not known lies infinitely far out, so that comparisons need no special case.
template <int32_t kUnknown>
struct Bound {
  int32_t spacing = kUnknown;
  int32_t width = kUnknown;  // of the last line, when the spacing keeps the line count

  bool IsSet() const { return spacing != kUnknown; }
  bool HasWidth() const { return width != kUnknown; }
};

class SpacingSearch {
 public:
  explicit SpacingSearch(const SpacingGoal& goal) : m_goal(goal), m_target(goal.lastLineWidth) {}

  FoundSpacing Run(const std::function<FlowResult(int32_t)>& flow) {
    for (; m_try < kMaxTries; ++m_try) {
      const std::optional<int32_t> next = Learn(flow(m_spacing));
      if (!next) return Finish(0);
      if (IsSettled()) break;
      m_spacing = *next;
    }
    return Finish(BestSpacing());
  }

 private:
  int32_t Down(int32_t proposal) const { return std::min(proposal, m_spacing - 1); }
  int32_t Up(int32_t proposal) const { return std::max(proposal, m_spacing + 1); }
  bool IsBracketed() const { return m_below.width <= m_target && m_target <= m_above.width; }
  bool BelowTouchesLower() const { return m_below.spacing == m_lower.spacing + 1; }
  bool AboveTouchesUpper() const { return m_above.spacing == m_upper.spacing - 1; }
  int32_t Span() const { return m_above.spacing - m_below.spacing; }

  // Gives the next spacing to try; none when no spacing is needed.
  std::optional<int32_t> Learn(FlowResult flow) {
    if (flow.lineCount > m_goal.lineCount) return AfterTooManyLines();
    if (flow.lineCount < m_goal.lineCount) return AfterTooFewLines();

    if (m_spacing == 0) m_widthAtZero = flow.lastLineWidth;
    m_leastFitting = std::min(m_leastFitting, m_spacing);
    m_mostFitting = std::max(m_mostFitting, m_spacing);
    flow.lastLineWidth < m_target ? NoteShortLine(flow.lastLineWidth) : NoteLongLine(flow.lastLineWidth);

    if (std::abs(m_widthAtZero - m_target) < m_goal.tolerance) {
      if (m_probeTry == m_try - 1) return std::nullopt;
      if (const std::optional<int32_t> probe = ProbeBesideZero()) return probe;
    }
    return OrdinaryStep();
  }

  int32_t AfterTooManyLines() {
    if (m_spacing < m_upper.spacing) m_upper = {m_spacing};
    if (m_above.IsSet() && m_above.spacing != m_spacing - 1) return Down(Mid(m_spacing, m_above.spacing));
    if (m_lower.IsSet()) return Down(Mid(m_lower.spacing, m_spacing));
    return std::min(m_spacing - kStride, m_spacing > 0 ? m_spacing / 2 : 2 * m_spacing);
  }

  int32_t AfterTooFewLines() {
    if (m_spacing > m_lower.spacing) m_lower = {m_spacing};
    if (m_below.IsSet() && m_below.spacing != m_spacing + 1) return Up(Mid(m_spacing, m_below.spacing));
    if (m_upper.IsSet()) return Up(Mid(m_upper.spacing, m_spacing));
    return std::max(m_spacing + kStride, m_spacing > 0 ? 2 * m_spacing : m_spacing / 2);
  }

  void NoteShortLine(int32_t width) {
    if (m_below.width > m_target || width > m_below.width) {
      if (m_below.IsSet() && m_below.width < m_target && !m_lower.HasWidth()) m_lower = m_below;
      m_below = {m_spacing, width};
    } else if (!m_lower.HasWidth()) {
      m_lower = {m_spacing, width};
    }
    if (!m_above.IsSet() || m_above.width < width) m_above = {m_spacing, width};
  }

  void NoteLongLine(int32_t width) {
    if (m_above.width < m_target || width < m_above.width) {
      if (m_above.IsSet() && m_above.width > m_target && !m_upper.HasWidth()) m_upper = m_above;
      m_above = {m_spacing, width};
    } else if (!m_upper.HasWidth()) {
      m_upper = {m_spacing, width};
    }
    if (!m_below.IsSet() || m_below.width > width) m_below = {m_spacing, width};
  }

  // No spacing is good enough only when its neighbour keeps the line count too.
  std::optional<int32_t> ProbeBesideZero() {
    if (m_probeTry) return std::nullopt;
    const bool upwards = m_below.spacing < 0 && (m_upper.spacing > 1 || (m_upper.spacing == 0 && m_upper.HasWidth()));
    const bool downwards =
        m_above.spacing > 0 && (m_lower.spacing < -1 || (m_lower.spacing == 0 && m_lower.HasWidth()));
    if (!upwards && !downwards) return std::nullopt;
    m_probeTry = m_try;
    const int32_t step = m_goal.nonWestern && m_mostFitting - m_leastFitting <= kBarelyProbedRange ? kStride : 1;
    return upwards ? step : -step;
  }

  int32_t StepDown() const {
    if (m_lower.IsSet()) return Down(Mid(m_lower.spacing, m_spacing));
    return std::min(m_spacing - kStride, m_below.spacing - Span() / 2);
  }

  int32_t StepUp() const {
    if (m_upper.IsSet()) return Up(Mid(m_spacing + 1, m_upper.spacing));
    return std::max(m_spacing + kStride, m_above.spacing + Span() / 2);
  }

  int32_t OrdinaryStep() const {
    if (!BelowTouchesLower() && m_below.width > m_target) return StepDown();
    if (!AboveTouchesUpper() && m_above.width < m_target) return StepUp();
    if (IsBracketed()) return InterpolatedStep();
    if (m_lower.spacing == m_spacing) return Up(Mid(m_below.spacing, m_spacing));
    if (m_upper.spacing == m_spacing) return Down(Mid(m_spacing, m_above.spacing));
    if (BelowTouchesLower()) return StepUp();
    if (AboveTouchesUpper()) return StepDown();
    if (m_upper.IsSet()) return StepUp();
    return m_lower.IsSet() ? StepDown() : std::max(m_spacing + kStride, Span());
  }

  // From the spacing below to the one that should hit the target.
  int32_t InterpolatedOffset() const {
    const int32_t widths = m_above.width - m_below.width;
    return (widths / 4 + (m_target - m_below.width) * Span()) / (widths + 1);
  }

  int32_t InterpolatedStep() const {
    const int32_t offset = InterpolatedOffset();
    const int32_t middle = Mid(m_above.spacing, m_below.spacing);
    if (offset == 0) {
      if (Span() == 1 && !BelowTouchesLower() && !m_lower.HasWidth()) return m_below.spacing - 1;
      return std::max(middle, m_below.spacing + 1);
    }
    if (offset != Span()) return m_below.spacing + offset;
    return Span() == 1 && !m_upper.IsSet() ? m_above.spacing + 1 : std::min(middle, m_above.spacing - 1);
  }

  bool IsSettled() const {
    if (IsBracketed() && (Span() == 2 || (Span() <= 1 && (m_lower.HasWidth() || m_upper.HasWidth())))) return true;
    if (AboveTouchesUpper() && m_above.width <= m_target)
      return m_lower.HasWidth() || BelowTouchesLower() || Span() > 1;
    if (BelowTouchesLower() && m_below.width >= m_target)
      return m_upper.HasWidth() || AboveTouchesUpper() || Span() > 1;
    return false;
  }

  // Keeps a step away from any edge at which the line count might change.
  int32_t BestSpacing() const {
    if (!m_below.IsSet() || !m_above.IsSet()) return 0;
    const int32_t safeAbove = m_upper.HasWidth() ? m_above.spacing : m_above.spacing - 1;
    const int32_t safeBelow = m_lower.HasWidth() ? m_below.spacing : m_below.spacing + 1;
    if (m_above.width == m_below.width) {
      if (m_lower.HasWidth() && m_upper.HasWidth()) return m_below.spacing;
      if (m_upper.HasWidth() && m_upper.spacing > m_below.spacing + 1) return m_below.spacing + 1;
      return m_lower.HasWidth() ? m_below.spacing - 1 : m_below.spacing;
    }
    if (m_target > m_above.width) return safeAbove;
    if (m_target < m_below.width) return safeBelow;
    if (safeBelow <= 0 && safeAbove >= 0) return 0;
    const int32_t offset = InterpolatedOffset();
    if (offset >= Span()) return safeAbove;
    return offset > 0 ? m_below.spacing + offset : safeBelow;
  }

  FoundSpacing Finish(int32_t spacing) const {
    if (spacing > 0 && (m_goal.hasBulletTabs || m_goal.hasAlignedTabs)) {
      spacing = m_goal.hasBulletTabs || m_lower.spacing < 0 ? 0 : m_lower.spacing + 1;
    }
    if (!m_goal.nonWestern || m_leastFitting == kHighest) return {spacing, m_below.spacing, m_above.spacing, m_try};

    // Such text breaks anywhere, so the line count is all that matters.
    const int32_t middle = Mid(m_mostFitting, m_leastFitting);
    if (m_mostFitting - m_leastFitting <= kNarrowRange) {
      spacing = m_leastFitting + 1;
    } else {
      spacing = spacing - middle > kNearMiddle ? middle : (m_mostFitting + 3 * m_leastFitting) / 4;
    }
    return {spacing, m_leastFitting, m_mostFitting, m_try};
  }

  const SpacingGoal& m_goal;
  const int32_t m_target;
  int32_t m_try = 0;
  int32_t m_spacing = 0;
  std::optional<int32_t> m_probeTry;

  // The samples with the right line count that are nearest to the target, and the next known ones beyond them.
  Bound<kHighest> m_above;
  Bound<kHighest> m_upper;
  Bound<kLowest> m_below;
  Bound<kLowest> m_lower;
  int32_t m_leastFitting = kHighest;
  int32_t m_mostFitting = kLowest;
  int32_t m_widthAtZero = 0;
};

}  // namespace

FoundSpacing SearchSpacing(const SpacingGoal& goal, const std::function<FlowResult(int32_t spacing)>& flow) {
  return SpacingSearch(goal).Run(flow);
}
