/*
 * Checks what surrounds paragraph detection: turning the text of table cells level and back,
 * leaving a page without a physical layer alone, and dumping the input parameters. Turning works
 * in two pairs of calls, where WrapCellsInAreas and TurnTextLeftToRight are undone by
 * DissolveCellAreas and TurnTextBack, and the content returned by the third call is handed to the
 * fourth.
 */
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/table/NupaLTable.h"
#include "ParaDetect/CellAreas.h"
#include "ParaDetect/ParameterDump.h"
#include "ParaDetect/TurnText.h"
#include "ParaDetect/TypedText.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(WorkflowSetUp, TurnedCellContentComesBackAsItWas) {
  for (const _LE_TEXTDIRECTION direction : {L_TD_RIGHT_TO_LEFT, L_TD_ROTATED_RIGHT, L_TD_ROTATED_LEFT}) {
    // Built anew for each direction, because the loop body moves the line out of the area and into
    // a cell.
    const TypedText text({"word"});
    const Ref<NupaLogPage> page = MakeNode<NupaLogPage>();
    page->m_PageSize = {12240, 15840};
    const Ref<NupaLCell> cell = CreateChildNode<NupaLCell>(*CreateChildNode<NupaLTable>(*text.area));
    cell->m_shape = text.area->m_shape;
    cell->m_txtDirection = direction;
    const Ref<NupaLTextLine> line = text.lines[0];
    AppendChildNode(*cell, line);
    // Both boxes are copies taken before turning, which the round trip has to restore exactly.
    const tagRECT box = line->Box();
    const tagRECT letterBox = line->m_letters[0].Rect();

    NodeList areas;
    WrapCellsInAreas(text.Areas(), areas);
    TurnTextLeftToRight(*page, areas);
    // The line now hangs in the wrapping area instead of the cell. This is an assertion that stops
    // the test, since areas.front() below needs an element.
    ASSERT_THAT(areas, ElementsAre(line->m_Parent));
    EXPECT_NE(line->Box(), box);
    EXPECT_TRUE(Contains(areas.front()->Box(), line->Box()));

    const std::vector<DirectedNode> content = DissolveCellAreas(areas);
    TurnTextBack(*page, areas, content);
    EXPECT_TRUE(areas.empty());
    EXPECT_THAT(cell->m_list, ElementsAre(line));
    EXPECT_EQ(line->Box(), box) << direction;
    EXPECT_EQ(line->m_letters[0].Rect(), letterBox) << direction;
    EXPECT_EQ(line->m_orientation, L_ROT_NONE);
  }
}

TEST(WorkflowSetUp, APageWithoutPhysicalLayerIsLeftAlone) {
  TypedText text({"word"});
  // A run that gets going logs its beginning and end, so an empty log shows that the workflow
  // returned before it started.
  const LogCapture log;
  ParaDetectInput input{.textAreas = text.Areas(), .page = MakeNode<NupaPageHeader>(), .normalWorkflow = true};
  text.detector.PDMainWorkFlow(input);
  EXPECT_TRUE(log.texts.empty());
  EXPECT_TRUE(ParasOf(*text.area).empty());
}

TEST(WorkflowSetUp, BothParameterDumpsShareOneFile) {
  const TypedText text({"word"});
  const TempDirectory directory;
  // The old content must be gone after the first dump, which starts_with checks, while the second
  // dump has to append. That is why the order of the two calls matters.
  const std::u16string path = directory.Write("dump.txt", "stale");
  // The page and the workflow flag are left unset, which the dump reports as a NULL page and
  // false.
  const ParaDetectInput input{.owner = text.area, .textAreas = text.Areas()};

  DumpParametersAtStart(path, input);
  DumpParametersAfterSteps(path, input);

  const std::string dump = directory.Read("dump.txt");
  EXPECT_TRUE(
      dump.starts_with("\n\n=------ CHP1 ----------\n\n@@@@@@@@@@@@@ The \"owner\" Parameter: @@@@@@@@@@@@@\n"));
  EXPECT_THAT(dump, HasSubstr(" Page == NULL! \n\n\n@@@@@@@@@@@@@ The \"NormalWF\" Parameter: false @"));
  EXPECT_THAT(dump, HasSubstr("CHP16 ----------\n\n@@@@@@@@@@@@@ The \"TextAreas\""));
}

}  // namespace
