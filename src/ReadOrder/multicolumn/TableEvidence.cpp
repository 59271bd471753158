/*
 * Adds up points for two readings of a multi-column, as a table and as running text, and lets the
 * table win only by a clear lead. WeighTableEvidence surveys the columns that have areas, gathers
 * their content on the way, and hands the survey to the scoring functions. The table side draws on
 * column shapes, the other bands of the frame and line numbers; the text side draws on line
 * counts, height, similar widths and even edges. The text score may start below zero.
 */
#include "ReadOrder/multicolumn/TableEvidence.h"

#include <cstdlib>
#include <optional>

#include "Nupa/base/NodeSort.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaLogPage.h"
#include "ReadOrder/detector/CROD.h"
#include "ReadOrder/multicolumn/BandList.h"
#include "Util/FormatterSettingImpl.h"

namespace {

// The points of one piece of evidence.
constexpr int32_t kHint = 10;
constexpr int32_t kFair = 20;
constexpr int32_t kStrong = 30;
constexpr int32_t kVeryStrong = 50;
constexpr int32_t kDecisive = 100;
constexpr int32_t kRequiredLead = 20;

// In twips.
constexpr int32_t kSameSize = 100;
constexpr int32_t kMaxSeamGap = 20;
constexpr int32_t kMinGutter = 50;
constexpr int32_t kTextWidths[] = {1500, 3000};  // beyond each, every step of width is a hint
constexpr int32_t kWidthStep = 500;
constexpr int32_t kHeightStep = 1000;
constexpr int32_t kRaggedOffsets[] = {300, 500, 1000, 2000};  // each that is exceeded is a hint
constexpr int32_t kLineNumberOverhang = 200;

constexpr int32_t kNeutralLineCount = 10;
constexpr int32_t kShortColumnPoints[] = {kVeryStrong, kStrong, kHint};  // for one, two and three lines
constexpr int32_t kTallFramePart = 3;                                    // of the page's height
constexpr int32_t kOutweighFactor = 3;
constexpr int32_t kNegligibleFactor = 11;

constexpr int32_t Points(bool holds, int32_t points) { return holds ? points : 0; }

bool HoldsPicture(const NupaLColumn& column) {
  const NodeList areas = CollectNodesOfType(column, NodeType::Area);
  return std::any_of(areas.begin(), areas.end(), IsPictureArea);
}

// Of the columns that have content.
struct ColumnSurvey {
  // They come by ascending width.
  void Add(const NupaLColumn& column, const tagRECT& band) {
    const int32_t width = Width(column.Box());
    // Compared with the column before, whose width is still in maxWidth. Only the first match is
    // kept: widths of 2000, 2050 and 2080 give 2000.
    if (!similarWidth && std::abs(width - maxWidth) < kSameSize) similarWidth = maxWidth;
    minWidth = std::min(minWidth, width);
    maxWidth = width;

    const NupaNodePtr& first = column.m_areas.front();
    const NupaNodePtr& last = column.m_areas.back();
    // A text area counts by its distance from the band's edge, any other object by its own height,
    // as if the text began only behind it: a picture 1200 high gives an offset of 1200.
    topOffset = std::max(topOffset, IsTextArea(first) ? column.Box().top - band.top : Height(first->Box()));
    bottomOffset = std::max(bottomOffset, IsTextArea(last) ? band.bottom - column.Box().bottom : Height(last->Box()));

    // Columns without lines are left out, so minLines is at least 1 once it is set, and
    // ScoreColumnsAsTable can use it as an index.
    if (const auto lines = static_cast<int32_t>(CollectNodesOfType(column, NodeType::TextLine).size()); lines > 0) {
      minLines = std::min(minLines, lines);
      maxLines = std::max(maxLines, lines);
    }
    if (HoldsPicture(column)) ++pictureColumns;
    if (column.m_areas.size() == 1 && first.Is(NodeType::Frame)) {
      ++framedColumns;
      hasVisibleFrame = hasVisibleFrame || StandsOut(*first);
    }
  }

  int32_t minWidth = kMaxCoordinate;
  int32_t maxWidth = 0;
  std::optional<int32_t> similarWidth;  // the narrowest that two columns about share
  // How far the text of a column keeps from the band's edge, at most.
  int32_t topOffset = 0;
  int32_t bottomOffset = 0;
  int32_t minLines = kMaxCoordinate;  // among those that have any
  int32_t maxLines = 0;
  int32_t pictureColumns = 0;
  int32_t framedColumns = 0;
  bool hasVisibleFrame = false;
};

bool Spans(const NupaNode& node, const NupaLMultiColumn& band) {
  return ContainsHorizontally(Inflated(node.Box(), kSameSize, 0), band.Box());
}

bool HasColumnSpanning(const Ref<NupaLMultiColumn>& neighbour, const NupaLMultiColumn& band) {
  return neighbour && std::any_of(neighbour->m_columns.begin(), neighbour->m_columns.end(),
                                  [&](const Ref<NupaLColumn>& column) { return Spans(*column, band); });
}

bool HasOneColumn(const Ref<NupaLMultiColumn>& band) { return band && band->m_columns.size() == 1; }

// A table is a small island in a frame that is otherwise laid out differently.
int32_t ScoreIsland(const NupaLFramed& frame, const NupaLMultiColumn& band) {
  int32_t total = 0;
  // The heights of the other bands that span this one, by their number of columns.
  int32_t oneColumn = 0;
  int32_t sameCount = 0;
  int32_t otherCount = 0;
  for (const Ref<NupaLMultiColumn>& other : frame.m_multiColumns) {
    const int32_t height = Height(other->Box());
    total += height;
    // A band that does not cover this one's width counts in the total only.
    if (other == &band || !Spans(*other, band)) continue;
    if (HasOneColumn(other)) oneColumn += height;
    (other->m_columns.size() == band.m_columns.size() ? sameCount : otherCount) += height;
  }

  const int32_t own = Height(band.Box());
  // Whole division decides: 12000 / 1000 is 12 and passes, 12000 / 1100 is 10 and does not. A rest
  // of zero cannot be a divisor; the equality tests beside the calls stand for that case.
  const auto isNegligible = [total](int32_t rest) { return rest != 0 && total / rest >= kNegligibleFactor; };
  return Points(otherCount > kOutweighFactor * (own + sameCount), kHint) +
         Points(total == own + otherCount || isNegligible(total - otherCount + sameCount - own), kHint) +
         Points(oneColumn > kOutweighFactor * own, kHint) +
         Points(total == own + oneColumn || isNegligible(total - oneColumn - own), kHint);
}

int32_t ScoreLineNumbers(const NupaLFramed& frame, const NupaLMultiColumn& band, const BandNeighbours& neighbours) {
  const NupaLFramed::LineNumberedParts parts = frame.CollectLineNumberedAreas();
  if (!parts || parts.body != &frame) return 0;
  const tagRECT& numbers = parts.numbers->Box();
  // Numbers that start well above the band show that it interrupts numbered text. With a longer
  // run below and a single column on both sides this comes to 30 + 10 + 10 + 10 = 60 points.
  return (numbers.top < band.Box().top - kLineNumberOverhang ? kStrong : kFair) +
         Points(numbers.bottom > band.Box().bottom + kLineNumberOverhang, kHint) +
         Points(HasOneColumn(neighbours.previous), kHint) + Points(HasOneColumn(neighbours.next), kHint);
}

int32_t ScoreColumnsAsTable(const ColumnSurvey& columns, int32_t widestGap) {
  int32_t score = Points(widestGap > columns.maxWidth, kStrong) + Points(widestGap > columns.minWidth, kFair) +
                  Points(widestGap < kMinGutter, kStrong);
  // One line gives 50 points, two give 30, three give 10. Without any line minLines keeps its huge
  // start value and the lookup is skipped.
  if (columns.minLines <= std::ssize(kShortColumnPoints)) score += kShortColumnPoints[columns.minLines - 1];
  // The steps add up: an offset of 1200 exceeds 300, 500 and 1000 and gives 30 points at that
  // edge.
  for (const int32_t offset : kRaggedOffsets) {
    score += Points(columns.topOffset > offset, kHint) + Points(columns.bottomOffset > offset, kHint);
  }
  return score;
}

int32_t ScoreColumnsAsText(const ColumnSurvey& columns, int32_t widestGap, const NupaLMultiColumn& band) {
  // Short columns lower the score: 4 lines in a height of 900 give 4 - 10 + 0 = -6, while 40 lines
  // in a height of 3500 give 30 + 30 = 60.
  int32_t score = columns.maxLines - kNeutralLineCount + kHint * (Height(band.Box()) / kHeightStep);
  if (widestGap > kMaxSeamGap) {
    score += Points(std::ssize(band.m_columns) - columns.framedColumns == 1, kHint);
    score += Points(columns.hasVisibleFrame, kHint);
  }
  if (columns.similarWidth) {
    score += kFair;
    // Both thresholds count, so wide columns gain faster: a shared width of 4000 has 5 steps
    // beyond 1500 and 2 beyond 3000, which makes 70 points.
    for (const int32_t width : kTextWidths) score += kHint * (std::max(*columns.similarWidth - width, 0) / kWidthStep);
  }
  return score + Points(std::abs(columns.maxWidth - columns.minWidth) < kSameSize, kStrong) +
         Points(columns.topOffset + columns.bottomOffset < kSameSize, kStrong);
}

// It holds a plain stack of content, which starts no higher than `top`.
bool FitsInCell(const NupaLFramed& frame, int32_t top) {
  // In order of their tops, each child must start at or below the bottom of the one before, so two
  // objects side by side fail, as does a nested frame. An empty frame fits.
  for (const NupaNodePtr& child : SortedByKey(frame.m_list, NodeKey::Top)) {
    if (child.Is(NodeType::Frame) || child->Box().top < top) return false;
    top = child->Box().bottom;
  }
  return true;
}

}  // namespace

// Text at 100 or more fails whatever the table has. Below that the lead decides: 70 against 50
// passes, 69 against 50 does not.
bool TableEvidence::SpeaksForTable() const { return text < kDecisive && table - text >= kRequiredLead; }

TableEvidence WeighTableEvidence(const CROD& rod, const NupaLFramed& frame, const NupaLMultiColumn& multiColumn) {
  TableEvidence evidence;
  evidence.content = multiColumn.m_frames;
  ColumnSurvey columns;
  for (const Ref<NupaLColumn>& column : SortedByKey(multiColumn.m_columns, NodeKey::Width)) {
    // ColumnSurvey::Add reads the first and the last area, which such a column does not have.
    if (column->m_areas.empty()) continue;
    evidence.content.insert(evidence.content.end(), column->m_list.begin(), column->m_list.end());
    columns.Add(*column, multiColumn.Box());
  }
  // A negative gap counts as 0, which still earns the points for a narrow gutter.
  const int32_t widestGap = std::max(multiColumn.GetColumnGapRange().largest, 0);
  const BandNeighbours neighbours = NeighboursOfBand(frame, multiColumn);

  const bool isSpanned =
      HasColumnSpanning(neighbours.previous, multiColumn) || HasColumnSpanning(neighbours.next, multiColumn);
  evidence.table = ScoreColumnsAsTable(columns, widestGap) + ScoreIsland(frame, multiColumn) +
                   ScoreLineNumbers(frame, multiColumn, neighbours) + Points(!neighbours.previous, kHint) +
                   Points(isSpanned, kFair);

  const bool fillsTallFrame =
      !neighbours.previous && !neighbours.next && Height(frame.Box()) > Height(rod.m_logPage->Box()) / kTallFramePart;
  evidence.text = ScoreColumnsAsText(columns, widestGap, multiColumn) + Points(fillsTallFrame, kVeryStrong) +
                  Points(!rod.m_setting->m_rod.graphicsInTable, kDecisive * columns.pictureColumns);
  // The frames may come from the multi-column itself or from its columns, since the content holds
  // both.
  for (const Ref<NupaLFramed>& nested : NodesOf<NupaLFramed>(evidence.content)) {
    evidence.text += Points(!FitsInCell(*nested, frame.Box().top), kDecisive);
  }
  return evidence;
}
