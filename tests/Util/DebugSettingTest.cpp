#include "Util/DumpPath.h"
#include "Util/FormatterSettingImpl.h"
#include "Util/GlobalFormatterSettingImpl.h"
#include "Util/PageDebugSetting.h"
#include "dorvu/Names.h"
#include "support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::MatchesRegex;

class DebugSetting : public testing::Test {
 protected:
  void EnableStatistics(DebugStatisticsGroup& statistics, const std::string& file) {
    statistics.enabled = true;
    statistics.statisticsFilePath = directory.WidePath(file);
  }

  ScopedSettingsCollection collection;
  TempDirectory directory;
  PageDebugSetting page;
  GlobalDebugSetting global;
};

TEST_F(DebugSetting, ACategoryIsTheFirstWordOfItsNameInAnyCase) {
  CategorySet categories;
  ParseCategoryList(categories, "Fault, check");
  EXPECT_TRUE(IsCategoryEnabled(categories, "Check - something"));
  EXPECT_TRUE(IsCategoryEnabled(categories, "FAULT"));
  EXPECT_FALSE(IsCategoryEnabled(categories, "Checks"));
  EXPECT_FALSE(IsCategoryEnabled(categories, ""));
  ParseCategoryList(categories, "|*");
  EXPECT_TRUE(IsCategoryEnabled(categories, ""));
}

TEST_F(DebugSetting, TheMasterSwitchGovernsDumpsDrawingsAndPoints) {
  for (const bool master : {false, true}) {
    page.enabled = master;
    page.dump.enabled = true;
    page.dump.beforePF = u"before";
    page.draw.enabled = true;
    page.rod.draw = true;
    page.rod.dumpPoints.list = "after_sort";
    page.Derive();

    EXPECT_EQ(page.dump.beforePF.Get().empty(), !master);
    EXPECT_EQ(page.rod.draw.Get(), master);
    EXPECT_EQ(page.rod.IsDumpPointEnabled("After_Sort"), master);
    EXPECT_FALSE(page.rod.IsDumpPointEnabled("After_Growing"));
    EXPECT_EQ(page.rod.IsCheckPointEnabled("After_Growing"), master);
  }
}

TEST_F(DebugSetting, GlobalDumpPathsAreMadeSafe) {
  EXPECT_EQ(MakeDumpPath(u"name", u"txt"), u"");
  global.dump.enabled = true;
  global.dump.dumpDir = directory.WidePath("out");

  EXPECT_EQ(MakeDumpPath(u"a:b?", u".txt", 0), directory.WidePath("out/a_b__0.txt"));
  EXPECT_EQ(MakeDumpPathUtf8("a.txt", "txt"), directory.WidePath("out/a.txt"));
  EXPECT_EQ(MakeDumpPath(u"some/where", u"txt", 2), u"some/where");
  EXPECT_EQ(MakeDumpPath(u"", u"txt"), u"");
  EXPECT_TRUE(fs::is_directory(directory.Path("out")));
}

TEST_F(DebugSetting, PageDumpPathsAreNumberedInOrder) {
  page.dump.enabled = true;
  const std::string first = Utf8Str(MakePageDumpPathUtf8(page.dump, "a:b", "xml", 7));
  EXPECT_THAT(first, MatchesRegex("[0-9]{4,}a:b_7\\.xml"));
  EXPECT_EQ(MakePageDumpPath(page.dump, u"c", u""), WideFormat("%04dc", std::stoi(first) + 1));
}

TEST_F(DebugSetting, OnlyADirectoryNamedForDumpsIsEmptied) {
  const auto prepare = [&](const std::string& name, int keepLast) {
    directory.Write(name + "/last.xml", "last");
    global.dump.dumpDir = directory.WidePath(name + "/");
    global.dump.keepLast = keepLast;
    PrepareDumpDirectory(global.dump);
    return directory.Read(name + "/last.xml");
  };
  EXPECT_EQ(prepare("letters", 0), "last");
  EXPECT_EQ(prepare("letters", 1), "last");
  EXPECT_EQ(prepare("Dumps", 0), "");

  directory.Write("Dumps_Old/older.xml", "older");
  EXPECT_EQ(prepare("Dumps", 1), "");
  EXPECT_EQ(directory.Read("Dumps_Old/last.xml"), "last");
  EXPECT_FALSE(fs::exists(directory.Path("Dumps_Old/older.xml")));
}

TEST_F(DebugSetting, AFileInPlaceOfTheDumpDirectoryTurnsDumpingOff) {
  global.dump.enabled = true;
  global.dump.dumpDir = directory.Write("dump", "");
  PrepareDumpDirectory(global.dump);
  EXPECT_FALSE(global.dump.enabled);
}

TEST_F(DebugSetting, FaultsReachTheStatisticsInTheEnabledCategories) {
  global.enabled = true;
  EnableStatistics(global.statistics, "stat.txt");
  global.statistics.enabledCategories.list = "fault exception";
  global.Derive();

  EXPECT_THROW(global.FaultAndThrow(RECERR::StoreError, "broken", u"doc", "File", 7, "DF"), RECERR);
  global.statistics.source = true;
  try {
    throw 5;
  } catch (int) {
    EXPECT_THROW(global.ReportExceptionAndRethrow("thrown", u"", "File", 8, "DF"), int);
  }

  EXPECT_EQ(directory.Read("stat.txt"),
            StrFormat("doc\tFault\tDF\t\"broken (%s)\"\nFile(8) : \tException\tDF\t\"thrown\"\n",
                      L_GetErrorName(RECERR::StoreError)));
}

TEST_F(DebugSetting, APagesStatisticsLinesAreNamedAfterItsFile) {
  page.enabled = true;
  page.imagePath = u"scan.tif";
  page.storagePath = u"book.store";
  EnableStatistics(page.statistics, "stat.txt");
  page.Derive();

  page.InternalAssert("one", u"", "File", 1, "PF");
  page.statistics.filePathType = DebugStatisticsGroup::kNameByStorage;
  page.WritePageDebugLogLine("Count", page.PageName(), "two", "File", 2, 0);
  EXPECT_EQ(directory.Read("stat.txt"), "scan.tif\tAssert\t\"one\"\nbook.store\t0\tCount\t\"two\"\n");
}

TEST_F(DebugSetting, AnUnwritableFileTurnsStatisticsOff) {
  global.enabled = true;
  EnableStatistics(global.statistics, "missing/stat.txt");
  global.Derive();
  EXPECT_FALSE(global.statistics.enabled);
}

TEST_F(DebugSetting, TheLibrarysFileIsLoadedAndItsTextDumpSurvivesTheCleanUp) {
  const TempDataDirectory data;
  data.Write("dump/stale.txt", "");
  data.Write("formatter.sts", StrFormat("Formatter.global.fontsizeMetric = 2\nFormatter.debug = 1\n"
                                        "Formatter.debug.df = 1\nFormatter.debug.df.dump = 1\n"
                                        "Formatter.debug.dump = 1\nFormatter.debug.dump.dumpDir = %S\n",
                                        data.WidePath("dump")));
  GlobalFormatterSettingImpl settings;
  settings.LoadFormatterSettings();

  int metric = 0;
  EXPECT_EQ(settings.GetFontsizeMetric(metric), 2);
  EXPECT_FALSE(fs::exists(data.Path("dump/stale.txt")));
  EXPECT_TRUE(fs::exists(data.Path("dump/DocFormatter.txt")));
}

}  // namespace

// The keys a settings file names, with the values a fresh collection saves.
TEST_F(DebugSetting, EveryDebugKeyIsSavedWithItsDefault) {
  FormatterSettingImpl settings(kRecCreateSettingsCollection(0));
  settings.SaveToFile(directory.WidePath("out.sts"));
  const std::string saved = directory.Read("out.sts");

  for (const char* line : {
           "Formatter.debug = false\n",
           "Formatter.debug.draw.screenHeight = 1150\n",
           "Formatter.debug.draw.screenWidth = 1600\n",
           "Formatter.debug.dump.dumpDir =\n",
           "Formatter.debug.dump.keepLast = 0\n",
           "Formatter.debug.statistics.enabledCategories = *\n",
           "Formatter.debug.statistics.filePathType = 1\n",
           "Formatter.debug.statistics.debugWnd = false\n",
           "Formatter.debug.check.breakImmediately = false\n",
           "Formatter.debug.check.numOfError = 0\n",
           "Formatter.debug.df.enabledDrawPoints = *\n",
           "Formatter.pf.debug.draw.drawImage = false\n",
           "Formatter.pf.debug.draw.xPos = 0\n",
           "Formatter.pf.debug.draw.screenWidth = 1600\n",
           "Formatter.pf.debug.draw.fm = false\n",
           "Formatter.pf.debug.draw.pd = false\n",
           "Formatter.pf.debug.dump.keepLast = 0\n",
           "Formatter.pf.debug.dump.rod = false\n",
           "Formatter.pf.debug.statistics.statisticsFilePath =\n",
           "Formatter.pf.debug.statistics.source = false\n",
           "Formatter.pf.debug.check.doAssert = false\n",
           "Formatter.pf.debug.check.rod = false\n",
           "Formatter.pf.debug.check.numOfError = 0\n",
           "Formatter.pf.debug.fm.enabledDumpPoints = *\n",
           "Formatter.pf.debug.rod.enabledCheckPoints = *\n",
           "Formatter.pf.debug.pd.enabledDumpPoints = *\n",
           "Formatter.pf.debug.pd.calcParaBreakContainsY = -1\n",
           "Formatter.pf.assert.external = false\n",
       }) {
    EXPECT_THAT(saved, HasSubstr(line));
  }
}

TEST_F(DebugSetting, AReportIsAlsoAnAssertAndRethrowsOnlyWhenAsked) {
  global.enabled = true;
  EnableStatistics(global.statistics, "stat.txt");
  global.Derive();

  global.Fault(RECERR::StoreError, "lost", u"doc", "File", 3, "DF");
  const auto reportInHandler = [&] {
    try {
      throw 7;
    } catch (int) {
      global.ReportException("caught", u"doc", "File", 4, "DF");
    }
  };
  EXPECT_NO_THROW(reportInHandler());
  global.rethrowExceptions = true;
  EXPECT_THROW(reportInHandler(), int);

  const std::string fault = StrFormat("\"lost (%s)\"\n", L_GetErrorName(RECERR::StoreError));
  EXPECT_EQ(directory.Read("stat.txt"), "doc\tFault\tDF\t" + fault + "doc\tAssert\tDF\t" + fault +
                                            "doc\tException\tDF\t\"caught\"\ndoc\tAssert\tDF\t\"caught\"\n"
                                            "doc\tException\tDF\t\"caught\"\ndoc\tAssert\tDF\t\"caught\"\n");
}
