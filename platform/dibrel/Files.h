// Files by UTF-8 or wide name, and the runtime's data directory.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "dibrel/Api.h"
#include "dibrel/Format.h"

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};
using UniqueFile = std::unique_ptr<FILE, FileCloser>;

// As fopen: null when the file cannot be opened.
DIBREL_API UniqueFile OpenFile(std::string_view path, const char* mode);
DIBREL_API UniqueFile OpenFile(std::u16string_view path, const char* mode);

// Writes a StrFormat text, in UTF-8. Nothing happens without a file.
template <class... Args>
void FilePrint(FILE* file, std::string_view format, const Args&... args) {
  if (!file) return;
  const std::string text = StrFormat(format, args...);
  std::fwrite(text.data(), 1, text.size(), file);
}

namespace CFMUtil {

// Whether there is a file (not a directory) of that name.
DIBREL_API bool IsExistingStream(std::u16string_view path);

// A path in the temporary directory that no other call gives. The file is not created.
DIBREL_API std::u16string GetTempStreamName();

}  // namespace CFMUtil

// Where the settings and defaults files are looked for; it ends with a separator. It is the directory of the running
// program until the host sets another. An empty path restores that.
DIBREL_API std::u16string kRecGetDataPathW();
DIBREL_API void kRecSetDataPathW(std::u16string_view directory);
