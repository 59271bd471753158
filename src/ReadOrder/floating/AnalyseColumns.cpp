/*
 * Three separate steps judge the columns of a multi-column by their position. One removes columns
 * that stand too oddly to belong to the text flow, one marks columns that end early with nothing
 * below them, and one drops a side column cut off by a tall line along with separators that belong
 * elsewhere. The removal needs the columns sorted from left to right, because it compares
 * neighbours.
 */
#include "ReadOrder/floating/AnalyseColumns.h"

#include "Nupa/base/NodeSort.h"
#include "Nupa/geometry/NupaNodeShapeObject.h"
#include "Nupa/layout/NupaLMultiColumn.h"
#include "Nupa/layout/NupaLRuleLine.h"
#include "Nupa/layout/SideLists.h"
#include "ReadOrder/detector/CROD.h"

namespace {

constexpr int32_t kMinEarlyEnd = 200;  // twips
constexpr size_t kMinColumnsForSideColumn = 3;
constexpr double kTallSeparatorShare = 0.9;  // of the multi-column's height

// Short columns that keep well away from both the top and the bottom.
void RemoveFloatingColumns(NupaLMultiColumn& multiColumn) {
  tagRECT all = kEmptyUnion;
  for (const Ref<NupaLColumn>& column : multiColumn.m_columns) all = Union(all, column->Box());
  // Measured once, before anything is removed. At a total height of 8000 the quarter is 2000: a
  // column from 2500 to 5500 goes, while one that starts at exactly 2000 stays.
  const int32_t quarter = Height(all) / 4;
  for (const NupaNodePtr& column : NodesOf(multiColumn.m_columns)) {
    const tagRECT& box = column->Box();
    if (Height(box) < Height(all) / 2 && box.top - all.top > quarter && all.bottom - box.bottom > quarter) {
      multiColumn.RemoveColumn(column);
    }
  }
}

// Text does not run on into a column that lies wholly above: the shorter of such a pair goes.
void RemoveRisingColumns(NupaLMultiColumn& multiColumn) {
  NupaNodePtr left;
  for (const NupaNodePtr& right : NodesOf(multiColumn.m_columns)) {
    if (left && right->Box().bottom < left->Box().top) {
      // With a left column from 3000 to 9000 and a right one from 500 to 2500, the right one goes
      // and the left one is compared with the next. At equal heights the left one goes.
      const bool keepsLeft = Height(right->Box()) < Height(left->Box());
      multiColumn.RemoveColumn(keepsLeft ? right : left);
      if (keepsLeft) continue;
    }
    left = right;
  }
}

// The outermost column on either side, if a single tall separator cuts it off from the others.
Ref<NupaLColumn> FindSideColumn(const NupaLMultiColumn& multiColumn) {
  const ColumnList& columns = multiColumn.m_columns;
  // With fewer than three columns, taking one away would leave no columns side by side.
  if (columns.size() < kMinColumnsForSideColumn || multiColumn.m_columnSeparators.size() != 1) return nullptr;
  const tagRECT& line = multiColumn.m_columnSeparators.front()->Box();
  // At a height of 10000 the line must be taller than 9000.
  if (Height(line) <= kTallSeparatorShare * Height(multiColumn.Box())) return nullptr;

  // The line must lie wholly between the two columns, though it may touch either.
  const auto separates = [&line](const NupaNodePtr& left, const NupaNodePtr& right) {
    return left->Box().right <= line.left && right->Box().left >= line.right;
  };
  if (separates(columns.front(), *std::next(columns.begin()))) return columns.front();
  return separates(*std::next(columns.rbegin()), columns.back()) ? columns.back() : nullptr;
}

}  // namespace

void RemoveIncredibleColumns(NupaLMultiColumn& multiColumn) {
  if (multiColumn.m_columns.size() < 2) return;
  SortColumnsByKey(multiColumn.m_columns, NodeKey::Left);
  RemoveFloatingColumns(multiColumn);
  RemoveRisingColumns(multiColumn);
}

void AnalyseColumns(const CROD& rod, NupaLMultiColumn& multiColumn, const NodeList& frameList) {
  NupaNodeShapeObject shapes{NupaShape(rod.m_pageRect)};
  shapes.AddNodes(frameList);
  shapes.AddNodes(ToNodeList(multiColumn.m_columns));
  shapes.Build();
  for (const Ref<NupaLColumn>& column : multiColumn.m_columns) {
    // A multi-column ending at 10000 and a column ending at 9700 give a drop of 300. That is at
    // least 200, so the column is marked if the free space below it is 300 or more.
    const int32_t drop = multiColumn.Box().bottom - column->Box().bottom;
    // The columns were added to the index above, which is why the result of Find is used without a
    // test.
    const NupaNodeShapeObject::Entry& entry = *shapes.Find(column);
    if (drop >= kMinEarlyEnd && entry.recordCount > 0 && shapes.GapsAround(entry).down >= drop) {
      column->m_Type |= LCT_FreeBelow;
    }
  }
}

void AnalyseColumnSeparators(NupaLMultiColumn& multiColumn) {
  // The tall line is what identifies the side column, so the column has to be found before the
  // separators are cleared.
  if (const Ref<NupaLColumn> side = FindSideColumn(multiColumn)) {
    multiColumn.ClearColumnSeparators();
    multiColumn.RemoveColumn(side);
  }
  RuleLineList& separators = multiColumn.m_columnSeparators;
  for (auto line = separators.begin(); line != separators.end();) {
    // Erasing yields the next position, so the loop steps forward by itself only when a separator
    // is kept.
    line = (*line)->m_Parent == &multiColumn ? std::next(line) : multiColumn.EraseColumnSeparator(line);
  }
}
