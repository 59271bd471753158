// What `NupaNode::CalcStatistics` measures of a subtree. Unless a comment says otherwise, a parent holds the sum of its
// children's values. Surfaces are in square twips; the arithmetic wraps.
#pragma once

#include <cstdint>
#include <limits>

struct StatisticsParams {
  int32_t fewLetters = 0;          // a line of at most this many letters is short
  int32_t manyLetters = 0;         // a line of at least this many is long
  int32_t alignmentTolerance = 0;  // twips between a line and the area edge that it is aligned with
  int32_t smallFontSize = 0;
  int32_t largeFontSize = 0;
  int32_t alignedPercent = 0;  // more than this share of the lines decides an alignment
  bool force = false;          // recompute also what is marked valid
};

// What layout detection always asks for.
inline constexpr StatisticsParams kLayoutStatistics{10, 60, 30, 9, 17, 70, true};

struct NodeStatistics {
  // A minimum over nothing.
  static constexpr int32_t kNoMinimum = std::numeric_limits<int32_t>::max();

  bool valid = false;

  int32_t lineCount = 0;
  int32_t letterCount = 0;
  int32_t verticalLetterCount = 0;  // in areas whose text is turned counter-clockwise

  int32_t meanFontSize = 0;  // weighted by letters
  int32_t minFontSize = 0;
  int32_t maxFontSize = 0;

  int32_t fewLetterLines = 0;
  int32_t manyLetterLines = 0;
  int32_t smallFontLines = 0;
  int32_t largeFontLines = 0;

  int32_t leftAlignedLines = 0;
  int32_t rightAlignedLines = 0;
  int32_t centredLines = 0;
  int32_t fullWidthLines = 0;

  // Per line. The minima leave out zeros, the means are weighted by lines.
  int32_t meanLineLetters = 0;
  int32_t minLineLetters = 0;
  int32_t maxLineLetters = 0;
  int32_t minLineHeight = 0;
  int32_t maxLineHeight = 0;
  int32_t meanLineHeight = 0;
  int32_t minLineWidth = 0;
  int32_t maxLineWidth = 0;
  int32_t minLineDistance = 0;
  int32_t maxLineDistance = 0;
  int32_t meanLineDistance = 0;

  int32_t horizontalRuleLines = 0;
  int32_t verticalRuleLines = 0;

  // The narrowest and the widest column, each with its line count.
  int32_t minColumnWidth = 0;
  int32_t maxColumnWidth = 0;
  int32_t narrowestColumnLines = 0;
  int32_t widestColumnLines = 0;

  // The first group of columns of about the same width.
  int32_t widthGroupCount = 0;
  int32_t widthGroupWidth = 0;
  int32_t widthGroupValue = 0;

  // Multi-columns whose lines mostly have one alignment, and the lines in them.
  int32_t leftAlignedMultiColumns = 0;
  int32_t rightAlignedMultiColumns = 0;
  int32_t fullWidthMultiColumns = 0;
  int32_t leftAlignedMultiColumnLines = 0;
  int32_t rightAlignedMultiColumnLines = 0;
  int32_t fullWidthMultiColumnLines = 0;

  int32_t textAreas = 0;
  int32_t pictureAreas = 0;
  int32_t tableAreas = 0;
  int32_t irregularTextAreas = 0;
  int32_t irregularPictureAreas = 0;

  int32_t surface = 0;  // of all areas
  int32_t textSurface = 0;
  int32_t pictureSurface = 0;
  int32_t tableSurface = 0;
  int32_t irregularTextSurface = 0;
  int32_t irregularPictureSurface = 0;
  int32_t markedTableSurface = 0;
  int32_t decoratedSurface = 0;
  int32_t leftAlignedSurface = 0;
  int32_t rightAlignedSurface = 0;
  int32_t fullWidthSurface = 0;

  // What stands directly in columns. The first four leave frames out.
  int32_t columnSurface = 0;
  int32_t columnTextSurface = 0;
  int32_t columnPictureSurface = 0;
  int32_t columnTableSurface = 0;
  int32_t columnFrameSurface = 0;
  int32_t columnDecoratedSurface = 0;
};

// Combines the blocks of a node's children into the node's own.
class StatisticsSum {
 public:
  StatisticsSum();
  void Add(const NodeStatistics& child);
  NodeStatistics Result() const;

 private:
  void AddLines(const NodeStatistics& child);
  void AddColumns(const NodeStatistics& child);

  NodeStatistics m_total;  // its means hold weighted sums
};
