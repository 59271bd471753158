// Reads a storage's logical document, and its list of pages, into a document formatter. The content of the pages is
// read later, by `UpdatePageData`.
#pragma once

#include <string>

#include "DFormat/reader/CDFReader.h"

class CDFReaderStorage final : public CDFReader {
 public:
  // The storage is open, and stays the caller's.
  CDFReaderStorage(CDocFormatter* formatter, LS_OBJID storageId);
  // Opens the file, which `Close` closes. A file that cannot be read gives a reader without a storage.
  CDFReaderStorage(CDocFormatter* formatter, std::u16string storageName);

  // A failure is reported and goes no further.
  void ReadChildren() override;

  LS_OBJID m_logDocId;
  std::u16string m_storageName;

 private:
  void FindLogicalDocument();
};
