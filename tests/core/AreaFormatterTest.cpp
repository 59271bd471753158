/*
 * Runs AreaFormatter on a single area and checks the result code, the children of the area and the
 * value of kGetSID(), which must be the same after the call as before. One test hands over a
 * picture area, which must be refused. The other converts a page, builds its logical page, hangs
 * letters and runs on the first text area and follows the formatting to paragraphs and a dump
 * file. Both take their formatter from the fixture once their settings are in place.
 */
#include <gmock/gmock.h>

#include "FontMapper/MappingFonts.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaLPara.h"
#include "Nupa/logical/NupaLogPage.h"
#include "core/AreaFormatter.h"
#include "core/PageFormatterImpl.h"
#include "core/logpage/BuildByGeometry.h"
#include "core/logpage/StartLogPage.h"
#include "support/ConvertedPage.h"
#include "support/LogCapture.h"
#include "support/ScopedSetting.h"
#include "support/TempDirectory.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class AreaFormatterTest : public testing::Test {
 protected:
  // Made after the settings of a test, which it copies.
  PageFormatterImpl& Formatter() {
    // The reset drops the formatter of an earlier call, so a reference from Formatter() is good
    // only until the next call.
    m_formatter.reset(CreatePageFormatter(kGetSID()));
    EXPECT_TRUE(static_cast<PageFormatterImpl*>(m_formatter.get())->m_settings);
    return *static_cast<PageFormatterImpl*>(m_formatter.get());
  }

  ScopedSettingsCollection collection;

 private:
  UniquePageFormatter m_formatter;
};

TEST_F(AreaFormatterTest, RefusesAPictureAreaAndLeavesItAsItWas) {
  const ScopedNodeOwner nodes;
  const auto area = MakeNode<NupaLArea>();
  area->m_Type = L_AREA_PICTURE;
  const auto run = CreateChildNode<NupaTextRun>(*area);
  PageFormatterImpl& formatter = Formatter();
  const int context = kGetSID();
  const LogCapture log;

  EXPECT_EQ(AreaFormatter(formatter, area, nullptr, {}), RECERR::FormatterFailed);

  EXPECT_THAT(log.errors, Contains(HasSubstr("8004db01 This Area is neither Text nor Table!")));
  EXPECT_THAT(area->m_list, ElementsAre(run));
  EXPECT_EQ(kGetSID(), context);
}

// A text area that holds the runs of its letters, as page editing hands it over.
TEST_F(AreaFormatterTest, SetsTheRunsOfATextAreaInParagraphsAndDumpsEveryStage) {
  const TempDirectory directory;
  const ScopedSetting debug("Formatter.pf.debug", true), dump("Formatter.pf.debug.dump", true);
  const ScopedSetting where("Formatter.pf.debug.dump.dumpDir", directory.Path().string());
  const ScopedSetting parameters("Formatter.pf.debug.dump.mainWorkFlowParameters", directory.Path("area.txt").string());
  PageBuilder page;
  page.Zone({1440, 1440, 9000, 5000}).Paragraph("First words here.").Paragraph("And more words there.");
  ConvertedPage converted(page);
  MappingFonts(converted.settings, *converted.header);
  PageLists lists;
  BuildLogPageByGeometry(converted.Physical(), *StartLogPage(*converted.header), lists);
  const Ref<NupaLArea> area = lists.textAreas.front().As<NupaLArea>();
  // AreaFormatter is given no list of runs or letters, so both have to hang on the area before the
  // call.
  area->m_letterArray = converted.Physical().m_letterArray;
  AppendChildNodes(*area, lists.runs);
  PageFormatterImpl& formatter = Formatter();
  const int context = kGetSID();

  EXPECT_EQ(AreaFormatter(formatter, area, converted.Physical().m_default_LFontAttr, converted.Physical().m_fontMap),
            RECERR::Ok);

  EXPECT_EQ(kGetSID(), context);
  EXPECT_THAT(CollectNodes<NupaLPara>(*area), Not(IsEmpty()));
  EXPECT_FALSE(HasChildOfType(*area, NodeType::TextRun));
  std::string text = directory.Read("area.txt");
  for (int section = 1; section <= 6; ++section) {
    const std::string heading = "------ CHP" + std::to_string(section) + " ----------";
    const size_t place = text.find(heading);
    ASSERT_NE(place, std::string::npos) << heading;
    // The text before the heading is cut away, so the next search starts here. CHP1 to CHP6 must
    // therefore come in this order, not just somewhere in the dump.
    text.erase(0, place);
  }
}

}  // namespace
