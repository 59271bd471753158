// The scanners for what follows a URL's host, one for each family of schemes.
#pragma once

#include <optional>
#include <string>

#include "Tokenizer/Finder.h"

namespace url {

struct Path {
  std::u16string text;
  int32_t end = 0;  // behind the last cell that was accepted
};

// `start` is the cell behind the separator that began the path. Nothing is returned when no acceptable path is there.
using PathScanner = std::optional<Path> (*)(const TokenScan& scan, int32_t start);

std::optional<Path> ScanWebPath(const TokenScan& scan, int32_t start);
std::optional<Path> ScanUncPath(const TokenScan& scan, int32_t start);
std::optional<Path> ScanNewsPath(const TokenScan& scan, int32_t start);  // gopher paths as well
std::optional<Path> CheckTelnetPath(const TokenScan& scan, int32_t start);
std::optional<Path> ScanNntpPath(const TokenScan& scan, int32_t start);
std::optional<Path> ScanWaisPath(const TokenScan& scan, int32_t start);

}  // namespace url
