/*
 * Builds pages and images in memory, writes them to a temporary file, loads them back and compares
 * pixels, letters and zones with what went in. The fixture gives each test one file path, so a
 * later save in a test replaces the file before it. The recogniser is shared by the whole process:
 * tests that need one install it, and the fixture takes it out again afterwards.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "PageRules.h"
#include "dibrel/Settings.h"
#include "dibrel/Strings.h"
#include "recogniser/Recogniser.h"
#include "support/PageBuilder.h"
#include "support/TempDirectory.h"
#include "zontak/Images.h"
#include "zontak/Recognition.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr ImageRgb kBlack = {0, 0, 0};
constexpr ImageRgb kWhite = {255, 255, 255};

class Images : public testing::Test {
 protected:
  // Without this, a recogniser installed by one test would still be there for the next in the same
  // process, and the check for ModuleMissing would fail.
  ~Images() override { ocr::SetRecogniser(nullptr); }

  // Takes ownership of the loaded page. The EXPECTs don't end the test, so after a failed load the
  // result is null.
  std::unique_ptr<CPage> SavedAndLoaded(const CPage& page, IMF_FORMAT format = IMF_FORMAT::Png) {
    EXPECT_EQ(kRecSaveImgFW(0, Utf8toUtf16(m_path), format, &page), RECERR::Ok);
    CPage* loaded = nullptr;
    EXPECT_EQ(kRecLoadImgFU8(0, m_path, &loaded), RECERR::Ok);
    return std::unique_ptr<CPage>(loaded);
  }

  // Must stand before m_path, whose initialiser uses it: members are initialised in the order of
  // their declaration.
  TempDirectory m_directory;
  std::string m_path = m_directory.Path("image");
};

TEST_F(Images, SurviveSavingLoadingAndCropping) {
  CImage image({37, 30, 200, 200, CImage::kColor});
  image.AllocatePixels();
  // Reaches past the right edge of the 37 pixel wide image. The colour is dark enough to turn
  // black in the black-and-white image read below.
  image.Fill({11, 8, 100, 24}, {120, 0, 30});
  CPage page;
  page.SetPageImage(image);

  for (const auto& [format, depth] :
       {std::pair(IMF_FORMAT::Png, 24), {IMF_FORMAT::Jpeg, 24}, {IMF_FORMAT::TiffG4, 1}}) {
    const std::unique_ptr<CPage> loaded = SavedAndLoaded(page, format);
    ASSERT_TRUE(loaded);
    IMG_INFO info;
    ASSERT_EQ(kRecGetImgInfo(0, loaded.get(), IMAGEINDEX::Original, &info), RECERR::Ok);
    EXPECT_THAT((std::array{info.width, info.height, info.dpiX, info.bitsPerPixel}), ElementsAre(37, 30, 200, depth));

    CImage area;
    // Only the 27 columns from 10 to 36 exist, so the area is narrower than asked. Its pixel 0 is
    // column 10, just left of the filled part, and pixel 1 is column 11, the first filled one.
    const tagRECT rect = {10, 15, 50, 16};
    ASSERT_EQ(kRecGetImgArea(0, loaded.get(), IMAGEINDEX::BlackWhite, &rect, &area), RECERR::Ok);
    EXPECT_EQ(area.width, 27);
    EXPECT_EQ(area.Pixel(0, 0), kWhite);
    EXPECT_EQ(area.Pixel(1, 0), kBlack);
  }
  // PNG, the default format, is lossless, so the exact colour must come back. For JPEG only the
  // black-and-white values are compared.
  EXPECT_EQ(SavedAndLoaded(page)->GetImage(IMAGEINDEX::Current)->Cropped({11, 8, 12, 9}).Pixel(0, 0),
            (ImageRgb{120, 0, 30}));
}

TEST_F(Images, BadFilesGiveErrors) {
  CPage* page = nullptr;
  EXPECT_EQ(kRecLoadImgFU8(0, m_path, &page), RECERR::OpenFailed);
  std::ofstream(m_path) << "This is no image, though it is long enough for one.";
  EXPECT_EQ(kRecLoadImgFU8(0, m_path, &page), RECERR::BadImage);

  // Replaces the text with a valid image, so the next error comes from the last argument alone.
  // Cutting the file to 100 bytes then spoils it again.
  SavedAndLoaded(PageBuilder().Scan(50));
  EXPECT_EQ(kRecLoadImgFU8(0, m_path, &page, 1), RECERR::InvalidParameter);
  std::filesystem::resize_file(m_path, 100);
  EXPECT_EQ(kRecLoadImgFU8(0, m_path, &page), RECERR::BadImage);
  // The same pointer went through all the failed loads, so none of them may have set it.
  EXPECT_EQ(page, nullptr);
}

TEST_F(Images, SlopeIsPositiveForAPageTurnedClockwise) {
  CImage image({1200, 800, 300, 300, CImage::kBlackWhite});
  image.AllocatePixels();
  for (int line = 100; line < 700; line += 50) {
    // Draws bars that drop one pixel every 50 columns, from 2 at x = 100 to 21 at x = 1099. That
    // is 1/50 or 0.020, so the expected 20 means thousandths.
    for (int x = 100; x < 1100; ++x) image.Fill({x, line + x / 50, x + 1, line + x / 50 + 20}, kBlack);
  }
  CPage page;
  page.SetPageImage(image);
  int32_t slope = 0;
  EXPECT_EQ(ImgAskSlope(&page, &slope), RECERR::Ok);
  EXPECT_NEAR(slope, 20, 2);
}

TEST_F(Images, RecognitionNeedsARecogniserAndPixels) {
  CPage page = PageBuilder().Build();
  EXPECT_EQ(kRecRecognizeU8(0, &page), RECERR::ModuleMissing);
  InstallRecogniser();
  // The page is the same as before, which shows that the missing recogniser is reported ahead of
  // the missing pixels. A blank scan, by contrast, is a success with no zones.
  EXPECT_EQ(kRecRecognizeU8(0, &page), RECERR::NoPixels);

  page = PageBuilder({1440, 1440}).Scan();
  EXPECT_EQ(kRecRecognizeU8(0, &page), RECERR::Ok);
  EXPECT_EQ(page.OCRZoneCount(), 0);
}

TEST_F(Images, ARenderedPageIsRecognised) {
  PageBuilder builder({7200, 4320});
  builder.Zone({720, 720, 6400, 3600})
      .Paragraph(
          "The quick brown fox jumps over the lazy dog and then runs back home through the quiet evening fields, "
          "where nobody is waiting.",
          kBody.Size(12));
  const CPage typeset = builder.Scan();
  const std::unique_ptr<CPage> page = SavedAndLoaded(typeset);
  InstallRecogniser();

  ASSERT_EQ(kRecRecognizeU8(0, page.get()), RECERR::Ok);

  EXPECT_THAT(BrokenRules(*page), IsEmpty());
  EXPECT_EQ(ZoneTexts(*page), ZoneTexts(typeset));
  const LETTER &found = LetterAt(*page, u"quiet"), &truth = LetterAt(typeset, u"quiet");
  EXPECT_NEAR(found.x, truth.x, 3);
  EXPECT_NEAR(found.baseLine, truth.baseLine, 2);
  EXPECT_NEAR(found.pointSize, 12, 1);
  // Exact, unlike the checks above: words far apart in one paragraph must come out with the same
  // size.
  EXPECT_EQ(found.pointSize, LetterAt(*page, u"waiting").pointSize);
}

TEST_F(Images, OnlyUserZonesAreRecognisedAndTheyKeepTheirValues) {
  PageBuilder builder({7200, 4320});
  builder.Label({720, 720}, "First line here");
  builder.Label({720, 1440}, "Second");
  builder.Label({2880, 1440}, "Outside");
  builder.Label({720, 2880}, "Cell text");
  builder.Zone({6000, 720, 6400, 3600}, ZONETYPE::LeftText).Paragraph("Turned words");
  CPage page = builder.Scan();
  // Read before recognition, which replaces the letters that the builder put on the page.
  const int turnedY = LetterAt(page, u"Turned").y;
  InstallRecogniser();

  ASSERT_EQ(kRecDeleteAllZones(&page), RECERR::Ok);
  // These rectangles are in pixels, while the builder takes twips; at 300 dpi, 720 twips are 150
  // pixels. The second rectangle ends at 500, and "Outside" starts at 2880 twips or 600 pixels, so
  // the zone's outline leaves it out.
  kRecInsertZone(&page, {.rect = {130, 130, 900, 250}, .fillingMethod = 4});
  kRecAddZoneRect(&page, {130, 250, 500, 380});
  page.SetUserZoneZflags(0, CZone::kUserMade, true);
  page.SetUserZoneId(0, 77);
  kRecInsertZone(&page, {{130, 580, 600, 680}, ZONETYPE::Table});
  kRecInsertZone(&page, {{1230, 130, 1350, 780}, ZONETYPE::LeftText});
  ASSERT_EQ(kRecRecognizeU8(0, &page), RECERR::Ok);

  EXPECT_THAT(ZoneTexts(page), ElementsAre("First line here/Second/", "Cell text|", "Turned words/"));
  EXPECT_NEAR(LetterAt(page, u"Turned").y, turnedY, 5);
  const CZone& zone = *page.OCRZone(0);
  // The two rectangles are the inserted one and the added one, kept apart instead of merged into
  // their bounds.
  EXPECT_EQ(std::tuple(zone.appZoneId, zone.fillingMethod, zone.flags, zone.rects.size()), std::tuple(77, 4, 2, 2u));
}

}  // namespace
