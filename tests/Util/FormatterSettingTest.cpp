#include "Util/FeatureSettings.h"
#include "Util/GuardedStep.h"
#include "support/LogCapture.h"
#include "support/ScopedSetting.h"
#include "support/TempDirectory.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class FormatterSetting : public testing::Test {
 protected:
  ScopedSettingsCollection collection;
  TempDirectory directory;
};

TEST_F(FormatterSetting, AFileLoadsIntoTheObjectsOwnCollectionAndLeavesItsCopies) {
  const int other = kRecCreateSettingsCollection(0);
  FormatterSettingImpl settings(other);
  settings.Load(directory.Write("a.sts", "Formatter.pf.crossrefFind = false\nFormatter.pf.findBullets = false\n"));

  bool crossrefs = true;
  settings.GetCrossrefFind(crossrefs);
  EXPECT_FALSE(crossrefs);
  EXPECT_TRUE(sts_formatterCrossrefFind);
  EXPECT_TRUE(settings.m_findBullets);

  const ScopedSID current(other);
  const FormatterSettingImpl later;
  EXPECT_EQ(later.m_sid, other);
  EXPECT_FALSE(later.m_findBullets);
}

TEST_F(FormatterSetting, DebugValuesGoToTheObjectsOwnCollectionAndAreSaved) {
  FormatterSettingImpl settings(kRecCreateSettingsCollection(0));
  settings.SetDebugImage(u"scan.tif", 3);
  EXPECT_EQ(settings.m_debug.imagePath.Get(), u"");

  settings.SaveToFile(directory.WidePath("out.sts"));
  for (const char* line : {"Formatter.pf.debug.imagePath = scan.tif\n", "Formatter.pf.debug.pageNumber = 3\n",
                           "Formatter.pf.pd.drp13 = false\n", "Formatter.pf.fm.fontList.HEB = David,Calibri\n"}) {
    EXPECT_THAT(directory.Read("out.sts"), HasSubstr(line));
  }
}

TEST_F(FormatterSetting, TheImageAndTheStorageShareTheirPageNumber) {
  FormatterSettingImpl settings(kRecCreateSettingsCollection(0));
  settings.SetDebugImage(u"scan.tif", 3);
  settings.SetDebugStorage(u"book.dorvu", 5);

  std::u16string path;
  int page = 0;
  settings.GetDebugStorage(path, page);
  EXPECT_EQ(path, u"book.dorvu");
  settings.GetDebugImage(path, page);
  EXPECT_EQ(path, u"scan.tif");
  EXPECT_EQ(page, 5);
}

TEST_F(FormatterSetting, KeepingTheZoneOrderEitherWayTurnsOffTheRearrangingSteps) {
  for (const bool bySetting : {false, true}) {
    for (const bool byCall : {false, true}) {
      const ScopedSetting keep("Formatter.pf.rod.keepZoneOrder", bySetting);
      FormatterSettingImpl settings;
      settings.SetKeepZoneOrder(byCall);

      const RodParameters& rod = settings.m_rod;
      EXPECT_EQ(rod.keepZoneOrderActPage_Hidden, bySetting || byCall);
      EXPECT_THAT((std::array{rod.detectLayoutTable, rod.graphicsInTable, rod.textOnImage, rod.joinArea}),
                  testing::Each(!bySetting && !byCall));
    }
  }
}

// The value that a page keeps of the settings of the run that made it: the switches that steer what a run makes of a
// page change it, the debug and document settings do not. It is the same wherever and whenever it is taken, and
// files keep it: a value of the defaults other than this one lays every stored page out anew.
TEST_F(FormatterSetting, ThePageSettingsChangeWithTheSwitchesOfAPageRunAlone) {
  const uint64_t defaults = FormatterSettingImpl().PageSettings();
  EXPECT_EQ(defaults, 0x597712e4c9dd1670U);
  struct Case {
    const char* key;
    const char* value;
    bool changes;
  };
  for (const Case& change :
       {Case{"Formatter.pf.findBullets", "false", true}, Case{"Formatter.pf.rod.joinArea", "false", true},
        Case{"Formatter.pf.fm.forcedFontSize", "10", true},
        Case{"Formatter.pf.rod.convertRFCToTruePage", "false", true}, Case{"Formatter.pf.debug", "true", false},
        Case{"Formatter.pf.debug.check", "true", false}, Case{"Formatter.pf.pd.drp1", "true", false},
        Case{"Formatter.df.headingDetectionEnabled", "false", false},
        Case{"Formatter.PF.FontMapperMaxCache", "10", false}}) {
    const ScopedSetting setting(change.key, change.value);
    EXPECT_EQ(FormatterSettingImpl().PageSettings() != defaults, change.changes) << change.key;
  }

  // Layout detection joins areas on the first page that a page formatter keeps the zone order on, and turns joinArea
  // off from the next page on, once it has kept the zone order on a page.
  const ScopedSetting keep("Formatter.pf.rod.keepZoneOrder", true);
  FormatterSettingImpl settings;
  const uint64_t firstPage = settings.PageSettings();
  settings.m_rod.keepZoneOrderActPage_Hidden = true;
  const uint64_t nextPage = settings.PageSettings();
  EXPECT_NE(firstPage, nextPage);
  settings.m_rod.joinArea = false;
  EXPECT_EQ(settings.PageSettings(), nextPage);
  settings.m_rod.keepZoneOrderActPage_Hidden = false;
  EXPECT_EQ(settings.PageSettings(), nextPage) << "keeping the zone order without joining areas from the start";
}

TEST_F(FormatterSetting, AStopRequestIsRemembered) {
  FormatterSettingImpl settings;
  std::vector<int> seen;
  settings.SetProgressCallback(
      [](int percent, void* context) {
        static_cast<std::vector<int>*>(context)->push_back(percent);
        return percent == 50 ? 1 : 0;
      },
      &seen);
  settings.m_progress.total = 200;

  EXPECT_FALSE(UpdateProgress(settings.m_progress, 21));
  EXPECT_TRUE(UpdateProgress(settings.m_progress, 100));
  settings.SetProgressCallback(nullptr, nullptr);
  EXPECT_TRUE(UpdateProgress(settings.m_progress, 200));
  EXPECT_THAT(seen, ElementsAre(10, 50));
}

TEST_F(FormatterSetting, AFailingStepIsLoggedAndPassedOnOnlyWhenAskedFor) {
  constexpr LogSource kLog{"PF", "File"};
  const auto fail = [] { throw RECERR::NotSupported; };
  const LogCapture log;
  FormatterSettingImpl settings;

  EXPECT_TRUE(GuardedStep(kLog, settings, "fine", [] {}));
  EXPECT_FALSE(GuardedStep(kLog, settings, "swallowed", fail));
  settings.SetRethrowOnError(true);
  EXPECT_THROW(GuardedStoppableStep(kLog, settings, "passed on", fail), RECERR);
  settings.m_progress.stopped = true;
  EXPECT_FALSE(GuardedStoppableStep(kLog, settings, "stopped", fail));

  EXPECT_THAT(log.texts, ElementsAre("swallowed", "passed on"));
}

TEST_F(FormatterSetting, DefaultValuesChangeOnlyWhereSelectedAndUsable) {
  const TDefaultValues before = DefaultFormattingValues();
  SetDefaultFormattingValues(
      {TDefaultValues::kLineSpacing | TDefaultValues::kCharSpacing | TDefaultValues::kFontSize, 1, 2, 3, 4, 0, 6});
  EXPECT_THAT(DefaultFormattingValues(), testing::FieldsAre(63u, 36, 36, 3, 12, 50, 6));
  SetDefaultFormattingValues(before);
}

TEST_F(FormatterSetting, TheFormattingLockIsTakenOnlyWhenSingleThreaded) {
  EXPECT_TRUE(LockFormatting().owns_lock());
  const ScopedSetting off("Formatter.pf.singleThreaded", false);
  EXPECT_FALSE(LockFormatting().owns_lock());
}

}  // namespace
