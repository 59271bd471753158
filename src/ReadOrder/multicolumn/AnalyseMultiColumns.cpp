#include "ReadOrder/multicolumn/AnalyseMultiColumns.h"

#include <cstdlib>

#include "Nupa/base/NodeSort.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLMultiColumn.h"

namespace {

// The points of one piece of evidence.
constexpr int32_t kSlight = 5;
constexpr int32_t kHint = 10;
constexpr int32_t kFair = 20;
// A block has at most the one and at least the other.
constexpr int32_t kMaxTextPoints = 39;
constexpr int32_t kMinBlockPoints = 81;

// In twips.
constexpr int32_t kSameWidth = 100;
constexpr int32_t kNarrowWidth = 2000;
constexpr int32_t kTextWidth = 3000;
constexpr int32_t kGapStep = 1000;
constexpr int32_t kHugeGap = 3000;

// Each that is passed is slight evidence.
constexpr size_t kFewLines[] = {2, 4};
constexpr size_t kManyLines[] = {10, 20};
constexpr int32_t kShortColumnPart = 3;  // of the multi-column's height
constexpr int32_t kSparePart = 10;       // of the content's height

struct Evidence {
  int32_t text = 0;
  int32_t block = 0;
};

bool IsSameWidth(int32_t a, int32_t b) { return std::abs(a - b) < kSameWidth; }

struct WidthSurvey {
  // The columns come by ascending width.
  explicit WidthSurvey(const ColumnList& columns)
      : smallest(Width(columns.front()->Box())), widest(Width(columns.back()->Box())) {
    int64_t runSum = 0;
    for (const Ref<NupaLColumn>& column : columns) {
      const int32_t width = Width(column->Box());
      if (!IsSameWidth(width, typical)) runSum = typicalCount = 0;
      runSum += width;
      typical = static_cast<int32_t>(runSum / ++typicalCount);
    }
  }

  int32_t smallest;
  int32_t widest;
  // The mean and the length of the widest run of like widths.
  int32_t typical = 0;
  int32_t typicalCount = 0;
};

Evidence WeighWidth(int32_t width, const WidthSurvey& widths) {
  Evidence evidence;
  if (widths.typicalCount == 1) evidence.text += kHint;
  if (widths.smallest > kTextWidth) evidence.text += kHint;
  if (widths.smallest < kNarrowWidth) evidence.block += kHint;
  if (widths.widest < kNarrowWidth) evidence.block += kHint;
  evidence.block += kHint * (widths.typical / width);

  if (IsSameWidth(width, widths.typical)) {
    evidence.text += kFair;
  } else if (widths.typicalCount == 1) {
    evidence.block += kHint;
  } else {
    evidence.block += kFair;
    if (IsSameWidth(width, widths.smallest)) evidence.block += kHint;
    if (IsSameWidth(width, widths.widest)) evidence.block += kHint;
  }
  return evidence;
}

// Every text area is judged by the lines of the column up to its end.
void WeighContent(const NupaLColumn& column, Evidence& evidence) {
  NodeList lines;
  for (const NupaNodePtr& node : column.m_areas) {
    if (node.Is(NodeType::Frame)) evidence.block += kHint;
    if (HasOwnBackground(*node)) evidence.block += kHint;
    if (IsPictureArea(node)) evidence.block += kSlight;
    if (!IsTextArea(node)) continue;
    CollectNodesOfType(*node, NodeType::TextLine, lines);
    for (const size_t few : kFewLines) evidence.block += lines.size() < few ? kSlight : 0;
    for (const size_t many : kManyLines) evidence.text += lines.size() > many ? kSlight : 0;
  }
}

// Gaps, and pictures or tables that fill nearly all the rest.
void WeighHeights(const NupaLColumn& column, Evidence& evidence) {
  int32_t smallestGap = kMaxCoordinate;
  int32_t largestGap = 0;
  int32_t gapSum = 0;
  int32_t pictureHeight = 0;
  int32_t tableHeight = 0;
  int32_t bottom = column.Box().top;
  for (const NupaNodePtr& node : column.m_areas) {
    const int32_t gap = node->Box().top - std::exchange(bottom, node->Box().bottom);
    smallestGap = std::min(smallestGap, gap);
    largestGap = std::max(largestGap, gap);
    gapSum += gap;
    if (IsPictureArea(node)) pictureHeight += Height(node->Box());
    if (IsTableArea(node)) tableHeight += Height(node->Box());
  }

  const int32_t contentHeight = Height(column.Box()) - gapSum;
  const int32_t nearlyAll = contentHeight - contentHeight / kSparePart;
  if (pictureHeight > nearlyAll) evidence.block += kSlight;
  if (tableHeight > nearlyAll) evidence.block += kSlight;
  evidence.block += kSlight * (gapSum / kGapStep + smallestGap / kGapStep);
  if (largestGap > kHugeGap) evidence.block += kFair;
}

bool IsBlock(const NupaLColumn& column, const WidthSurvey& widths, int32_t bandHeight) {
  // A column without width or height cannot be weighed: the measures below divide by both.
  if (column.m_areas.empty() || !HasSurface(column.Box())) return false;
  Evidence evidence = WeighWidth(Width(column.Box()), widths);
  evidence.block += kHint * (bandHeight / kShortColumnPart / Height(column.Box()));
  WeighContent(column, evidence);
  WeighHeights(column, evidence);
  return evidence.text <= kMaxTextPoints && evidence.block >= kMinBlockPoints;
}

}  // namespace

void AnalyseMultiColumns(NupaLMultiColumn& multiColumn) {
  if (multiColumn.m_columns.size() < 2) return;
  const ColumnList columns = SortedByKey(multiColumn.m_columns, NodeKey::Width);
  const WidthSurvey widths(columns);
  // Columns of one width are text whatever they hold.
  if (widths.typicalCount == std::ssize(columns)) return;

  for (const Ref<NupaLColumn>& column : columns) {
    if (IsBlock(*column, widths, Height(multiColumn.Box()))) multiColumn.AddFrame(column);
  }
}
