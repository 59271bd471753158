// Reads recognised pages from hOCR, in its XHTML form, in UTF-8 or in the encoding that the file shows: UTF-16 and
// UTF-32 by their byte order mark or their form, ISO-8859-1 by the XML declaration. The pages have an image size and a
// resolution but no pixels: a file that the hOCR names is never opened.
#pragma once

#include <memory>
#include <optional>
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

// Both give at least one page, or throw HocrError; so does a file in an encoding that is not read, or with a letter
// that is not in its encoding.
ZONTAK_API std::vector<CPage> LoadHocrFile(const std::string& path);
ZONTAK_API std::vector<CPage> ParseHocr(std::string_view text, const std::string& nameInErrors);

// Reads a file one page at a time, so that a long file is never held whole. It gives the pages and the faults that
// LoadHocrFile gives, but a fault comes after the pages before it.
class ZONTAK_API HocrFile {
 public:
  // Throws HocrError when the file cannot be opened.
  explicit HocrFile(const std::string& path);
  HocrFile(const HocrFile&) = delete;
  HocrFile& operator=(const HocrFile&) = delete;
  ~HocrFile();

  // None after the last page. Throws HocrError, after which there are no more pages.
  std::optional<CPage> NextPage();

 private:
  class Reader;
  std::unique_ptr<Reader> m_reader;
};
