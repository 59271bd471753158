/*
 * Carries out the four subcommands, each as a run from a library session through a Store to
 * printed text. RunFormat fills a new store from page files, while the others open an existing one
 * read-only and work on it in memory. Every failure is thrown as a CommandError, so the order of
 * steps decides what is left behind: files are written late, and standard output comes last.
 */
#include "Commands.h"

#include <filesystem>
#include <iostream>

#include "CommandError.h"
#include "PageSource.h"
#include "Progress.h"
#include "Search.h"
#include "Settings.h"
#include "dibrel/Files.h"
#include "dorvu/Store.h"
#include "morvat/DocFormatter.h"
#include "morvat/PageExports.h"
#include "store/Failures.h"
#include "store/Printers.h"
#include "store/StorePage.h"
#include "zontak/MANWIN.h"

namespace fs = std::filesystem;

namespace {

// Must be the first object in a command, so that it is destroyed last, after the Store has closed
// its storage.
struct LibrarySession {
  explicit LibrarySession(bool withSettings = false) { StartLibrary(withSettings); }
  ~LibrarySession() { QuitFormatter(); }
};

// Shows the failures that are logged while it lives.
class Warnings {
 public:
  // The sink keeps a reference to `progress`, which must therefore outlive this object. The sink
  // that was there before is put back at the end.
  explicit Warnings(Progress& progress)
      : m_previous(L_SetLogSink([&progress](const _LS_LOGRECORD& record) {
          if (from_store::ReportsFailure(record)) progress.Warn(record.text);
        })) {}
  ~Warnings() { L_SetLogSink(m_previous); }

 private:
  L_LOGSINK m_previous;
};

// Only a store may be overwritten: a slip of the hand must not cost a scan.
void CheckReplaceable(const std::string& path) {
  // A path that does not exist passes, and so does the empty one that stands for no store file.
  if (fs::exists(path) && L_GetStreamType(Utf8toUtf16(path).c_str(), nullptr) != L_STREAM_STORAGE) {
    throw CommandError(path + ": exists and is not a store file");
  }
}

// A document in memory. No file changes until it is saved.
class Store {
 public:
  Store() : m_storage(L_NewDorvuStorage()) { L_SAddNewLogicalDocument(m_storage); }
  // The image files that a store names are not opened: it may come from anywhere.
  explicit Store(const std::string& path) {
    // Asked first, so that a missing file and a file that is no store get different messages. A
    // directory counts as missing here.
    if (!fs::is_regular_file(path)) throw CommandError(path + ": no such file");
    m_storage = L_OpenDorvuStorage(Utf8toUtf16(path).c_str(), L_OM_READ_ONLY);
    if (!m_storage) throw CommandError(path + ": not a readable store file");
  }
  // A copy would close the same storage a second time.
  Store(const Store&) = delete;
  ~Store() { L_CloseDorvuStorage(m_storage); }

  LS_OBJID Storage() const { return m_storage; }

  LS_OBJID AddPage(const std::string& name) const {
    LS_OBJID document;
    L_SGetLogicalDocument(m_storage, &document);
    const LS_OBJID page = L_DDAddPage(document, Utf8toUtf16(name).c_str());
    // The id stays in use after this: the caller formats into the page.
    L_PGClosePage(page);
    return page;
  }

  void SaveAs(const std::string& path) const {
    const RECERR result = L_SaveDorvuStorageAs(m_storage, Utf8toUtf16(path).c_str());
    if (Failed(result)) throw CommandError(path + ": cannot be written", result);
  }

 private:
  LS_OBJID m_storage;
};

RECERR KeepPixels(const CPage& recognised, LS_OBJID page) {
  LS_OBJID physicalPage;
  LS_OBJID image;
  L_PGGetPhysicalPage(page, &physicalPage);
  L_PPGInitPImageIterator(physicalPage);
  L_PPGNextPImageId(physicalPage, &image);
  // Only the first image of the page gets the pixels. A page without one is no failure.
  return image ? L_PIKeepPixels(image, recognised) : RECERR::Ok;
}

void FormatPages(const FormatOptions& options, const Store& store, Progress& progress) {
  const UniquePageFormatter formatter(PageFormatter::Create());
  // The formatter is given a bare pointer. It is gone when this function returns, before the
  // caller's `progress`.
  formatter->GetSetting()->SetProgressCallback(Progress::Callback, &progress);
  for (const std::string& file : options.pageFiles) {
    progress.Begin(file);
    ReadPages(file, [&](CPage& page, const std::string& name) {
      // A file may hold several pages, so each page is announced by its own name after the file's.
      progress.Begin(name);
      const LS_OBJID target = store.AddPage(name);
      RECERR result = formatter->FormatRecognizedPage(&page, target);
      // The pixels are kept only if there will be a store file to hold them.
      if (Succeeded(result) && !options.storeFile.empty()) result = KeepPixels(page, target);
      // Comes before the look at `result`: a run that the user broke off must end as interrupted,
      // not as a page that cannot be formatted.
      Progress::ThrowIfInterrupted();
      if (Failed(result)) throw CommandError(name + ": cannot be formatted", result);
    });
  }
}

void FormatDocument(const Store& store, Progress& progress) {
  progress.Begin("document");
  const RECERR result = DocFormatter(kGetSID(), store.Storage(), Progress::Callback, &progress);
  // Before the result is looked at, as in FormatPages.
  Progress::ThrowIfInterrupted();
  if (Failed(result)) throw CommandError("the document cannot be formatted", result);
}

void WriteXml(LS_OBJID storage, const std::string& path) {
  // The dump gives no result that is looked at here, so this trial is what reports a path that
  // cannot be written.
  if (!OpenFile(path, "w")) throw CommandError(path + ": cannot be written");
  DumpStorage2Xml(storage, Utf8toUtf16(path).c_str());
}

// The elements are drawn into a copy of the window that shows the image, and only that copy is wanted.
void DrawPage(LS_OBJID page, const std::string& name, const std::string& directory) {
  // Stays null if the first drawing could not be made, which is reported as a fault of the
  // directory.
  MANWIN* background = nullptr;
  DrawPage2WinMan(page, (name + "-image").c_str(), background, /*imageOnly=*/true);
  if (!background) throw CommandError(directory + ": cannot be written");
  DrawPage2WinMan(page, name.c_str(), background);
  // The window with the bare image has a file of its own, and it has served its purpose.
  fs::remove(background->path());
}

void DrawPages(const from_store::Ids& pages, const std::string& directory) {
  // A directory that already exists is no error.
  std::error_code error;
  fs::create_directories(directory, error);
  if (error) throw CommandError(directory + ": " + error.message());
  MANWIN::set_directory(directory);
  // Files count from 1: pages[0] becomes page-1.
  for (size_t i = 0; i < pages.size(); ++i) DrawPage(pages[i], StrFormat("page-%d", i + 1), directory);
}

// Writes the files that were asked for, and gives what is to be printed.
std::string Render(LS_OBJID storage, const OutputOptions& output) {
  const from_store::Ids pages = from_store::Pages(storage);
  if (!output.xmlFile.empty()) WriteXml(storage, output.xmlFile);
  if (!output.drawDirectory.empty()) DrawPages(pages, output.drawDirectory);
  std::string text;
  for (const LS_OBJID page : pages) text += output.outline ? from_store::PageOutline(page) : from_store::PageText(page);
  return text;
}

void Print(const std::string& text) {
  // Without the flush, a full disk or a closed pipe might show only after the command had reported
  // success.
  if (!(std::cout << text << std::flush)) throw CommandError("the output cannot be written");
}

}  // namespace

void RunFormat(const FormatOptions& options, const OutputOptions& output) {
  const LibrarySession session(!options.settingsFile.empty() || !options.assignments.empty());
  // Before the pages are formatted, since they read it too. Any setting of the user's wins.
  if (!kRecGetOwnSettingU8(kGetSID(), "Formatter.df.mode")) *sts_formatterDFMode = DFM_Essay;
  ApplySettings(options.settingsFile, options.assignments);
  L_SetImageLoader(LoadImagePage);
  // Checked before the pages are read, so that a wrong name is not found out at the end of a long
  // run.
  CheckReplaceable(options.storeFile);
  const Store store;
  {
    // The block ends the progress display and the warnings before any text is printed.
    Progress progress;
    const Warnings warnings(progress);
    FormatPages(options, store, progress);
    FormatDocument(store, progress);
  }
  // Before the save: if the XML or the drawings fail, the store file has not been touched.
  const std::string text = Render(store.Storage(), output);
  if (!options.storeFile.empty()) store.SaveAs(options.storeFile);
  Print(text);
}

void RunShow(const std::string& storeFile, const OutputOptions& output) {
  const LibrarySession session;
  // The temporary Store lives to the end of the whole statement, so the storage is open while
  // Render reads it.
  Print(Render(Store(storeFile).Storage(), output));
}

bool RunFind(const std::string& storeFile, const std::vector<std::string>& texts) {
  const LibrarySession session;
  const std::string hits = DescribeHits(Store(storeFile).Storage(), texts);
  Print(hits);
  // No hits are an ordinary result, not an error; main turns it into the exit status.
  return !hits.empty();
}

void RunRedact(const std::string& storeFile, const std::vector<std::string>& texts, const std::string& newFile) {
  // Saved over the store that it reads, the redaction would leave no store as it was.
  std::error_code unknown;
  // Compares the files and not the spelling, so a link or another path to STORE is caught too. If
  // NEW does not exist the call gives false, and the command goes on.
  if (fs::equivalent(storeFile, newFile, unknown)) {
    throw CommandError(newFile + ": is STORE itself; redact writes a new store", CommandError::kBadUsage);
  }
  const LibrarySession session;
  CheckReplaceable(newFile);
  const Store store(storeFile);
  // Changes only the document in memory. The file that was read stays as it is, and SaveAs writes
  // the result elsewhere.
  const int count = RedactAll(store.Storage(), texts);
  store.SaveAs(newFile);
  Print(StrFormat("%d redacted\n", count));
}
