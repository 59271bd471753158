// Reads a storage's logical document, and its list of pages, into a document formatter.
#pragma once

#include <string>

#include "dorvu/Types.h"

class CDocFormatter;

class CDFReaderStorage {
 public:
  // The storage is open, and stays the caller's.
  CDFReaderStorage(CDocFormatter* formatter, LS_OBJID storageId);

  void Open();
  void Close();
  void ReadChildren();

  CDocFormatter* m_formatter;
  LS_OBJID m_logDocId;
  std::u16string m_storageName;
};
