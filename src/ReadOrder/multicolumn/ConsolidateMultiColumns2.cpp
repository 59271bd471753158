/*
 * Removes columns that do not belong beside the main text. The columns are weighed once, before
 * any removal, and the dominant width class picks the test. With several main columns, the others
 * are judged by height alone; otherwise the amount of text, the width and the height all count.
 */
#include "ReadOrder/multicolumn/ConsolidateMultiColumns2.h"

#include "Nupa/layout/NupaLMultiColumn.h"
#include "ReadOrder/shared/WidthClasses.h"

namespace {

constexpr int32_t kWidthClassSpread = 350;  // twips
constexpr int32_t kBandSlack = 100;         // twips
constexpr int32_t kMinColumnWidth = 500;    // twips
// In square twips of text lines.
constexpr double kMinText = 100000.0;
constexpr double kTextMargin = 1000000.0;

bool HasNoText(const NupaLColumn& column) { return column.HasOnlyPictureAreas() || column.HasOnlyFrames(); }

// A column of pictures or frames alone does not count here, so one such column is enough for the
// multi-column to be examined.
bool IsAtMostOneLine(const Ref<NupaLColumn>& column) {
  return !HasNoText(*column) && CollectNodesOfType(*column, NodeType::TextLine).size() < 2;
}

// Only top and bottom matter. For a band from 1400 to 5000, a column must start at 1500 or above
// and end at 4900 or below.
bool SpansHeightOf(const NupaNode& column, const tagRECT& band) {
  return column.Box().top <= band.top + kBandSlack && column.Box().bottom >= band.bottom - kBandSlack;
}

// The others must run beside the height that the main columns share.
void KeepBesideMainColumns(NupaLMultiColumn& multiColumn, const DominantWidthClass& widths) {
  tagRECT band{0, 0, kMaxCoordinate, kMaxCoordinate};
  for (const ColumnWidthSet::Entry& entry : widths.members) band = Intersection(band, entry.node->Box());
  for (const ColumnWidthSet::Entry& entry : widths.others) {
    const Ref<NupaLColumn> column = entry.node.As<NupaLColumn>();
    // Columns marked as paragraph zones stay, whatever their height.
    if (!column->HasMark(LCT_ParagraphZones) && !SpansHeightOf(*column, band)) multiColumn.RemoveColumn(column);
  }
}

// Without a pair of main columns, each is judged on its own against the one with the most text.
void KeepTextColumns(NupaLMultiColumn& multiColumn, const WidthEntries& entries, double mainWeight) {
  // The entries come heaviest first, so this is the column with the most text.
  const tagRECT band = entries.front().node->Box();
  for (const ColumnWidthSet::Entry& entry : entries) {
    const Ref<NupaLColumn> column = entry.node.As<NupaLColumn>();
    if (column->HasMark(LCT_ParagraphZones)) continue;
    const bool isSmall = entry.weight < kMinText || entry.width < kMinColumnWidth;
    // At a main weight of 3000000, a column that falls short in height goes if it weighs 2000000
    // or less. Below a main weight of 1000000 the limit is negative and this test removes nothing.
    const bool isSideText = !SpansHeightOf(*column, band) && entry.weight <= mainWeight - kTextMargin;
    // Columns without text are not weighed; they go as long as another column remains.
    if (HasNoText(*column) ? multiColumn.m_columns.size() > 1 : isSmall || isSideText) multiColumn.RemoveColumn(column);
  }
}

}  // namespace

void ConsolidateMultiColumns2(NupaLMultiColumn& multiColumn) {
  const ColumnList& columns = multiColumn.m_columns;
  if (columns.size() < 2 || std::all_of(columns.begin(), columns.end(), IsAtMostOneLine)) return;

  const ColumnWidthSet widths = WeighColumns(columns);
  const DominantWidthClass mainClass = FindDominantWidthClass(widths, kWidthClassSpread);
  if (mainClass.members.size() > 1) {
    KeepBesideMainColumns(multiColumn, mainClass);
  } else {
    KeepTextColumns(multiColumn, HeaviestFirst(WidthEntries(widths.begin(), widths.end())), mainClass.weight);
  }
}
