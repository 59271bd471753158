// What the layout containers add to the statistics of their subtrees.
#include "Nupa/base/NodeSort.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/NupaLRuleLine.h"

namespace {

// Fills m_statistics of each layout node with surfaces, line alignments and column widths. Every
// CalcStatistics returns early when the values are still valid. The containers and areas first run
// NupaNode::CalcStatistics and then set or replace what is particular to their kind. Figures rise
// through the tree: an area measures itself, a column adds up its children, a band its columns and
// a frame its bands. A container reads the finished m_statistics of the level below, so those must
// be up to date before its own part starts.
constexpr int32_t kSameWidthDistance = 100;  // twips, exclusive

// Force makes even valid values be worked out again.
bool IsUpToDate(const NupaNode& node, const StatisticsParams& params) {
  return !params.force && node.m_statistics.valid;
}

int32_t OwnSurface(const NupaNode& node) {
  // Cut to the limit while still a double, because converting one that doesn't fit into 32 bits is
  // undefined. The template argument is needed since the two values differ in type.
  return static_cast<int32_t>(std::min<double>(ShapeSurface(node.m_shape), kMaxCoordinate));
}

bool Prevails(int32_t lines, const NodeStatistics& of, const StatisticsParams& params) {
  // The share is a whole percentage and must exceed the limit: with a limit of 70, 7 of 10 lines
  // fail and 8 of 10 pass, while 2 of 3 count as 66. Without lines the answer is false, which also
  // prevents a division by zero.
  return of.lineCount != 0 && lines * 100 / of.lineCount > params.alignedPercent;
}

double LineAreaSizeOutsideFrames(const NupaNode& container) {
  double size = 0;
  for (const NupaNodePtr& child : container.m_list) {
    // Leaves out frames that are direct children; whatever lies deeper is decided by the child's
    // own method.
    if (!child.Is<NupaLFramed>()) size += child->CalcTextLineAreaSize();
  }
  return size;
}

// Needs statistics.surface to be set already, since that value is copied into the fields of the
// matching type. An irregular picture or text is counted twice, once in its type and once among
// the irregular ones.
void CountAreaByType(const NupaLArea& area, NodeStatistics& statistics) {
  const bool irregular = !area.m_shape.IsRegular();
  const auto count = [&statistics](int32_t& areas, int32_t& surface) {
    // Set and not added: an area counts as one, whatever was gathered from its children before.
    areas = 1;
    surface = statistics.surface;
  };
  if (area.IsTable()) {
    count(statistics.tableAreas, statistics.tableSurface);
    if (area.HasMark(LAT_Synthetic)) statistics.markedTableSurface = statistics.surface;
  } else if (area.IsPicture()) {
    count(statistics.pictureAreas, statistics.pictureSurface);
    if (irregular) count(statistics.irregularPictureAreas, statistics.irregularPictureSurface);
  } else if (area.IsText()) {
    count(statistics.textAreas, statistics.textSurface);
    if (irregular) count(statistics.irregularTextAreas, statistics.irregularTextSurface);
  }
}

// Distances are only measured between the lines that have no alignment.
void CountLineAlignments(const NupaLArea& area, int32_t tolerance, NodeStatistics& statistics) {
  std::optional<int32_t> previousBottom;
  int32_t distanceSum = 0;
  for (const NupaNodePtr& line : area.m_list) {
    if (!line.Is(NodeType::TextLine)) continue;
    // With a tolerance of 50 and an area from 1000 to 5000, a line from 1040 to 4700 has gaps of
    // 40 and 300 and is left-aligned. One from 1300 to 4690 has gaps of 300 and 310 and is
    // centred.
    const int32_t leftGap = line->Box().left - area.Box().left;
    const int32_t rightGap = area.Box().right - line->Box().right;
    if (leftGap <= tolerance) {
      ++(rightGap <= tolerance ? statistics.fullWidthLines : statistics.leftAlignedLines);
    } else if (rightGap <= tolerance) {
      ++statistics.rightAlignedLines;
    } else if (std::abs(leftGap - rightGap) < tolerance) {
      ++statistics.centredLines;
    } else if (const std::optional<int32_t> above = std::exchange(previousBottom, line->Box().bottom)) {
      // The first line without alignment only leaves its bottom for the next one and gives no
      // distance. Aligned lines don't touch that value, so a distance reaches across any that lie
      // between.
      const int32_t distance = line->Box().bottom - *above;
      statistics.minLineDistance = std::min(statistics.minLineDistance, distance);
      statistics.maxLineDistance = std::max(statistics.maxLineDistance, distance);
      distanceSum += distance;
    }
  }
  if (statistics.lineCount != 0) statistics.meanLineDistance = distanceSum / statistics.lineCount;
}

void ResetWidthGroup(NodeStatistics& statistics) {
  // A width of zero is what tells AddToWidthGroup that no group has started.
  statistics.widthGroupCount = statistics.widthGroupWidth = statistics.widthGroupValue = 0;
}

void ResetColumnSurfaces(NodeStatistics& statistics) {
  statistics.columnSurface = statistics.columnTextSurface = statistics.columnPictureSurface = 0;
  statistics.columnTableSurface = statistics.columnFrameSurface = statistics.columnDecoratedSurface = 0;
}

// What a container takes from its listed columns alone, not from all its children.
void ResetColumnMeasures(NodeStatistics& statistics) {
  // Every real width must be below this start value, or NoteNarrowColumn would ignore the column.
  statistics.minColumnWidth = NodeStatistics::kNoMinimum;
  statistics.maxColumnWidth = statistics.narrowestColumnLines = statistics.widestColumnLines = 0;
  statistics.leftAlignedMultiColumns = statistics.leftAlignedMultiColumnLines = 0;
  statistics.rightAlignedMultiColumns = statistics.rightAlignedMultiColumnLines = 0;
  statistics.fullWidthMultiColumns = statistics.fullWidthMultiColumnLines = 0;
  ResetWidthGroup(statistics);
  ResetColumnSurfaces(statistics);
}

// The decorated surface isn't added here, because bands and frames take it from different fields
// of the part.
void AddColumnSurfaces(NodeStatistics& total, const NodeStatistics& part) {
  total.columnSurface += part.columnSurface;
  total.columnTextSurface += part.columnTextSurface;
  total.columnPictureSurface += part.columnPictureSurface;
  total.columnTableSurface += part.columnTableSurface;
  total.columnFrameSurface += part.columnFrameSurface;
}

void AddAlignedMultiColumns(NodeStatistics& total, const NodeStatistics& part) {
  total.leftAlignedMultiColumns += part.leftAlignedMultiColumns;
  total.rightAlignedMultiColumns += part.rightAlignedMultiColumns;
  total.fullWidthMultiColumns += part.fullWidthMultiColumns;
  total.leftAlignedMultiColumnLines += part.leftAlignedMultiColumnLines;
  total.rightAlignedMultiColumnLines += part.rightAlignedMultiColumnLines;
  total.fullWidthMultiColumnLines += part.fullWidthMultiColumnLines;
}

void NoteNarrowColumn(NodeStatistics& statistics, int32_t width, int32_t lines) {
  // Of columns equally narrow the first one stays, and its line count with it.
  if (width >= statistics.minColumnWidth) return;
  statistics.minColumnWidth = width;
  statistics.narrowestColumnLines = lines;
}

void NoteWideColumn(NodeStatistics& statistics, int32_t width, int32_t lines) {
  if (width <= statistics.maxColumnWidth) return;
  statistics.maxColumnWidth = width;
  statistics.widestColumnLines = lines;
}

// The columns come by rising width; the first two of about the same width start the group.
void AddToWidthGroup(NodeStatistics& statistics, int32_t width, int32_t previousWidth, int32_t value) {
  int32_t& count = statistics.widthGroupCount;
  int32_t& mean = statistics.widthGroupWidth;
  if (mean != 0) {
    // Once a group exists, a column that doesn't fit is ignored and can't start another.
    if (std::abs(width - mean) >= kSameWidthDistance) return;
    // Widths of 2000, 2050, 2090 and 3000 run like this: the first two give a mean of 2025, the
    // third is 65 away and makes it (2025 * 2 + 2090) / 3 = 2046 with a count of 3, and 3000 stays
    // outside.
    mean = (mean * count + width) / (count + 1);
    ++count;
    statistics.widthGroupValue += value;
  } else if (std::abs(width - previousWidth) < kSameWidthDistance) {
    mean = (previousWidth + width) / 2;
    // The column before belongs to the group as well; its value is already in widthGroupValue from
    // the last branch.
    count = 2;
    statistics.widthGroupValue += value;
  } else {
    // Replaces the value of the column before, which found no partner, and keeps this one in case
    // the next column matches.
    statistics.widthGroupValue = value;
  }
}

// The three alignments are tested separately. If one prevails, all lines of the band are added and
// not just the aligned ones: 18 of 20 left-aligned lines with a limit of 80 add one band and 20
// lines.
void CountAlignedMultiColumn(NodeStatistics& total, const NodeStatistics& band, const StatisticsParams& params) {
  const auto count = [&](int32_t alignedLines, int32_t& multiColumns, int32_t& lines) {
    if (!Prevails(alignedLines, band, params)) return;
    ++multiColumns;
    lines += band.lineCount;
  };
  count(band.leftAlignedLines, total.leftAlignedMultiColumns, total.leftAlignedMultiColumnLines);
  count(band.rightAlignedLines, total.rightAlignedMultiColumns, total.rightAlignedMultiColumnLines);
  count(band.fullWidthLines, total.fullWidthMultiColumns, total.fullWidthMultiColumnLines);
}

}  // namespace

double NupaLColumn::CalcTextLineAreaSize() const { return LineAreaSizeOutsideFrames(*this); }

double NupaLMultiColumn::CalcTextLineAreaSize() const { return LineAreaSizeOutsideFrames(*this); }

void NupaLArea::CalcStatistics(const StatisticsParams& params) {
  if (IsUpToDate(*this, params)) return;
  NupaNode::CalcStatistics(params);

  NodeStatistics& own = m_statistics;
  // Must come first, since the type counts and the aligned surfaces below copy this value.
  own.surface = OwnSurface(*this);
  if (StandsOut(*this)) own.decoratedSurface = own.surface;
  if (m_txtDirection == L_TD_VERTICAL) own.verticalLetterCount = own.letterCount;
  CountAreaByType(*this, own);
  CountLineAlignments(*this, params.alignmentTolerance, own);
  // When an alignment prevails, the whole surface of the area is credited to it, not the share of
  // its lines.
  if (Prevails(own.leftAlignedLines, own, params)) own.leftAlignedSurface = own.surface;
  if (Prevails(own.rightAlignedLines, own, params)) own.rightAlignedSurface = own.surface;
  if (Prevails(own.fullWidthLines, own, params)) own.fullWidthSurface = own.surface;
}

void NupaLColumn::CalcStatistics(const StatisticsParams& params) {
  if (IsUpToDate(*this, params)) return;
  NupaNode::CalcStatistics(params);

  NodeStatistics& own = m_statistics;
  // A single column is both the narrowest and the widest; bands and frames compare these values
  // later.
  own.minColumnWidth = own.maxColumnWidth = Width(Box());
  own.narrowestColumnLines = own.widestColumnLines = own.lineCount;
  // Clears what the base class may have gathered from frames inside the column, so that their
  // inner columns don't mix with this one.
  ResetWidthGroup(own);
  ResetColumnSurfaces(own);
  for (const NupaNodePtr& child : m_list) {
    const NodeStatistics& part = child->m_statistics;
    own.columnDecoratedSurface += part.decoratedSurface;
    if (child.Is<NupaLFramed>()) {
      // Measured from the frame's shape, because NupaLFramed::CalcStatistics doesn't put its own
      // surface into the statistics.
      own.columnFrameSurface += OwnSurface(*child);
    } else {
      own.columnSurface += part.surface;
      own.columnTextSurface += part.textSurface;
      own.columnPictureSurface += part.pictureSurface;
      own.columnTableSurface += part.tableSurface;
    }
  }
}

void NupaLMultiColumn::CalcStatistics(const StatisticsParams& params) {
  if (IsUpToDate(*this, params)) return;
  NupaNode::CalcStatistics(params);

  NodeStatistics& own = m_statistics;
  ResetColumnMeasures(own);
  int32_t previousWidth = 0;
  // AddToWidthGroup depends on rising widths, so that columns of similar width come one after
  // another. The order of reading in m_columns wouldn't ensure that.
  for (const Ref<NupaLColumn>& column : SortedByKey(m_columns, NodeKey::Width)) {
    const NodeStatistics& part = column->m_statistics;
    const int32_t width = Width(column->Box());
    NoteNarrowColumn(own, width, part.lineCount);
    NoteWideColumn(own, width, part.lineCount);
    // The exchange passes the width of the column before and stores this one for the next round.
    AddToWidthGroup(own, width, std::exchange(previousWidth, width), part.widthGroupValue);
    AddAlignedMultiColumns(own, part);
    AddColumnSurfaces(own, part);
    own.columnDecoratedSurface += part.columnDecoratedSurface;
  }
  // Without a group the value still holds that of the last single column and has to be cleared.
  if (own.widthGroupWidth == 0) own.widthGroupValue = 0;
}

void NupaLFramed::CalcStatistics(const StatisticsParams& params) {
  if (IsUpToDate(*this, params)) return;
  NupaNode::CalcStatistics(params);

  NodeStatistics& own = m_statistics;
  if (StandsOut(*this)) own.decoratedSurface = OwnSurface(*this);
  // Needed because the base class has run already; the loop below then builds the column figures
  // from the listed bands alone.
  ResetColumnMeasures(own);
  for (const Ref<NupaLMultiColumn>& multiColumn : m_multiColumns) {
    const NodeStatistics& band = multiColumn->m_statistics;
    AddColumnSurfaces(own, band);
    own.columnDecoratedSurface += band.decoratedSurface;
    // A band without columns still has the start values from ResetColumnMeasures, which change
    // neither the minimum nor the maximum here.
    NoteNarrowColumn(own, band.minColumnWidth, band.narrowestColumnLines);
    NoteWideColumn(own, band.maxColumnWidth, band.widestColumnLines);
    // The first band that has a group decides; groups of later bands are neither merged nor
    // compared.
    if (own.widthGroupCount == 0 && band.widthGroupCount > 0) {
      own.widthGroupCount = band.widthGroupCount;
      own.widthGroupWidth = band.widthGroupWidth;
      own.widthGroupValue = band.widthGroupValue;
    }
    CountAlignedMultiColumn(own, band, params);
  }
}

// The line counts as horizontal as soon as its ends differ in x, so a slanted one does too; it is
// vertical only when both have the same x.
void NupaLRuleLine::CalcStatistics(const StatisticsParams& params) {
  if (IsUpToDate(*this, params)) return;
  (m_startPosition.x != m_endPosition.x ? m_statistics.horizontalRuleLines : m_statistics.verticalRuleLines) = 1;
}
