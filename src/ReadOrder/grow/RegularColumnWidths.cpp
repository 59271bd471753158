/*
 * Tries a few common widths for a row of columns and keeps the best layout that fits. Each width
 * is tried with the gaps as they fall and, for longer rows, with the mean gap and its rounded
 * value. Every trial that passes the widening and limit checks becomes a Candidate, and Beats
 * decides whether it replaces the best so far. The columns take over the winner only after all
 * trials, and only then is the layout recorded.
 */
#include "ReadOrder/grow/RegularColumnWidths.h"

#include "Nupa/layout/NupaColumnShapeList.h"
#include "ReadOrder/grow/RoundLength.h"

namespace {

// In twips.
constexpr int32_t kGutter = 200;
constexpr int32_t kSlack = 60;
constexpr int32_t kMaxWidening = 299;  // of the most widened left side and the most widened right side together

// Two columns have a single gap, so there is nothing to even out.
constexpr size_t kMinColumnsForCommonGap = 3;

struct Candidate {
  int32_t width = 0;
  int32_t gap = 0;     // 0 when the gaps are left as they are
  int32_t insets = 0;  // how far the edges that moved least are from the columns'
  ColumnLayout shapes;
};

bool IsRound(int32_t length) { return RoundLength(length) == length; }

// The order of the tests is the order of importance: a common gap, a round gap, a round width,
// then the smaller insets. A round width holds its place against one that is not round only if the
// gap is round too. On a full tie the earlier candidate stays.
bool Beats(const Candidate& challenger, const Candidate& best) {
  if ((challenger.gap != 0) != (best.gap != 0)) return challenger.gap != 0;
  if (IsRound(challenger.gap) != IsRound(best.gap)) return IsRound(challenger.gap);
  if (IsRound(challenger.width) && !IsRound(best.width)) return true;
  if (IsRound(best.gap) && IsRound(best.width) && !IsRound(challenger.width)) return false;
  return challenger.insets < best.insets;
}

class WidthTrials {
 public:
  WidthTrials(const ColumnList& columns, const tagRECT& frameLimit) : m_row(columns), m_frameLimit(frameLimit) {}

  // True when the columns got a new layout.
  bool Run() {
    if (m_row.empty()) return false;
    const int32_t widest = m_row.MaxWidth(ShapeKind::Main);
    const int32_t widestWish = m_row.MaxWidth(ShapeKind::Expanded);
    // A width that is round already comes up twice; the repeat does no harm, as a candidate does
    // not beat its equal.
    for (const int32_t width : {widest, RoundLength(widest), widestWish, RoundLength(widestWish)}) TryWidth(width);
    if (!m_best) return false;
    m_row.LoadShapes(m_best->shapes);
    m_row.RestoreShapes();
    return true;
  }

 private:
  void TryWidth(int32_t width) {
    // Starts each width afresh, so that it does not build on the shapes left by the previous
    // trial.
    m_row.StoreShapes();
    if (!m_row.CanWidenColumns(width, kSlack, kGutter) || WidensTooMuch()) return;
    Consider(width, 0);
    if (m_row.size() < kMinColumnsForCommonGap) return;
    TryGap(width, MeanGap());
    TryGap(width, RoundLength(MeanGap()));
  }

  void TryGap(int32_t width, int32_t gap) {
    if (m_row.ShiftIntoBounds(gap, kSlack) && !WidensTooMuch()) Consider(width, gap);
  }

  // Needs at least two columns, which the caller's minimum ensures. The division drops the
  // remainder: three columns with 905 twips of gaps give 452.
  int32_t MeanGap() const { return m_row.TotalGap(ShapeKind::Main) / static_cast<int32_t>(m_row.size() - 1); }

  bool WidensTooMuch() const {
    const NupaColumnShapeList::Margins margins = m_row.MinMargins(ShapeKind::Plain);
    // Widening counts as a negative margin. Sides of -150 and -149 just pass, while -150 and -150
    // are too much.
    return margins.left + margins.right < -kMaxWidening;
  }

  // The row keeps within the frame's limit, and each shape between its column's box and growth limit.
  bool RowFits() const {
    // The first and last entries stand for the outer edges of the row, so the columns must come
    // from left to right. Run has ruled out an empty row.
    if (m_row[0].Box().left < m_frameLimit.left || m_row[m_row.size() - 1].Box().right > m_frameLimit.right) {
      return false;
    }
    return std::all_of(m_row.begin(), m_row.end(), [](const NupaColumnShapeList::Entry& entry) {
      return ContainsHorizontally(GrowthLimitOf(*entry.column), entry.Box()) &&
             ContainsHorizontally(entry.Box(), entry.column->Box());
    });
  }

  void Consider(int32_t width, int32_t gap) {
    if (!RowFits()) return;
    const NupaColumnShapeList::Margins insets = m_row.MaxMargins(ShapeKind::Plain);
    Candidate candidate{width, gap, std::abs(insets.left) + std::abs(insets.right), m_row.SaveShapes()};
    if (!m_best || Beats(candidate, *m_best)) m_best = std::move(candidate);
  }

  NupaColumnShapeList m_row;
  tagRECT m_frameLimit;
  std::optional<Candidate> m_best;
};

}  // namespace

void RegulariseColumnWidths(ColumnLayouts& layouts, NupaLMultiColumn& multiColumn, const tagRECT& frameLimit) {
  if (WidthTrials(multiColumn.m_columns, frameLimit).Run()) RecordFinalColumnLayout(layouts, multiColumn);
}
