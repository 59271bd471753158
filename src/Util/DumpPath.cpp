#include "Util/DumpPath.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <vector>

#include "Util/GlobalFormatterSettingImpl.h"
#include "dibrel/Format.h"

namespace {

namespace fs = std::filesystem;

std::atomic<int> g_pageDumpCounter = 0;

// `fileName` is called only when a path in the dump directory is wanted.
template <class FileName>
std::u16string BuildDumpPath(const DebugDumpGroup& dump, std::u16string_view name, std::u16string_view extension,
                             int index, FileName fileName) {
  if (name.empty() || !dump.enabled) return {};
  if (name.find(u'/') != name.npos) return std::u16string(name);

  std::u16string path = dump.dumpDir;
  std::error_code ignored;
  fs::create_directory(Utf8Str(path), ignored);
  if (!path.empty() && !path.ends_with(u'/')) path += u'/';

  path += fileName();
  if (index >= 0) path += WideFormat("_%i", index);
  if (extension.starts_with(u'.')) extension.remove_prefix(1);
  const std::u16string suffix = u'.' + std::u16string(extension);
  if (!extension.empty() && !path.ends_with(suffix)) path += suffix;
  return path;
}

std::vector<fs::path> FilesIn(const fs::path& directory) {
  std::vector<fs::path> files;
  std::error_code error;
  for (fs::directory_iterator entry(directory, error), end; entry != end; entry.increment(error)) {
    if (!entry->is_directory(error)) files.push_back(entry->path());
  }
  return files;
}

void DeleteFilesIn(const fs::path& directory) {
  std::error_code ignored;
  for (const fs::path& file : FilesIn(directory)) fs::remove(file, ignored);
}

void MoveFiles(const fs::path& from, const fs::path& to) {
  std::error_code ignored;
  for (const fs::path& file : FilesIn(from)) fs::rename(file, to / file.filename(), ignored);
}

}  // namespace

std::u16string MakeDumpPath(std::u16string_view name, std::u16string_view extension, int index) {
  return BuildDumpPath(GlobalSettings().m_debug.dump, name, extension, index, [name] {
    constexpr std::u16string_view kNotInFileNames = u":\\/?*";
    std::u16string fileName(name);
    std::ranges::replace_if(
        fileName, [&](char16_t c) { return kNotInFileNames.find(c) != std::u16string_view::npos; }, u'_');
    return fileName;
  });
}

std::u16string MakeDumpPathUtf8(std::string_view name, std::string_view extension, int index) {
  return MakeDumpPath(Utf8toUtf16(name), Utf8toUtf16(extension), index);
}

std::u16string MakePageDumpPath(const DebugDumpGroup& dump, std::u16string_view name, std::u16string_view extension,
                                int pageNumber) {
  return BuildDumpPath(dump, name, extension, pageNumber,
                       [name] { return WideFormat("%04d%S", ++g_pageDumpCounter, name); });
}

std::u16string MakePageDumpPathUtf8(const DebugDumpGroup& dump, std::string_view name, std::string_view extension,
                                    int pageNumber) {
  return MakePageDumpPath(dump, Utf8toUtf16(name), Utf8toUtf16(extension), pageNumber);
}

void PrepareDumpDirectory(DebugDumpGroup& dump) {
  std::error_code ignored;
  const std::string directory = Utf8Str(dump.dumpDir.Get());
  if (directory.empty() || (fs::exists(directory, ignored) && !fs::is_directory(directory, ignored))) {
    dump.dumpDir.Reset();
    dump.enabled.Reset();
    return;
  }

  const bool holdsDumps = LowerCased(directory).find("dump") != std::string::npos;
  if (dump.keepLast > 0) {
    const fs::path oldDirectory = directory.substr(0, directory.find_last_not_of('/') + 1) + "_Old";
    if (holdsDumps) DeleteFilesIn(oldDirectory);
    fs::create_directory(oldDirectory, ignored);
    if (holdsDumps) MoveFiles(directory, oldDirectory);
  } else if (holdsDumps) {
    DeleteFilesIn(directory);
  }
  fs::create_directory(directory, ignored);
}
