#include "Nupa/base/NodeStatistics.h"

#include <algorithm>

namespace {

using S = NodeStatistics;
using Field = int32_t NodeStatistics::*;

// clang-format off
constexpr Field kSums[] = {
    &S::lineCount, &S::letterCount, &S::verticalLetterCount,
    &S::fewLetterLines, &S::manyLetterLines, &S::smallFontLines, &S::largeFontLines,
    &S::leftAlignedLines, &S::rightAlignedLines, &S::centredLines, &S::fullWidthLines,
    &S::horizontalRuleLines, &S::verticalRuleLines,
    &S::leftAlignedMultiColumns, &S::rightAlignedMultiColumns, &S::fullWidthMultiColumns,
    &S::leftAlignedMultiColumnLines, &S::rightAlignedMultiColumnLines, &S::fullWidthMultiColumnLines,
    &S::textAreas, &S::pictureAreas, &S::tableAreas, &S::irregularTextAreas, &S::irregularPictureAreas,
    &S::surface, &S::textSurface, &S::pictureSurface, &S::tableSurface,
    &S::irregularTextSurface, &S::irregularPictureSurface, &S::markedTableSurface, &S::decoratedSurface,
    &S::leftAlignedSurface, &S::rightAlignedSurface, &S::fullWidthSurface,
    &S::columnSurface, &S::columnTextSurface, &S::columnPictureSurface, &S::columnTableSurface,
    &S::columnFrameSurface, &S::columnDecoratedSurface};
// clang-format on
constexpr Field kMaxima[] = {&S::maxFontSize, &S::maxLineLetters, &S::maxLineHeight, &S::maxLineWidth,
                             &S::maxLineDistance};
constexpr Field kPositiveMinima[] = {&S::minLineLetters, &S::minLineHeight, &S::minLineWidth};

// Unsigned, which doubles the room of the weighted sums.
int32_t Mean(int32_t weightedSum, int32_t weight) {
  return weight == 0 ? 0 : static_cast<int32_t>(static_cast<uint32_t>(weightedSum) / static_cast<uint32_t>(weight));
}

}  // namespace

StatisticsSum::StatisticsSum() {
  for (Field field : kPositiveMinima) m_total.*field = S::kNoMinimum;
  m_total.minFontSize = m_total.minLineDistance = m_total.minColumnWidth = S::kNoMinimum;
}

void StatisticsSum::Add(const NodeStatistics& child) {
  for (Field field : kSums) m_total.*field += child.*field;
  AddLines(child);
  AddColumns(child);
}

void StatisticsSum::AddLines(const NodeStatistics& child) {
  for (Field field : kMaxima) m_total.*field = std::max(m_total.*field, child.*field);
  for (Field field : kPositiveMinima) {
    if (child.*field > 0) m_total.*field = std::min(m_total.*field, child.*field);
  }
  m_total.minFontSize = std::min(m_total.minFontSize, child.minFontSize);
  if (child.minLineDistance != 0) m_total.minLineDistance = std::min(m_total.minLineDistance, child.minLineDistance);

  m_total.meanFontSize += child.letterCount * child.meanFontSize;
  m_total.meanLineHeight += child.lineCount * child.meanLineHeight;
  m_total.meanLineDistance += child.lineCount * child.meanLineDistance;
}

void StatisticsSum::AddColumns(const NodeStatistics& child) {
  if (child.minColumnWidth < m_total.minColumnWidth) {
    m_total.minColumnWidth = child.minColumnWidth;
    m_total.narrowestColumnLines = child.narrowestColumnLines;
  }
  if (child.maxColumnWidth > m_total.maxColumnWidth) {
    m_total.maxColumnWidth = child.maxColumnWidth;
    m_total.widestColumnLines = child.widestColumnLines;
  }
  if (m_total.widthGroupCount == 0 && child.widthGroupCount > 0) {
    // The width takes the count too: multi-columns and frames, which use it, work it out again.
    m_total.widthGroupCount = m_total.widthGroupWidth = child.widthGroupCount;
    m_total.widthGroupValue = child.widthGroupValue;
  }
}

NodeStatistics StatisticsSum::Result() const {
  NodeStatistics result = m_total;
  result.meanFontSize = Mean(m_total.meanFontSize, m_total.letterCount);
  result.meanLineHeight = Mean(m_total.meanLineHeight, m_total.lineCount);
  result.meanLineDistance = Mean(m_total.meanLineDistance, m_total.lineCount);
  if (m_total.lineCount != 0) result.meanLineLetters = m_total.letterCount / m_total.lineCount;
  return result;
}
