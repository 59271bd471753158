// Whole pages through every stage.
#include <gmock/gmock.h>

#include "morvat/PageFormatter.h"
#include "support/Format.h"
#include "support/SourceTree.h"
#include "zontak/Hocr.h"

namespace {

using testing::ElementsAre;

TEST(DefaultRoad, KeepsFontsInTextAndInCellsAndReportsProgress) {
  PageBuilder page;
  page.Text({1440, 1440, 10800, 4000}, "Text", kBody.Font("Arial").Size(11.65f));
  page.Table({1440, 5000, 10800, 6500}, {{"<b>Name</b>", "Price"}, {"Tea", "2.50"}}, {.text = kBody.Size(9)});
  TestDocument document;
  std::vector<int> reports;
  // The lambda captures nothing, so the list to fill comes in through the pointer registered
  // beside it.
  const auto note = [](int percent, void* list) {
    static_cast<std::vector<int>*>(list)->push_back(percent);
    return 0;
  };
  document.Formatter().GetSetting()->SetProgressCallback(note, &reports);

  const FormattedPage result = document.Add(page);

  // Sizes are in hundredths of a point: the 11.65 asked for comes out as 11.5 points, so 1150 and
  // not 1165, while the 9 points of the table give 900.
  EXPECT_EQ(result.RunWith("Text").format.fontSize, 1150);
  EXPECT_EQ(result.RunWith("Text").font, "Arial");
  EXPECT_TRUE(result.RunWith("Name").IsBold());
  EXPECT_EQ(result.RunWith("Tea").format.fontSize, 900);
  // Exactly these three values in this order; a stage that reported more or less often would show
  // up here.
  EXPECT_THAT(reports, ElementsAre(65, 95, 100));
}

TEST(DefaultRoad, ReadsTheSampleNewsletter) {
  const FormattedPage result = Format(LoadHocrFile(SourceTree() / "samples/newsletter.hocr").at(0));

  EXPECT_THAT(result.Markers(), ElementsAre("1.", "2.", "3.")) << result;
  EXPECT_THAT(result.ColumnCounts(), testing::Contains(2)) << result;
  EXPECT_THAT(result.Text(), testing::StartsWith("The Allotment Post\nA good year for beans\nThe dry spring"));
}

}  // namespace
