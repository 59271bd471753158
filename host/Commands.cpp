#include "Commands.h"

#include <filesystem>
#include <iostream>

#include "CommandError.h"
#include "PageSource.h"
#include "Progress.h"
#include "Settings.h"
#include "dibrel/Files.h"
#include "dorvu/Store.h"
#include "morvat/Formatter.h"
#include "morvat/PageExports.h"
#include "stored/Failures.h"
#include "stored/Printers.h"
#include "stored/StoredPage.h"
#include "zontak/MANWIN.h"

namespace fs = std::filesystem;

namespace {

struct LibrarySession {
  LibrarySession() { InitFormatter(); }
  ~LibrarySession() { QuitFormatter(); }
};

// Shows the failures that are logged while it lives.
class Warnings {
 public:
  explicit Warnings(Progress& progress)
      : m_previous(L_SetLogSink([&progress](const _LS_LOGRECORD& record) {
          if (stored::ReportsFailure(record)) progress.Warn(record.text);
        })) {}
  ~Warnings() { L_SetLogSink(m_previous); }

 private:
  L_LOGSINK m_previous;
};

// A new document, in memory or for a file. The file appears, or is replaced, only when `Keep` succeeds.
class NewStore {
 public:
  explicit NewStore(const std::string& path) : m_path(path), m_draft(path.empty() ? "" : path + ".part") {
    if (fs::exists(path) && L_GetStreamType(Utf8toUtf16(path).c_str(), nullptr) != L_STREAM_STORAGE) {
      throw CommandError(path + ": exists and is not a store file");
    }
    m_storage = L_NewDorvuStorage(m_draft.empty() ? nullptr : Utf8toUtf16(m_draft).c_str());
    if (!m_storage) throw CommandError(m_draft + ": cannot be created", L_GetLastError());
    m_document = L_SAddNewLogicalDocument(m_storage);
  }
  NewStore(const NewStore&) = delete;
  ~NewStore() {
    if (m_storage) L_CloseDorvuStorage(m_storage);
    std::error_code ignored;
    fs::remove(m_draft, ignored);
  }

  LS_OBJID Storage() const { return m_storage; }

  LS_OBJID AddPage(const std::string& name) const {
    const LS_OBJID page = L_DDAddPage(m_document, Utf8toUtf16(name).c_str());
    L_PGClosePage(page);
    return page;
  }

  void Keep() {
    if (m_path.empty()) return;
    const RECERR result = L_CloseDorvuStorage(std::exchange(m_storage, L_NULL_ID));
    if (Failed(result)) throw CommandError(m_path + ": cannot be written", result);
    fs::rename(m_draft, m_path);
  }

 private:
  std::string m_path;
  std::string m_draft;
  LS_OBJID m_storage;
  LS_OBJID m_document;
};

void FormatPages(const std::vector<std::string>& files, const NewStore& store, Progress& progress) {
  const UniquePageFormatter formatter(PageFormatter::Create());
  formatter->GetSetting()->SetProgressCallback(Progress::Callback, &progress);
  for (const std::string& file : files) {
    progress.Begin(file);
    ReadPages(file, [&](CPage& page, const std::string& name) {
      progress.Begin(name);
      const RECERR result = formatter->FormatRecognizedPage(&page, store.AddPage(name));
      Progress::ThrowIfInterrupted();
      if (Failed(result)) throw CommandError(name + ": cannot be formatted", result);
    });
  }
}

void WriteXml(LS_OBJID storage, const std::string& path) {
  if (!OpenFile(path, "w")) throw CommandError(path + ": cannot be written");
  DumpStorage2Xml(storage, Utf8toUtf16(path).c_str());
}

// The elements are drawn into a copy of the window that shows the image, and only that copy is wanted.
void DrawPage(LS_OBJID page, const std::string& name, const std::string& directory) {
  MANWIN* background = nullptr;
  DrawPage2WinMan(page, (name + "-image").c_str(), background, /*imageOnly=*/true);
  if (!background) throw CommandError(directory + ": cannot be written");
  DrawPage2WinMan(page, name.c_str(), background);
  fs::remove(background->path());
}

void DrawPages(const stored::Ids& pages, const std::string& directory) {
  std::error_code error;
  fs::create_directories(directory, error);
  if (error) throw CommandError(directory + ": " + error.message());
  MANWIN::set_directory(directory);
  for (size_t i = 0; i < pages.size(); ++i) DrawPage(pages[i], StrFormat("page-%d", i + 1), directory);
}

// Writes the files that were asked for, and gives what is to be printed.
std::string Render(LS_OBJID storage, const OutputOptions& output) {
  const stored::Ids pages = stored::Pages(storage);
  if (!output.xmlFile.empty()) WriteXml(storage, output.xmlFile);
  if (!output.drawDirectory.empty()) DrawPages(pages, output.drawDirectory);
  std::string text;
  for (const LS_OBJID page : pages) text += output.outline ? stored::PageOutline(page) : stored::PageText(page);
  return text;
}

void Print(const std::string& text) {
  if (!(std::cout << text << std::flush)) throw CommandError("the output cannot be written");
}

}  // namespace

void RunFormat(const FormatOptions& options, const OutputOptions& output) {
  const LibrarySession session;
  ApplySettings(options.settingsFile, options.assignments);
  L_SetImageLoader(LoadImagePage);
  NewStore store(options.storeFile);
  {
    Progress progress;
    const Warnings warnings(progress);
    FormatPages(options.pageFiles, store, progress);
  }
  const std::string text = Render(store.Storage(), output);
  store.Keep();
  Print(text);
}

// The image files that a store names are not opened: it may come from anywhere.
void RunShow(const std::string& storeFile, const OutputOptions& output) {
  if (!fs::is_regular_file(storeFile)) throw CommandError(storeFile + ": no such file");
  const LibrarySession session;
  const LS_OBJID storage = L_OpenDorvuStorage(Utf8toUtf16(storeFile).c_str(), L_OM_READ_ONLY);
  if (!storage) throw CommandError(storeFile + ": not a readable store file");
  const std::string text = Render(storage, output);
  L_CloseDorvuStorage(storage);
  Print(text);
}
