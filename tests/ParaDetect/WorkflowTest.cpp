/*
 * Runs the whole workflow once over a plain area, a filled area and a table with one cell, then
 * checks that the owner holds all the text while the paragraphs stay in their containers. Each
 * container covers its own rows of the typed text, so the order of the collected text shows the
 * order of collection, not the position on the page.
 */
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/table/NupaLTable.h"
#include "ParaDetect/TypedText.h"
#include "ParaDetect/paragraphs/ParaLines.h"
#include "support/LogCapture.h"

namespace {

using testing::ElementsAre;

TEST(Workflow, GivesTheOwnerTheTextOfAreasThenFilledAreasThenCells) {
  TypedText text({});
  // Covers rows from firstRow up to but not including endRow: 2 and 4 give a top of 1920 and a
  // bottom of 2400.
  const auto band = [](NupaNode& node, int32_t firstRow, int32_t endRow) {
    node.m_shape = NupaShape(tagRECT{1440, 1440 + firstRow * 240, 1440 + 20 * 120, 1440 + endRow * 240});
  };
  const Ref<NupaLArea> filled = TypedText::Area(20, 2);
  filled->m_pZone->m_fillingMethod = 4;
  band(*text.area, 2, 4);
  const Ref<NupaLArea> tableArea = TypedText::Area(20, 2);
  const Ref<NupaLTable> table = CreateChildNode<NupaLTable>(*tableArea);
  const Ref<NupaLCell> cell = CreateChildNode<NupaLCell>(*table);
  for (NupaNode* node : std::initializer_list<NupaNode*>{tableArea.get(), table.get(), cell.get()}) band(*node, 4, 5);
  table->m_grid.Resize(1, 1);
  // The cell needs its ranges, and the grid its size, before FillCellMap enters the cell.
  cell->SetGridRanges({0, 0}, {0, 0});
  table->m_grid.FillCellMap(cell);

  LetterArray letters =
      TypedText::Letters({"code one", "code two", "running text goes on", "and then it is over.", "cell"});
  ParaDetectInput input{.owner = text.area, .textAreas = {filled, text.area}, .tableAreas = {tableArea}};
  text.detector.AnalyzeTextLine(letters, {.textAreas = input.textAreas,
                                          .tableAreas = input.tableAreas,
                                          .textElements = {TypedText::Run({0, letters.Count()})}});
  const LogCapture log;

  text.detector.PDMainWorkFlow(input);

  // The two rows of 20 characters fill the 20 columns and join into one paragraph with a blank
  // between them. The short rows of the filled area, though higher up, come second and stay two
  // paragraphs.
  EXPECT_EQ(text.area->m_letterArray.Text(), u"running text goes on and then it is over.\ncode one\ncode two\ncell\n");
  EXPECT_THAT(log.texts, ElementsAre("Begin PDMainWorkFlow", "End PDMainWorkFlow"));
  EXPECT_THAT(input.textAreas, ElementsAre(text.area, filled));
  EXPECT_EQ(filled->m_backgroundColor, 0xF3F3F3u);
  for (const NupaNodePtr& container : NodeList{text.area, filled, cell}) {
    // Equal counts mean that a container has nothing but paragraphs as children.
    ASSERT_EQ(ParasOf(*container).size(), container->m_list.size());
    for (const Ref<NupaLPara>& para : ParasOf(*container)) {
      EXPECT_EQ(para->m_Format.set & kBasicParaFields, kBasicParaFields);
      EXPECT_TRUE(LinesOf(*para).empty());
    }
  }
}

}  // namespace
