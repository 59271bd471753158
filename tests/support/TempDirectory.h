#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "dibrel/Files.h"

// An empty directory that is removed, with all in it, at the end of the scope.
class TempDirectory {
 public:
  TempDirectory() : m_path(Utf8Str(CFMUtil::GetTempStreamName())) { std::filesystem::create_directory(m_path); }
  TempDirectory(const TempDirectory&) = delete;
  ~TempDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }

  std::filesystem::path Path(const std::string& name = "") const { return m_path / name; }
  std::u16string WidePath(const std::string& name = "") const { return Utf8toUtf16(Path(name).native()); }

  // Returns the file's wide path.
  std::u16string Write(const std::string& name, const std::string& content) const {
    std::filesystem::create_directories(Path(name).parent_path());
    std::ofstream(Path(name), std::ios::binary) << content;
    return WidePath(name);
  }

  // Empty when there is no such file.
  std::string Read(const std::string& name) const {
    return (std::ostringstream() << std::ifstream(Path(name), std::ios::binary).rdbuf()).str();
  }

 private:
  std::filesystem::path m_path;
};

// One that is also the runtime's data directory, where the settings files are looked for.
class TempDataDirectory : public TempDirectory {
 public:
  TempDataDirectory() { kRecSetDataPathW(WidePath()); }
  ~TempDataDirectory() { kRecSetDataPathW(m_previous); }

 private:
  std::u16string m_previous = kRecGetDataPathW();
};
