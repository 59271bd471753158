// Reads what follows a URL's scheme, or a whole address without one, and decides whether it is a URL at all:
//
//   [user[:password]@] label.label.label [:port] [/path]
//
// It tolerates the spacing errors of recognised text: a space beside a dot of the host, or behind the scheme.
#pragma once

#include <optional>
#include <string>

#include "Tokenizer/UrlPathScanners.h"

namespace url {

struct BodyRules {
  PathScanner scanPath = ScanWebPath;
  bool needsTopLevelDomain = false;  // without a scheme, only the domain tells a host from other dotted words
  bool mailMode = false;             // spaces are read as underscores
};

struct Body {
  std::u16string text;
  int32_t end = 0;
  bool hasUserInfo = false;
  bool hasPassword = false;
};

std::optional<Body> ParseUrlBody(const TokenScan& scan, int32_t start, const BodyRules& rules);

}  // namespace url
