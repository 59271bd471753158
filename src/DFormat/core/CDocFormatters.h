// The one registry of the library. It keeps each document's formatter between the calls of an incremental section, and
// tells the formatters about the pages that page formatters are at work on.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "DFormat/core/CNupaStorages.h"
#include "search/FindTextSessions.h"

class CDFReaderStorage;
class CDocFormatter;

// Shared, so that a formatter outlives a call during which its section is ended. Empty when there is none.
struct DocFormatterEntry {
  explicit operator bool() const { return formatter != nullptr; }

  std::shared_ptr<CDFReaderStorage> reader;
  std::shared_ptr<CDocFormatter> formatter;
};

class CDocFormatters final : public CNupaStorages {
 public:
  CDocFormatters() = default;
  CDocFormatters(const CDocFormatters&) = delete;
  // Deletes the formatters in the order of their storages, each before its reader, under the registry's lock.
  ~CDocFormatters();

  // The storage's pages will be read again by their formatter.
  void AddStorage(NupaStorage* storage) override;
  // Their records let go of its nodes.
  bool ReleaseStorage(NupaStorage* storage) override;

  // Makes the formatter and reads the document on first use; the flags count only then. A failure is reported and
  // returns false, with what was made before it in `entry`, registered nowhere.
  bool GetDocFormatter(LS_OBJID storageId, DocFormatterEntry& entry, uint32_t formatFlags);
  DocFormatterEntry FindDocFormatter(uint16_t storageNumber) const;
  // False when the storage has no formatter.
  bool CloseDocFormatter(LS_OBJID storageId);

  std::optional<std::u16string> GetDocumentName(uint16_t storageNumber) const;
  std::optional<std::u16string> GetFirstDocumentName() const;

  CFindTextSessions m_searches;  // they end with the registry

 private:
  bool NewDocFormatter(LS_OBJID storageId, DocFormatterEntry& entry, uint32_t formatFlags);

  tagCRITICAL_SECTION m_creationLock;          // keeps two threads from making the same formatter
  mutable tagCRITICAL_SECTION m_registryLock;  // re-entrant: a closed formatter is destroyed under it
  // By the storage's whole id; lookups by a storage number look for (number, 0, 1).
  std::map<LS_OBJID, DocFormatterEntry> m_formatters;
};

// Null unless the library is initialised.
CDocFormatters* DocFormatterRegistry();

// Counts an element storage in the registry, if there is one, for a scope.
class ScopedStorageRegistration {
 public:
  explicit ScopedStorageRegistration(NupaStorage& storage);
  ScopedStorageRegistration(const ScopedStorageRegistration&) = delete;
  ~ScopedStorageRegistration();

 private:
  NupaStorage& m_storage;
};
