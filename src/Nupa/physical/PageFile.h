// A store file that holds one page, open for the length of a scope. Failures are logged.
#pragma once

#include <string>

#include "dorvu/Types.h"

class PageFile {
 public:
  // For reading only.
  static PageFile Open(const std::u16string& path);
  // Fails when the file exists.
  static PageFile Create(const std::u16string& path);

  PageFile(const PageFile&) = delete;
  PageFile& operator=(const PageFile&) = delete;
  ~PageFile() { Close(); }

  // Null when the file could not be opened.
  LS_OBJID Page() const { return m_page; }
  // This is what writes a new file.
  RECERR Close();

 private:
  explicit PageFile(LS_OBJID page) : m_page(page) {}

  LS_OBJID m_page;
};
