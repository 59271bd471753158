#include "Settings.h"

#include <filesystem>

#include "CommandError.h"
#include "dibrel/Files.h"
#include "dibrel/Settings.h"
#include "dibrel/UnknownSettings.h"
#include "morvat/Formatter.h"
#include "morvat/PageFormatter.h"

namespace {

// The keys of a page formatter's own settings are unknown until one has been made.
void DeclareFormatterKeys() {
  const ScopedSettingsCollection scratch;
  PageFormatter::Create()->Release();
}

void LoadFile(const std::string& path) {
  std::string firstReport;
  SetSettingsErrorHandler([&](const std::string& report) {
    if (firstReport.empty()) firstReport = report;
  });
  const RECERR result = kRecSettingLoadW(kGetSID(), Utf8toUtf16(path));
  SetSettingsErrorHandler(nullptr);
  if (!firstReport.empty()) throw CommandError(firstReport, CommandError::kBadUsage);
  if (Failed(result)) throw CommandError(path + ": cannot be read");
}

void Assign(const std::string& assignment) {
  const size_t equals = assignment.find('=');
  if (equals == std::string::npos)
    throw CommandError("--set " + assignment + ": expected KEY=VALUE", CommandError::kBadUsage);
  const std::string key = assignment.substr(0, equals), value = assignment.substr(equals + 1);
  if (Failed(kRecSetSettingU8(kGetSID(), key, value))) {
    throw CommandError(StrFormat("\"%s\" is not a value of %s", value, key), CommandError::kBadUsage);
  }
}

// A directory of its own under the temporary one, made anew or not at all, and removed with all in it at the end.
class ScratchDirectory {
 public:
  ScratchDirectory() : m_path(Utf8Str(CFMUtil::GetTempStreamName())) {
    std::error_code error;
    // One that exists already is someone else's: nothing is written into it, and it is not removed.
    if (!std::filesystem::create_directory(m_path, error))
      throw CommandError("the settings cannot be handed to the library");
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }

  const std::filesystem::path& Path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

// Points the data directory somewhere else while it lives.
class DataDirectoryAt {
 public:
  explicit DataDirectoryAt(const std::filesystem::path& directory) {
    kRecSetDataPathW(Utf8toUtf16(directory.native()));
  }
  DataDirectoryAt(const DataDirectoryAt&) = delete;
  ~DataDirectoryAt() { kRecSetDataPathW(m_previous); }

 private:
  std::u16string m_previous = kRecGetDataPathW();
};

// The library reads its own debug group ("Formatter.debug") only as its first InitFormatter loads "formatter.sts" from
// the data directory. So the settings as they now stand become that file of a fresh start, in a directory of its own,
// and the data directory is given back afterwards.
void RestartLibraryWithSettings() {
  const ScratchDirectory directory;
  const RECERR saved = kRecSettingSaveW(kGetSID(), kRecSettingGetHandle("formatter"),
                                        Utf8toUtf16((directory.Path() / "formatter.sts").native()));
  if (Failed(saved)) throw CommandError("the settings cannot be handed to the library");
  QuitFormatter();
  const DataDirectoryAt data(directory.Path());
  InitFormatter();
}

}  // namespace

void StartLibrary(bool withSettings) {
  if (!withSettings) {
    InitFormatter();
    return;
  }
  const ScratchDirectory empty;
  const DataDirectoryAt data(empty.Path());
  InitFormatter();
}

void ApplySettings(const std::string& file, const std::vector<std::string>& assignments) {
  if (file.empty() && assignments.empty()) return;
  // Where the library's first start would have read it.
  const std::u16string own = kRecGetDataPathW() + u"formatter.sts";
  if (CFMUtil::IsExistingStream(own)) kRecSettingLoadW(kGetSID(), own);
  DeclareFormatterKeys();
  const std::set<std::string> unknownBefore = kRecListUnknownSettingsU8(kGetSID());
  if (!file.empty()) LoadFile(file);
  for (const std::string& assignment : assignments) Assign(assignment);
  for (const std::string& key : kRecListUnknownSettingsU8(kGetSID())) {
    if (!unknownBefore.contains(key)) throw CommandError("unknown setting " + key, CommandError::kBadUsage);
  }
  RestartLibraryWithSettings();
}
