// A store file on disk: a head (magic, format, stream type, size and checksum of the body), then the body.
// Failures are thrown as RECERR.
#pragma once

#include <filesystem>
#include <string>

#include "dorvu/Files.h"

namespace dorvu {

// The code for a file that is not as this library wrote it.
constexpr RECERR kDamagedFile = RECERR::SyntaxError;

struct FileHead {
  uint32_t format = 0;
  _LE_STREAMTYPE type = L_STREAM_NONE;
  uint64_t size = 0;
  uint64_t checksum = 0;
};

FileHead ReadHead(const std::filesystem::path& path);
std::string ReadBody(const std::filesystem::path& path, _LE_STREAMTYPE type);

// Whatever happens, the path holds either the old file or the whole new one.
void ReplaceFile(const std::filesystem::path& path, _LE_STREAMTYPE type, const std::string& body);
// The same, but fails if there is an old one.
void CreateNewFile(const std::filesystem::path& path, _LE_STREAMTYPE type, const std::string& body);

}  // namespace dorvu
