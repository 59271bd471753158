/*
 * Checks what FormatTables sets on tables of one column: cell alignments, paragraph indents,
 * decimal tabs, the row where the body starts, and the dump. TypedColumn builds the table straight
 * from strings, so the blanks in front of a text decide where it stands in its cell. A test builds
 * a column, may change its cells or add a picture, calls Run, and reads the results back from the
 * same nodes, which Run changes in place.
 */
#include "Nupa/table/NupaLPicture.h"
#include "Nupa/table/NupaLTable.h"
#include "ParaDetect/TypedText.h"
#include "ParaDetect/lists/TableFormatter.h"
#include "support/TempDirectory.h"

namespace {

using testing::HasSubstr;

// One column of typed cells, each 30 characters wide and three lines high.
class TypedColumn {
 public:
  static constexpr int32_t kWidth = 30 * TypedText::kCell;
  static constexpr int32_t kHeight = 3 * TypedText::kPitch;

  explicit TypedColumn(const std::vector<std::string>& rows, int32_t textTop = 0) {
    table->m_grid.Resize(static_cast<int32_t>(rows.size()), 1);
    for (const std::string& row : rows) AddCell(row, textTop);
  }

  // The vector of nodes is a temporary, but the reference stays good because the table's list
  // still holds the cell.
  NupaLCell& Cell(size_t row) const { return *NodesOf<NupaLCell>(table->m_list).at(row); }
  // Only for rows with text: AddCell gives an empty string no paragraph.
  NupaParaFormat& Format(size_t row) const { return FindFirstNode<NupaLPara>(Cell(row))->m_Format; }
  void Run() const { FormatTables({area}); }

  // Members are built in this order: the table is made as a child of the area, and the owner is
  // there before both and goes last.
  ScopedNodeOwner owner;
  Ref<NupaLArea> area = MakeNode<NupaLArea>();
  Ref<NupaLTable> table = CreateChildNode<NupaLTable>(*area);

 private:
  void AddCell(const std::string& text, int32_t textTop) const {
    // Has to be read before the new cell joins the list, or each row would count one too many.
    const auto row = static_cast<int32_t>(table->m_list.size());
    const int32_t top = TypedText::kOrigin + row * kHeight;
    const Ref<NupaLCell> cell = CreateChildNode<NupaLCell>(*table);
    cell->SetGridRanges({row, row}, {0, 0});
    cell->m_txtDirection = L_TD_LEFT_TO_RIGHT;
    cell->m_shape = NupaShape(tagRECT{TypedText::kOrigin, top, TypedText::kOrigin + kWidth, top + kHeight});
    const Ref<NupaLArea> cellArea = CreateChildNode<NupaLArea>(*cell);
    cellArea->m_shape = cell->m_shape;
    if (text.empty()) return;

    const Ref<NupaLPara> para = CreateChildNode<NupaLPara>(*cellArea);
    const Ref<NupaLTextLine> line = CreateChildNode<NupaLTextLine>(*para);
    line->m_letters = TypedText::Letters({text});
    line->m_metrics = {160, 40, 0, 200, 160};
    // The same 160 as in the metrics, so the baseline moves down with textTop while the cell
    // stays.
    line->m_BaseLine = top + textTop + 160;
    para->m_shape = NupaShape(
        tagRECT{line->m_letters.front().l, top + textTop, line->m_letters.back().r, top + textTop + TypedText::kPitch});
    para->m_firstLine = para->m_lastLine = line;
    para->m_numLines = 1;
    para->m_Format.lineSpacing.exact = TypedText::kPitch;
  }
};

TEST(TableFormatter, AColumnIsAlignedByWhatItsCellsShare) {
  struct Case {
    std::vector<std::string> rows;
    _LE_ALIGNMENT alignment;
    // The left and right indents of the last row added up; the side without an indent counts 0.
    int32_t lastIndent;
  };
  // A character is 120 wide: three blanks before "deeper still" indent it by 360, and 26 blanks
  // plus "one" fill 29 of 30 places, which leaves 120 at the right.
  const Case cases[] = {
      {{" one", " eleven", " fourteen"}, L_ALIGN_LEFT, 120},
      {{"one", "eleven", "fourteen", "   deeper", "   deeper still"}, L_ALIGN_LEFT, 360},
      {{"                          one", "                       eleven"}, L_ALIGN_RIGHT, 120},
      {{"             four", "            eleven"}, L_ALIGN_CENTERED, 0},
  };
  for (const Case& c : cases) {
    const TypedColumn column(c.rows);
    column.Run();
    for (size_t row = 0; row < c.rows.size(); ++row) {
      EXPECT_EQ(column.Format(row).alignment, c.alignment) << c.rows[row];
      EXPECT_EQ(column.Cell(row).m_contentAlignment, c.alignment) << c.rows[row];
    }
    const NupaParaFormat& last = column.Format(c.rows.size() - 1);
    EXPECT_EQ(last.leftIndent + last.rightIndent, c.lastIndent) << c.rows.back();
  }
}

TEST(TableFormatter, ThreeNumbersWithTheirPointsInLineGetADecimalTab) {
  // Each point is the sixth character, so its middle lies at 5 * 120 + 60 = 660, where the tab is
  // expected.
  const TypedColumn three({"    1.5", "   12.25", "  100.75"});
  three.Run();
  for (const size_t row : {0, 1, 2}) {
    EXPECT_EQ(three.Cell(row).m_alignment, L_ALIGN_DECIMAL);
    EXPECT_THAT(three.Format(row).Tabs(), testing::ElementsAre(_LS_TAB{660, L_ALIGN_DECIMAL}));
  }

  const TypedColumn two({"    1.5", "   12.25"});
  two.Run();
  EXPECT_TRUE(two.Format(0).Tabs().empty());
}

TEST(TableFormatter, VerticalAlignmentFollowsTheRoomAboveAndBelow) {
  for (const auto& [top, expected] : {std::pair(0, L_VALIGN_TOP), {260, L_VALIGN_CENTER}, {480, L_VALIGN_BOTTOM}}) {
    const TypedColumn column({"text"}, top);
    column.Run();
    EXPECT_EQ(column.Cell(0).m_vertalignment, expected) << top;
  }
}

TEST(TableFormatter, RowsUnderASpanningCellAreTheHeader) {
  const TypedColumn column(std::vector<std::string>(9, "text"));
  column.Run();
  EXPECT_EQ(column.table->m_bodyStart, 0);

  // The first cell now covers rows 0 and 1, so the body starts at row 2.
  column.Cell(0).SetGridRanges({0, 1}, {0, 0});
  CellAreaOf(column.Cell(3))->m_shape = NupaShape(tagRECT{});  // no height to compare with
  column.Run();
  EXPECT_EQ(column.table->m_bodyStart, 2);
}

TEST(TableFormatter, APictureAlignsItsCellAndShowsInTheDump) {
  const TempDataDirectory directory;
  const std::string name = std::string(70, 'n') + ".txt";
  // Written before Run, since it names the file that the dump goes to.
  directory.Write("Formatter.ini", "[TableFormatter]\ndump=" + directory.Path(name).string() + "\n");
  const TypedColumn column({""});
  const Ref<NupaLPicture> picture = CreateChildNode<NupaLPicture>(*CellAreaOf(column.Cell(0)));
  const tagRECT& box = column.Cell(0).Box();
  // Leaves 900 free at the left and 100 at the right, hence the right alignment.
  picture->m_shape = NupaShape(tagRECT{box.left + 900, box.top, box.right - 100, box.bottom});

  column.Run();

  EXPECT_EQ(column.Cell(0).m_alignment, L_ALIGN_RIGHT);
  EXPECT_THAT(directory.Read(name), HasSubstr("leftI, rightI: 0, 0, 0, 85\n  Picture horizontal: RIGHT\n"));
  EXPECT_THAT(directory.Read(name), HasSubstr("  paraTypes: /\n  Cell type: TEXT\n"));
}

}  // namespace
