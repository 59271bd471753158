// Stored pages formatted again: the text of the first run stays, markers and all, and line ends do not pile up.
#include <gmock/gmock.h>

#include <algorithm>
#include <sstream>

#include "dorvu/Store.h"
#include "morvat/PageFormatter.h"
#include "support/Format.h"
#include "support/SourceTree.h"
#include "support/TempDirectory.h"
#include "zontak/Hocr.h"

namespace {

using Words = std::vector<std::string>;

// As a reader sees them, markers included, in any order: the layout may change on a second run.
Words WordsOf(const FormattedPage& page) {
  Words words;
  for (const std::string& text : page.Texts()) {
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
  }
  std::ranges::sort(words);
  return words;
}

std::u16string LettersOf(const FormattedPage& page) {
  LS_OBJID layer;
  L_PGGetPhysicalPage(page.Id(), &layer);
  const _LS_LETTER* letters = nullptr;
  int32_t count = 0;
  L_PPGGetLetters(layer, &letters, &count);
  std::u16string codes;
  for (int32_t i = 0; i < count; ++i) codes += letters[i].charCode;
  return codes;
}

struct FirstRun {
  Words words;
  Words markers;
};

class FormatAgain : public testing::TestWithParam<std::string> {};

TEST_P(FormatAgain, KeepsWordsAndMarkersAndGivesTheSameLettersEachTime) {
  for (CPage& scan : LoadHocrFile(SourceTree() / "samples" / GetParam())) {
    TestDocument document;
    PageFormatter& formatter = document.Formatter();
    const FormattedPage page = document.Add(std::move(scan));
    const FirstRun first{WordsOf(page), page.Markers()};

    const FormattedPage copy(document.AddEmptyPage());
    ASSERT_EQ(formatter.FormatPage(page.Id(), copy.Id()), RECERR::Ok);
    EXPECT_EQ(WordsOf(copy), first.words) << copy;
    EXPECT_EQ(copy.Markers(), first.markers);

    const TempDirectory directory;
    const std::u16string path = directory.WidePath("page");
    ASSERT_EQ(formatter.FormatPageToFile(page.Id(), path.c_str()), RECERR::Ok);
    const FormattedPage filed(L_OpenDorvuPage(path.c_str(), L_OM_READ_ONLY));
    EXPECT_EQ(WordsOf(filed), first.words) << filed;
    EXPECT_EQ(filed.Markers(), first.markers);
    L_CloseDorvuPage(filed.Id());

    std::u16string before;
    for (int run = 2; run <= 4; ++run) {
      ASSERT_EQ(formatter.FormatPageInPlace(page.Id()), RECERR::Ok);
      EXPECT_EQ(WordsOf(page), first.words) << "run " << run << "\n" << page;
      EXPECT_EQ(page.Markers(), first.markers) << "run " << run;
      if (run > 2) EXPECT_EQ(LettersOf(page), before) << "run " << run;
      before = LettersOf(page);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, FormatAgain, testing::Values("letter.hocr", "newsletter.hocr", "report.hocr"),
                         [](const auto& info) { return info.param.substr(0, info.param.find('.')); });

// A marker that has no letters to show cannot be put back: the run fails and the page stays as it was.
TEST(FormatAgainRefusal, AMarkerThatCannotBeSpelledLeavesThePageAsItWas) {
  TestDocument document;
  const FormattedPage page = document.Add(LoadHocrFile(SourceTree() / "samples/newsletter.hocr").at(0));
  const stored::Paragraph item = page.Paragraph("Clear");
  ASSERT_EQ(item.marker, "1.");
  _LS_PARAGRAPHFORMAT format = item.format;
  format.bullets.type = L_BULT_BULLET;
  format.bullets.charCode = 0;
  format.bullets.space = L_BULS_NONE;
  ASSERT_EQ(L_LPSetParFormat(item.id, format), RECERR::Ok);
  const LS_OBJID layer = page.LogicalPage();
  const std::string text = page.Text();

  EXPECT_EQ(document.Formatter().FormatPageInPlace(page.Id()), RECERR::FormatterFailed);
  EXPECT_EQ(page.LogicalPage(), layer);
  EXPECT_EQ(page.Text(), text);
}

// Without its zones the page's letters find no area: every step succeeds, and the text would still be gone.
TEST(FormatAgainRefusal, ARunThatWouldLoseTheTextFailsAlsoWhenNoStepFailed) {
  TestDocument document;
  const FormattedPage page = document.Add(LoadHocrFile(SourceTree() / "samples/letter.hocr").at(0));
  LS_OBJID layer, zone;
  L_PGGetPhysicalPage(page.Id(), &layer);
  L_PPGInitPZoneIterator(layer);
  std::vector<LS_OBJID> zones;
  while (Succeeded(L_PPGNextPZoneId(layer, &zone)) && zone) zones.push_back(zone);
  ASSERT_FALSE(zones.empty());
  for (const LS_OBJID each : zones) ASSERT_EQ(L_PZDeletePZone(each), RECERR::Ok);
  const std::string text = page.Text();

  EXPECT_EQ(document.Formatter().FormatPageInPlace(page.Id()), RECERR::FormatterFailed);
  EXPECT_EQ(page.Text(), text);
}

}  // namespace
