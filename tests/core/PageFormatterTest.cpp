/*
 * Runs small pages through PageFormatter and the store exports, then checks what the store holds
 * afterwards: text, page state, layers, log lines and error codes. Pages enter either formatted,
 * through document.Add, or as bare physical pages, through HPage2PhysDorvuID; the calls on stored
 * pages then work from those. A successful run replaces the logical page of its target, so the
 * tests of refused and failed runs compare its id before and after. Settings and callbacks put on
 * the fixture's formatter stay in force for later calls in the same test, which is why some are
 * switched back midway.
 */
#include <gmock/gmock.h>

#include "core/PageFormatterImpl.h"
#include "dorvu/Store.h"
#include "morvat/PageExports.h"
#include "support/Format.h"
#include "support/LogCapture.h"
#include "support/ScopedSetting.h"
#include "support/TempDirectory.h"
#include "zontak/Hocr.h"
#include "zontak/MANWIN.h"
#include "zontak/Modules.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

CPage PageSaying(const char* text) {
  PageBuilder page;
  page.Label({1440, 1440}, text);
  return page.Build(300);
}

// Returns the first image on the physical layer of a page. The iterator has to be initialised
// before the first L_PPGNextPImageId, and no return code is looked at, so the page must have a
// physical layer with an image on it.
LS_OBJID ImageOf(LS_OBJID page) {
  LS_OBJID layer, image;
  L_PGGetPhysicalPage(page, &layer);
  L_PPGInitPImageIterator(layer);
  L_PPGNextPImageId(layer, &image);
  return image;
}

class PageFormatterTest : public testing::Test {
 protected:
  // Stores the physical side only, with no formatter run, so the page has something to be
  // formatted from but no logical text yet.
  LS_OBJID Unformatted(const char* text) {
    CPage page = PageSaying(text);
    const LS_OBJID id = document.AddEmptyPage();
    EXPECT_EQ(HPage2PhysDorvuID(&page, id), RECERR::Ok);
    return id;
  }

  // Makes runs stop at the first progress report that reaches percent: with 65, a report of 64
  // goes on and one of 65 or 70 stops. The callback gets the address of m_stopAt, not a copy, so
  // the value has to live in the fixture and outlast this call. A second StopAt moves the limit.
  void StopAt(int percent) {
    m_stopAt = percent;
    const auto callback = [](int now, void* stopAt) -> int { return now >= *static_cast<int*>(stopAt); };
    document.Formatter().GetSetting()->SetProgressCallback(callback, &m_stopAt);
  }

  // Members are built from top to bottom and destroyed in reverse: the setting is made inside the
  // fresh collection, and the document is created after both and gone before either is undone.
  ScopedSettingsCollection collection;
  ScopedSetting simple{"Formatter.pf.simplePF", true};
  TestDocument document;
  TempDirectory directory;

 private:
  int m_stopAt = 0;
};

TEST_F(PageFormatterTest, APageWithoutZonesGetsAnEmptyLogicalPageOfItsSize) {
  const LogCapture log;
  const FormattedPage result = document.Add(PageBuilder().Build(300));

  // In twips, 1440 to the inch: 12240 / 1440 = 8.5 and 15840 / 1440 = 11 inches.
  EXPECT_EQ(result.Size(), (_LS_SIZE{12240, 15840}));
  EXPECT_THAT(result.Areas(), IsEmpty());
  EXPECT_EQ(result.State(), L_PS_PAGE_FORMATTED);
  // ElementsAre wants exactly these lines in this order, so the doubled end line counts, and so
  // does the save, which an empty page goes through as well.
  EXPECT_THAT(log.texts, ElementsAre("Begin Page Formatter", "Begin PageFormatterMain",
                                     "Empty Page. There isn't any zone.", "End PageFormatterMain",
                                     "End PageFormatterMain", "Begin Save to Dorvu", "End Page Formatter"));
}

TEST_F(PageFormatterTest, FormatsStorePagesAndLeavesTheSourceAsItIs) {
  const FormattedPage source = document.Add(PageSaying("Source"));
  const FormattedPage target = document.Add(PageSaying("Old"));
  // The ids are taken before the run, because afterwards the target answers with its new logical
  // page and the old one could no longer be looked up.
  const LS_OBJID sourceLayer = source.LogicalPage(), oldTargetLayer = target.LogicalPage();

  ASSERT_EQ(document.Formatter().FormatPage(source.Id(), target.Id()), RECERR::Ok);
  EXPECT_EQ(target.Text(), "Source\n");
  EXPECT_FALSE(L_IsValidObj(oldTargetLayer));
  EXPECT_EQ(source.LogicalPage(), sourceLayer);
  EXPECT_EQ(source.Text(), "Source\n");

  // Two flags with different fates: formatting drops L_PS_HEADINGS, keeps L_PS_NEW_PAGE and adds
  // its own three.
  L_PGSetPageState(source.Id(), L_PS_HEADINGS | L_PS_NEW_PAGE);
  ASSERT_EQ(document.Formatter().FormatPageInPlace(source.Id()), RECERR::Ok);
  EXPECT_FALSE(L_IsValidObj(sourceLayer));
  EXPECT_EQ(source.Text(), "Source\n");
  EXPECT_EQ(source.State(), L_PS_NEW_PAGE | L_PS_PAGE_FORMATTED | L_PS_PAGE_STYLES | L_PS_HAS_TEXT);
}

TEST_F(PageFormatterTest, TheImageAndTheTimesOfRecognitionOutliveFormatting) {
  const LS_OBJID page = document.AddEmptyPage();
  {
    // The scan dies with this block, so the second run and the checks after it can only use what
    // the store has kept.
    CPage scan = PageBuilder().Scan(100);
    // Three different values, so that a mix-up of the fields would show: the reading time has to
    // come back as 8, not 7 or 9.
    const STATISTIC times{.recognitionTime = 7, .readingTime = 8, .preprocessingTime = 9};
    ASSERT_EQ(document.Formatter().FormatRecognizedPage(&scan, page, 0, &times), RECERR::Ok);
  }
  ASSERT_EQ(document.Formatter().FormatPageInPlace(page), RECERR::Ok);

  _LS_IMGINFO info;
  L_PIGetImgInfo(ImageOf(page), &info);
  // 8.5 by 11 inches at 100 pixels to the inch gives 850 by 1100.
  EXPECT_EQ(info.size, (tagSIZE{850, 1100}));
  CPage* pixels = nullptr;
  ASSERT_EQ(L_PIGetHImg(ImageOf(page), &pixels), RECERR::Ok);
  EXPECT_TRUE(pixels->GetImage(IMAGEINDEX::Current)->HasPixels());
  uint32_t time = 0;
  L_PGGetStatistics(page, L_STAT_READING_TIME, &time);
  EXPECT_EQ(time, 8u);
}

// A page read from hOCR has no pixels and names no file to load them from, by design: formatted again, it reports no
// image missing, while the image of a page that names one that cannot be loaded is.
TEST(PageFormatterImage, APageThatNeverHadAnImageReportsNoneMissing) {
  TestDocument document;
  const FormattedPage page = document.Add(ParseHocr("<div class='ocr_page' title='bbox 0 0 2550 3300'><span "
                                                    "class='ocrx_word' title='bbox 300 300 900 360'>Words</span></div>",
                                                    "page.hocr")
                                              .at(0));
  // As a store read back from its file holds it: the page that the run was given is gone.
  L_PIAttachHImg(ImageOf(page.Id()), nullptr);
  {
    const LogCapture log;
    ASSERT_EQ(document.Formatter().FormatPageInPlace(page.Id()), RECERR::Ok);
    EXPECT_THAT(log.errors, IsEmpty());
  }
  EXPECT_EQ(page.Text(), "Words\n");

  L_PISetFileImage(ImageOf(page.Id()), u"/no/such/scan.png", 0);
  const LogCapture log;
  // The image that cannot be loaded is only logged; the run itself still answers Ok.
  ASSERT_EQ(document.Formatter().FormatPageInPlace(page.Id()), RECERR::Ok);
  EXPECT_THAT(log.errors, Contains(HasSubstr("L_PIGetHImg")));
}

// Each call here must leave the target as it was. The logical page id and the text are compared
// once, after the last refusal, and so speak for all of them.
TEST_F(PageFormatterTest, RefusalsLeaveTheTargetUntouched) {
  const FormattedPage target = document.Add(PageSaying("Kept"));
  const LS_OBJID layer = target.LogicalPage();
  const LS_OBJID source = Unformatted("New");
  PageFormatter& formatter = document.Formatter();
  CPage page = PageSaying("New"), secret = PageSaying("Secret");
  secret.SetTxtProtected(true);

  // Protected text has its own code, and the formatter and the export both give it; the other
  // refusals answer FormatterFailed.
  EXPECT_EQ(formatter.FormatRecognizedPage(&secret, target.Id()), RECERR::TextProtected);
  EXPECT_EQ(HPage2PhysDorvuID(&secret, target.Id()), RECERR::TextProtected);
  EXPECT_EQ(formatter.FormatRecognizedPage(nullptr, target.Id()), RECERR::FormatterFailed);
  EXPECT_EQ(formatter.FormatPage(document.AddEmptyPage(), target.Id()), RECERR::FormatterFailed);
  {
    // The workflow breaks off before it has made any text: its form cannot be read, or the source has no page.
    formatter.GetSetting()->SetReadLFR(directory.WidePath("missing.lfr").c_str());
    const LogCapture log;
    EXPECT_EQ(formatter.FormatRecognizedPage(&page, target.Id()), RECERR::FormatterFailed);
    EXPECT_EQ(formatter.FormatPageInPlace(target.Id()), RECERR::FormatterFailed);
    EXPECT_THAT(log.texts, Contains("Error in ReadFormIntoPage"));
    formatter.GetSetting()->SetReadLFR(u"");
    // With rethrow on, the same failure arrives as a thrown RECERR instead of a return value. It
    // has to be off again before the calls below, which compare returned codes.
    formatter.GetSetting()->SetRethrowOnError(true);
    EXPECT_THROW(formatter.FormatPage(document.AddEmptyPage(), target.Id()), RECERR);
    formatter.GetSetting()->SetRethrowOnError(false);
  }
  // From here to the end of the test simple mode is off, and the callback set next stays installed
  // for the runs on stored pages too.
  formatter.GetSetting()->SetSimplePF(false);
  StopAt(65);
  EXPECT_EQ(formatter.FormatRecognizedPage(&page, target.Id()), RECERR::Stopped);
  // The runs on stored pages do not answer a stop, but the stop has left them a page without its paragraphs.
  EXPECT_EQ(formatter.FormatPage(source, target.Id()), RECERR::FormatterFailed);
  EXPECT_EQ(formatter.FormatPageInPlace(target.Id()), RECERR::FormatterFailed);

  EXPECT_EQ(target.LogicalPage(), layer);
  EXPECT_EQ(target.Text(), "Kept\n");
  // Saved after the stop, the page would have lost its words for good: formatting it again would find none.
  StopAt(101);
  // The limit of 101 lies above the 100 of a finished run, so the callback never asks for a stop
  // and the run goes through to its save.
  EXPECT_EQ(formatter.FormatPageInPlace(target.Id()), RECERR::Ok);
  EXPECT_EQ(target.Text(), "Kept\n");
}

// A target that is no store page cannot take the page's layers: neither the export nor the formatter calls that a
// success.
TEST_F(PageFormatterTest, ASaveThatCannotCreateTheLayersFails) {
  // A valid id of the wrong kind: an image, not a page.
  const LS_OBJID notAPage = ImageOf(Unformatted("Lost"));
  CPage page = PageSaying("Lost");
  const LogCapture log;

  // The same cause gives two codes, ConversionFailed from the export and FormatterFailed from the
  // formatter. One capture serves both calls, so each check looks for the log line of its own
  // call.
  EXPECT_EQ(HPage2PhysDorvuID(&page, notAPage), RECERR::ConversionFailed);
  EXPECT_THAT(log.texts, Contains("Error in HPage2PhysDorvuID"));
  EXPECT_EQ(document.Formatter().FormatRecognizedPage(&page, notAPage), RECERR::FormatterFailed);
  EXPECT_THAT(log.texts, Contains("Error in DoPageFormat!"));
}

// Stopped does not mean that nothing was saved. The callback first fires at 100, when the page is
// already in the store, whereas the stop at 65 in the test of refusals comes before the save.
TEST_F(PageFormatterTest, AStopAtTheEndComesAfterTheSave) {
  StopAt(100);
  CPage page = PageSaying("Saved");
  const FormattedPage target(document.AddEmptyPage());
  EXPECT_EQ(document.Formatter().FormatRecognizedPage(&page, target.Id()), RECERR::Stopped);
  EXPECT_EQ(target.Text(), "Saved\n");
  // The limit is still 100 here, yet the run answers Ok, as runs on stored pages do not answer a
  // stop.
  EXPECT_EQ(document.Formatter().FormatPageInPlace(target.Id()), RECERR::Ok);
  EXPECT_EQ(target.Text(), "Saved\n");
}

TEST_F(PageFormatterTest, AFailedSaveIsAFailureAndLeavesTheSourceAlone) {
  const FormattedPage source = document.Add(PageSaying("Source"));
  // The target of both calls below is the source's own logical page, so a save that cleared its
  // target before checking it would destroy the source's text.
  const LS_OBJID layer = source.LogicalPage();
  CPage page = PageSaying("Lost");
  const LogCapture log;

  // A logical page is no store page: nothing can be saved into it.
  EXPECT_EQ(document.Formatter().FormatPage(source.Id(), layer), RECERR::FormatterFailed);
  EXPECT_EQ(document.Formatter().FormatRecognizedPage(&page, layer), RECERR::FormatterFailed);
  EXPECT_THAT(log.texts, Contains("Error in DoPageFormat!"));
  EXPECT_TRUE(L_IsValidObj(layer));
  EXPECT_EQ(source.LogicalPage(), layer);
  EXPECT_EQ(source.Text(), "Source\n");
}

TEST_F(PageFormatterTest, PageFilesAreNeverOverwrittenOrLeftEmpty) {
  const LS_OBJID source = Unformatted("Filed");
  CPage page = PageSaying("Filed");
  const std::u16string taken = directory.Write("taken", "precious"), fresh = directory.WidePath("fresh");

  // A file that exists is refused, with FileNotCreated by the formatter and ConversionFailed by
  // the export, and its content must survive both.
  EXPECT_EQ(document.Formatter().FormatPageToFile(source, taken.c_str()), RECERR::FileNotCreated);
  EXPECT_EQ(HPage2PhysDorvuFile(&page, taken.c_str()), RECERR::ConversionFailed);
  EXPECT_EQ(directory.Read("taken"), "precious");

  // The source is empty, so the run fails and must not leave a file behind. The next call uses the
  // same path and would be refused if one were there.
  EXPECT_EQ(document.Formatter().FormatPageToFile(document.AddEmptyPage(), fresh.c_str()), RECERR::FormatterFailed);
  ASSERT_EQ(document.Formatter().FormatPageToFile(source, fresh.c_str()), RECERR::Ok);
  // The text is read through this handle, so the page is closed only after the comparison.
  const LS_OBJID filed = L_OpenDorvuPage(fresh.c_str(), L_OM_READ_ONLY);
  EXPECT_EQ(FormattedPage(filed).Text(), "Filed\n");
  L_CloseDorvuPage(filed);
}

// Stands outside the fixture, so that no document is set up first. Create still hands out a
// formatter and counts it, but a run with it fails. Counts are taken relative to before, so
// formatters alive elsewhere do not matter.
TEST(PageFormatterLife, NeedsTheLibraryInitialisedAndLeavesTheListWhenReleased) {
  const size_t before = LivePageFormatterCount();
  const LS_OBJID target = L_NewDorvuPage();
  CPage page = PageSaying("Early");
  {
    // The end of this block releases the formatter, which has to take it off the count.
    const UniquePageFormatter formatter(PageFormatter::Create());
    EXPECT_EQ(LivePageFormatterCount(), before + 1);
    EXPECT_EQ(formatter->FormatRecognizedPage(&page, target), RECERR::FormatterFailed);
  }
  EXPECT_EQ(LivePageFormatterCount(), before);
  L_CloseDorvuPage(target);
}

TEST_F(PageFormatterTest, TheDebugCopyIsNamedAfterTheImage) {
  const ScopedSetting copy("Formatter.pf.debug.savePhysPage", directory.Path().string());
  PageBuilder page;
  page.Label({1440, 1440}, "Copied");
  CPage scan = page.Scan(100);
  // Folder and extension are dropped from the name: /scans/doc.tif gives doc_LP_0.lff for the page
  // and doc_I_0.jpg for the image. The 3 does not show up in either.
  scan.SetSource("/scans/doc.tif", 3);

  EXPECT_EQ(document.Add(scan).Text(), "Copied\n");
  EXPECT_TRUE(std::filesystem::exists(directory.Path("doc_LP_0.lff")));
  EXPECT_TRUE(std::filesystem::exists(directory.Path("doc_I_0.jpg")));

  // A copy that cannot be made is logged; the page is formatted all the same.
  const LogCapture log;
  // The same scan leads to the same file names, which the first run has already taken.
  const FormattedPage again(document.AddEmptyPage());
  EXPECT_EQ(document.Formatter().FormatRecognizedPage(&scan, again.Id()), RECERR::Ok);
  EXPECT_EQ(again.Text(), "Copied\n");
  EXPECT_THAT(log.errors, Contains(HasSubstr("L_NewDorvuPage")));
}

TEST_F(PageFormatterTest, CheckpointsDumpTheTreeAndHandThePageToTheConversionModule) {
  // Static because the lambdas below become plain function pointers and so cannot capture
  // anything; a static local can be used without a capture.
  static std::string converted;
  // The typed pointers are needed for the registration: a lambda itself cannot go through
  // reinterpret_cast, a function pointer can.
  int (*init)(const char*) = [](const char*) { return 0; };
  int (*create)(int, int) = [](int, int) { return 0; };
  // Copies the text while the call is running, so the test does not depend on the page staying
  // open after it.
  int (*write)(int, LS_OBJID, const char*) = [](int, LS_OBJID page, const char*) {
    converted = FormattedPage(page).Text();
    return 0;
  };
  kRecRegisterInternalModule("ConvInfo.dlc", {{"InitConv", reinterpret_cast<ModuleEntry>(init)},
                                              {"CreateConv", reinterpret_cast<ModuleEntry>(create)},
                                              {"WriteToFile", reinterpret_cast<ModuleEntry>(write)}});
  // These settings have to be in place before document.Add, since that is the call that formats
  // the page and reaches the checkpoints.
  const ScopedSetting debug("Formatter.pf.debug", true), dump("Formatter.pf.debug.dump", true);
  const ScopedSetting where("Formatter.pf.debug.dump.dumpDir", directory.Path().string());
  const ScopedSetting xml("Formatter.pf.debug.dump.afterPF", directory.Path("after.xml").string());
  const ScopedSetting dumpMode("Formatter.pf.debug.dump.dorvuAfterPF", "stored");

  document.Add(PageSaying("Dumped"));
  // The module table is global, so it is emptied again, or later tests would still reach the
  // functions registered here.
  kRecRegisterInternalModule("ConvInfo.dlc", {});

  EXPECT_THAT(directory.Read("after.xml"), HasSubstr("LArea"));
  EXPECT_EQ(converted, "Dumped\n");
}

TEST_F(PageFormatterTest, StorePagesCanBeDumpedAndDrawn) {
  const LS_OBJID page = document.Add(PageSaying("Shown")).Id();
  DumpStorage2Xml(document.Storage(), directory.WidePath("all.xml").c_str());
  DumpPage(page, directory.WidePath("page.xml").c_str());
  // The dump of a storage shows the logical areas without the physical zones; the dump of a single
  // page shows the zones.
  EXPECT_THAT(directory.Read("all.xml"), AllOf(HasSubstr("DumpDate"), HasSubstr("LArea"), Not(HasSubstr("<PZone"))));
  EXPECT_THAT(directory.Read("page.xml"), HasSubstr("<PZone"));

  MANWIN::set_directory(directory.Path().string());
  // Passed by reference: the first draw finds null and sets it to a window, the second must draw
  // into that same window instead of opening another.
  MANWIN* window = nullptr;
  DrawPage2WinMan(page, "page", window);
  const MANWIN* first = window;
  DrawPage2WinMan(page, "page", window);
  // The directory is shared by all windows, so it is set back before the checks.
  MANWIN::set_directory(".");
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(window, first);

  const LogCapture log;
  // The folder "no" does not exist, so nothing can be written, yet the answer is Ok: the log is
  // the only place where this failure shows.
  EXPECT_EQ(DumpStorage2Xml(document.Storage(), directory.WidePath("no/all.xml").c_str()), RECERR::Ok);
  EXPECT_THAT(log.texts, Contains(HasSubstr("Error in DumpStorage2Xml!")));
}

}  // namespace
