/*
 * Tests how a table merges cells, takes new sizes and shares borders, with a fresh 3 by 3 table
 * for each test. The tests change the table through the store's calls, then compare cell ids,
 * ranges, borders and the grid drawn as one string with a slash after each row.
 */
#include "StorePage.h"

namespace from_store {
namespace {

struct StoreGrid : PageTest {
  LS_OBJID CellAt(int32_t row, int32_t column) {
    LS_OBJID cell;
    EXPECT_OK(L_LTGetLCell(table, row, column, &cell));
    return cell;
  }

  // A letter where a cell starts, in the order of the cell iterator; a dot where one goes on.
  std::string Picture() {
    EXPECT_OK(L_LTInitLCellIterator(table));
    const Ids cells = Rest([&](LS_OBJID* id) { return L_LTNextLCell(table, id); });
    int32_t rows = 0;
    int32_t columns = 0;
    EXPECT_OK(L_LTGetRowColNumber(table, &rows, &columns));
    std::string picture;
    for (int32_t row = 0; row < rows; ++row, picture += '/') {
      for (int32_t column = 0; column < columns; ++column) {
        LS_OBJID cell;
        EXPECT_OK(L_LTGetLCellInGrid(table, row, column, &cell));
        // The letter is the cell's place in the iterator's list, so the third cell shows as c.
        picture += cell ? static_cast<char>('a' + (std::ranges::find(cells, cell) - cells.begin())) : '.';
      }
    }
    return picture;
  }

  const LS_OBJID table = AddTable(3, 3);
};

TEST_F(StoreGrid, AMergedCellIsReportedOnceAndKeepsAllContent) {
  const Ids paragraphs{L_LCAddLPara(CellAt(0, 0)), L_LCAddLPara(CellAt(1, 1))};
  const LS_OBJID merged = L_LTMergeLCells(table, {0, 1}, {0, 1});
  EXPECT_EQ(Picture(), "a.b/..c/def/");
  EXPECT_EQ(CellAt(1, 1), merged);
  EXPECT_EQ(Read(L_LCGetRowRange, merged), (Range{0, 1}));
  EXPECT_EQ(Members(merged, L_LCInitLParalikeIterator, L_LCNextLParalikeId), paragraphs);
  EXPECT_EQ(L_LTMergeLCells(table, {0, 1}, {0, 1}), merged);
  // Rows run from 0 to 2, so a range that reaches row 3 is refused with the null id.
  EXPECT_EQ(L_LTMergeLCells(table, {2, 3}, {0, 0}), L_NULL_ID);
}

TEST_F(StoreGrid, AMergeCutsBackTheSpansThatItCrosses) {
  L_LTMergeLCells(table, {0, 1}, {0, 1});
  // This block takes (1,1) from the first one, which shrinks to (0,0); (0,1) and (1,0) become
  // cells of their own.
  L_LTMergeLCells(table, {1, 1}, {1, 2});
  EXPECT_EQ(Picture(), "abc/de./fgh/");
}

TEST_F(StoreGrid, SettingTheSizesAgainKeepsTheCellsThatFit) {
  const LS_OBJID merged = L_LTMergeLCells(table, {1, 2}, {0, 0});
  const LS_OBJID corner = CellAt(2, 2);
  const int32_t sizes[] = {10, 20, 30, 40};
  EXPECT_OK(L_LTSetRows(table, 3, sizes));
  EXPECT_EQ(CellAt(2, 2), corner);

  EXPECT_OK(L_LTSetRows(table, 2, sizes));
  EXPECT_OK(L_LTSetCols(table, 4, sizes));
  EXPECT_EQ(Picture(), "abcd/efgh/");
  // The cell covered rows 1 and 2; with two rows left it is cut to row 1 and keeps its id.
  EXPECT_EQ(Read(L_LCGetRowRange, merged), (Range{1, 1}));
  EXPECT_FALSE(L_IsValidObj(corner));
}

TEST_F(StoreGrid, NeighboursShareTheLineBetweenThem) {
  const _LS_LINEATTR none;
  const _LS_LINEATTR outer{L_LINE_DOUBLE, 30};
  const _LS_LINEATTR inner{L_LINE_DOTTED, 10};
  const _LS_LINEATTR leave{L_LINE_NOSET};
  // The first four lines are top, bottom, left and right. The bottom of (0,1) is also the top of
  // (1,1), which therefore changes although it lies outside the range.
  EXPECT_OK(L_LTSetBorderStyle(table, {0, 0}, {0, 1}, {{leave, outer, leave, outer}, inner, inner}));
  _LS_BORDER border;
  EXPECT_OK(L_LTGetBorderStyle(table, 0, 1, &border));
  EXPECT_EQ(border, (_LS_BORDER{none, outer, inner, outer}));
  EXPECT_OK(L_LTGetBorderStyle(table, 1, 1, &border));
  EXPECT_EQ(border, (_LS_BORDER{outer, none, none, none}));
}

}  // namespace
}  // namespace from_store
