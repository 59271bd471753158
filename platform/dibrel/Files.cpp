#include "dibrel/Files.h"

#include <atomic>
#include <filesystem>
#include <mutex>
#include <random>

namespace {

namespace fs = std::filesystem;

std::mutex g_dataPathLock;
std::u16string g_dataPath;

std::u16string ProgramDirectory() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  return error ? u"." : Utf8toUtf16(program.parent_path().native());
}

}  // namespace

UniqueFile OpenFile(std::string_view path, const char* mode) {
  return UniqueFile(std::fopen(std::string(path).c_str(), mode));
}

UniqueFile OpenFile(std::u16string_view path, const char* mode) { return OpenFile(Utf8Str(path), mode); }

bool CFMUtil::IsExistingStream(std::u16string_view path) {
  std::error_code error;
  const fs::file_status status = fs::status(Utf8Str(path), error);
  return fs::exists(status) && !fs::is_directory(status);
}

std::u16string CFMUtil::GetTempStreamName() {
  static std::atomic<uint32_t> serial = 0;
  std::random_device random;
  std::error_code error;
  const fs::path directory = fs::temp_directory_path(error);
  return Utf8toUtf16((directory / StrFormat("rec%08x%08x_%u.tmp", random(), random(), ++serial)).native());
}

std::u16string kRecGetDataPathW() {
  const std::lock_guard lock(g_dataPathLock);
  std::u16string path = g_dataPath.empty() ? ProgramDirectory() : g_dataPath;
  if (!path.ends_with(u'/')) path += u'/';
  return path;
}

void kRecSetDataPathW(std::u16string_view directory) {
  const std::lock_guard lock(g_dataPathLock);
  g_dataPath = directory;
}
