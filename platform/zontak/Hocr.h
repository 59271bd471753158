// Reads recognised pages from hOCR, in its XHTML form and in UTF-8. The pages have an image size and a resolution but
// no pixels: a file that the hOCR names is never opened.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "dibrel/Api.h"
#include "zontak/CPage.h"

// Its text is "file:line:column: what is wrong", or "file: what is wrong".
class ZONTAK_API HocrError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Both give at least one page, or throw HocrError.
ZONTAK_API std::vector<CPage> LoadHocrFile(const std::string& path);
ZONTAK_API std::vector<CPage> ParseHocr(std::string_view text, const std::string& nameInErrors);
