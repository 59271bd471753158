// Run build/release/bin/morvat_bench. The peak memory is the process's, so filter for one document size at a time.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <vector>

#include "dibrel/Format.h"
#include "dorvu/Store.h"
#include "morvat/DocFormatter.h"
#include "morvat/PageFormatter.h"
#include "recogniser/Recogniser.h"
#include "support/PageBuilder.h"
#include "zontak/Recognition.h"

namespace {

// An empty storage with one logical document, both alive as long as the object. The initialisers
// run in the order in which the members are declared, so m_storage must stay in front of
// m_document, which is made from it.
class Document {
 public:
  Document() : m_storage(L_NewDorvuStorage()), m_document(L_SAddNewLogicalDocument(m_storage)) { InitFormatter(); }
  ~Document() {
    // The storage is closed while the formatter is still running, and the formatter is quit last.
    L_CloseDorvuStorage(m_storage);
    QuitFormatter();
  }

  LS_OBJID Storage() const { return m_storage; }
  LS_OBJID AddPage() const { return L_DDAddPage(m_document, u""); }

 private:
  LS_OBJID m_storage;
  LS_OBJID m_document;
};

// About 3,500 letters under a running header.
PageBuilder TwoColumnPage(uint32_t number = 1) {
  PageBuilder page;
  // The same words at the same place whatever the number, so a document of these pages has a
  // running header to find.
  page.Seed(number).Label({1440, 720}, "The yearly report of the society", kSmallPrint);
  // The columns run from 1440 to 5920 and from 6320 to 10800, which leaves a gutter of 400 between
  // them.
  for (const int left : {1440, 6320}) {
    ZoneBuilder column = page.Zone({left, 1440, left + 4480, 14000});
    // The numbers go on from page to page without a repeat: page 1 has headings 2 and 3, page 2
    // has 4 and 5.
    column.Paragraph(StrFormat("%d Heading", 2 * number + (left > 1440)), kHeading);
    for (int paragraph = 0; paragraph < 5; ++paragraph) column.Filler("", 8, kBody.Justified().FirstIndent(360));
    column.Tight();
  }
  page.Label({6000, 14800}, std::to_string(number));
  return page;
}

PageBuilder PageOf150Zones() {
  PageBuilder page;
  for (int zone = 0; zone < 150; ++zone) {
    // A grid of 6 columns and 25 rows. The division comes before the multiplication and gives the
    // row: zone 149 is in column 5 of row 24, with its corner at (9720, 14400). Between the zones
    // 300 is left across and 150 down.
    const tagPOINT corner{720 + zone % 6 * 1800, 720 + zone / 6 * 570};
    page.Text({corner.x, corner.y, corner.x + 1500, corner.y + 420}, "", kSmallPrint);
  }
  return page;
}

// The page is built and the target added before the loop, so only the formatting is timed. All
// iterations format the same page into the same target.
void FormatPage(benchmark::State& state, const PageBuilder& builder) {
  const Document document;
  const UniquePageFormatter formatter(PageFormatter::Create());
  CPage page = builder.Build(CImage::kDefaultDpi);
  const LS_OBJID target = document.AddPage();
  for (auto _ : state) {
    // The error marks the run as failed, and the loop ends with this iteration.
    if (Failed(formatter->FormatRecognizedPage(&page, target))) state.SkipWithError("the page was not formatted");
  }
  state.counters["letters"] = static_cast<double>(page.Letters().GetText().size());
}
// The macro puts its last argument into the call that it generates, so the builder is made before
// FormatPage begins and costs no measured time.
BENCHMARK_CAPTURE(FormatPage, TwoColumns, TwoColumnPage())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FormatPage, Zones150, PageOf150Zones())->Unit(benchmark::kMillisecond);

// The yardstick for the others.
void RecogniseTwoColumns(benchmark::State& state) {
  InstallRecogniser("eng");
  // Drawn once, before the clock starts.
  const CPage scan = TwoColumnPage().Scan();
  for (auto _ : state) {
    // A new page in each round, given nothing but the image, so that no round finds the letters of
    // the one before. Handing over the image is part of the time.
    CPage page;
    page.SetPageImage(*scan.GetImage(IMAGEINDEX::Current));
    if (Failed(kRecRecognizeU8(0, &page))) state.SkipWithError("the page was not recognised");
  }
}
// Real time, since the library otherwise goes by the CPU time of the main thread, which leaves out
// waiting and work on other threads.
BENCHMARK(RecogniseTwoColumns)->Unit(benchmark::kMillisecond)->UseRealTime();

// Its pages, and then all the passes over the document.
void FormatDocument(benchmark::State& state) {
  const ScopedSettingsCollection settings;
  *sts_formatterDFMode = DFM_Full;
  for (auto _ : state) {
    const Document document;
    const UniquePageFormatter formatter(PageFormatter::Create());
    for (uint32_t number = 1; number <= state.range(); ++number) {
      // Building the page is the bench's own work and is kept out of the time. Adding it to the
      // document and formatting it are counted.
      state.PauseTiming();
      CPage page = TwoColumnPage(number).Build(CImage::kDefaultDpi);
      state.ResumeTiming();
      formatter->FormatRecognizedPage(&page, document.AddPage());
    }
    if (Failed(DocFormatter(settings.Sid(), document.Storage(), nullptr, nullptr)))
      state.SkipWithError("the document was not formatted");
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux gives ru_maxrss in units of 1024 bytes, so 524288 becomes 512.
  state.counters["peak MB"] = static_cast<double>(usage.ru_maxrss) / 1024;
  // The time for one page. The rate is pages by seconds and the inversion turns it round: 100
  // pages in 5 seconds are 20 a second, shown as 0.05 seconds.
  state.counters["page"] = {static_cast<double>(state.range()),
                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert};
}
// The page counter holds the pages of a single pass over the loop, so it is right only with one
// iteration.
BENCHMARK(FormatDocument)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

// A document of formatted pages under one running header, passed once, with an incremental section open on it.
class SectionDocument {
 public:
  explicit SectionDocument(uint32_t pages) {
    *sts_formatterDFMode = DFM_Essay;
    const UniquePageFormatter formatter(PageFormatter::Create());
    for (uint32_t number = 1; number <= pages; ++number) {
      CPage page = TwoColumnPage(number).Build(CImage::kDefaultDpi);
      const LS_OBJID target = m_document.AddPage();
      formatter->FormatRecognizedPage(&page, target);
      m_pages.push_back(target);
    }
    // The section is opened only after the pass over the whole document has succeeded; after a
    // failure the second call is not made and Ready() stays false.
    m_ready = Succeeded(DocFormatter(m_settings.Sid(), Storage(), nullptr, nullptr)) &&
              Succeeded(StartIncrementalSection(m_settings.Sid(), Storage(), nullptr, nullptr));
  }
  // This body runs before the members are destroyed, so the storage is still open here.
  ~SectionDocument() { EndIncrementalSection(Storage(), nullptr, nullptr); }

  bool Ready() const { return m_ready; }
  int Sid() const { return m_settings.Sid(); }
  LS_OBJID Storage() const { return m_document.Storage(); }
  // In the order they were added, which the moves leave alone.
  const std::vector<LS_OBJID>& Pages() const { return m_pages; }

 private:
  // Destroyed last, after m_document has closed the storage. Keep it in front.
  ScopedSettingsCollection m_settings;
  Document m_document;
  std::vector<LS_OBJID> m_pages;
  bool m_ready = false;
};

// One page operation within a section of a document of `range` pages: a page in the middle moved behind another and
// back, or read again. The time is that of one call.
void MovePageInSection(benchmark::State& state) {
  const SectionDocument document(static_cast<uint32_t>(state.range()));
  if (!document.Ready()) return state.SkipWithError("the document was not formatted");
  const std::vector<LS_OBJID>& pages = document.Pages();
  // With 150 pages this is 75, so the moves go behind pages 77 and 74. The smallest argument must
  // leave a page before the middle and two after it.
  const size_t middle = pages.size() / 2;
  bool away = true;
  for (auto _ : state) {
    // Behind the page two places further on, and back behind the page before it.
    const LS_OBJID after = away ? pages[middle + 2] : pages[middle - 1];
    if (Failed(MovePage(document.Sid(), document.Storage(), pages[middle], after, nullptr, nullptr)))
      state.SkipWithError("the page was not moved");
    // Two calls restore the order: 74 75 76 77 becomes 74 76 77 75, and then 74 75 76 77 again.
    // Every second call therefore starts from the same document.
    away = !away;
  }
}
// An even count, so that there are as many moves away as moves back.
BENCHMARK(MovePageInSection)->Arg(150)->Arg(1200)->Iterations(20)->Unit(benchmark::kMillisecond);

void UpdatePageInSection(benchmark::State& state) {
  const SectionDocument document(static_cast<uint32_t>(state.range()));
  if (!document.Ready()) return state.SkipWithError("the document was not formatted");
  // The same page is read again in each iteration, and its id is looked up before the clock
  // starts.
  const LS_OBJID page = document.Pages()[document.Pages().size() / 2];
  for (auto _ : state) {
    if (Failed(UpdatePage(document.Sid(), document.Storage(), page, nullptr, nullptr, nullptr, 0)))
      state.SkipWithError("the page was not read");
  }
}
BENCHMARK(UpdatePageInSection)->Arg(150)->Arg(1200)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Set before any benchmark runs, and over a value that the caller's environment may have.
  setenv("ZONTAK_FONTS", "pinned", /*overwrite=*/1);  // the same fonts as the tests
  benchmark::Initialize(&argc, argv);
  // Initialize takes out the flags that it knows. What is left over ends the program before
  // anything is measured.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
