/*
 * Makes, finds and closes the formatters, and passes the page ids of a registered storage on to
 * the formatters of their sections. A formatter enters the map only when its reader has read the
 * document. A lookup returns a copy of the entry, whose shared pointers keep the formatter alive
 * after the registry's lock is left. Creation has a lock of its own, which plain lookups do not
 * take. The global pointer is set on load and cleared on quit, after the registry's destructor has
 * run.
 */
#include "DFormat/core/CDocFormatters.h"

#include <atomic>

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/core/CheckVirtualPage.h"
#include "DFormat/core/DFLifeCycle.h"
#include "DFormat/core/ObjIds.h"
#include "DFormat/logdoc/CLogDoc.h"
#include "DFormat/reader/CDFReaderStorage.h"

namespace {

constexpr DFReporter kReporter(kDFFormatterSource);

std::atomic<CDocFormatters*> g_registry = nullptr;

std::u16string FirstDocumentName() {
  const CDocFormatters* registry = g_registry;
  return registry ? registry->GetFirstDocumentName().value_or(u"") : u"";
}

// Each page is looked up by its own section, so one storage may hold pages of several documents. A
// page whose section has no formatter is passed over.
void ForEachPageOf(const NupaStorage& storage, const CDocFormatters& registry,
                   void (CDocFormatter::*operation)(LS_OBJID)) {
  std::set<LS_OBJID> pages;
  storage.CollectPageIds(pages);
  for (const LS_OBJID page : pages) {
    if (const DocFormatterEntry entry = registry.FindDocFormatter(page.sectionId)) {
      // Taken once the lookup has left the registry's lock, and released before `entry` gives up
      // its share, so the formatter cannot end while its lock is held here.
      const CDocFormatter::Access access(*entry.formatter);
      (entry.formatter.get()->*operation)(page);
    }
  }
}

}  // namespace

// The count is changed under the storage lock alone, and the formatters are found after it is left: closing a formatter
// holds the registry's lock while the formatter releases its storage, and the two threads would wait for each other.
void CDocFormatters::AddStorage(NupaStorage* storage) {
  CNupaStorages::AddStorage(storage);
  ForEachPageOf(*storage, *this, &CDocFormatter::AddWorkingPage);
}

// As AddStorage, for the same reason.
bool CDocFormatters::ReleaseStorage(NupaStorage* storage) {
  if (!CNupaStorages::ReleaseStorage(storage)) return false;
  ForEachPageOf(*storage, *this, &CDocFormatter::ReleasePageNode);
  return true;
}

DocFormatterEntry CDocFormatters::FindDocFormatter(uint16_t storageNumber) const {
  const std::lock_guard lock(m_registryLock);
  const auto entry = m_formatters.find(MakeStorageId(storageNumber));
  return entry == m_formatters.end() ? DocFormatterEntry() : entry->second;
}

CDocFormatters::~CDocFormatters() {
  const std::lock_guard lock(m_registryLock);
  while (!m_formatters.empty()) {
    const auto first = m_formatters.begin();
    // The pointer in the map is null before the formatter's destructor runs, so a storage release
    // during it finds an empty entry and calls nothing on the dying formatter.
    first->second.formatter.reset();
    first->second.reader.reset();
    m_formatters.erase(first);
  }
}

bool CDocFormatters::GetDocFormatter(LS_OBJID storageId, DocFormatterEntry& entry, uint32_t formatFlags) {
  if ((entry = FindDocFormatter(storageId.sectionId))) return true;
  const std::lock_guard creating(m_creationLock);
  // Another thread may have made the formatter while this one waited for the creation lock.
  // Without the second lookup the document would be read twice.
  if ((entry = FindDocFormatter(storageId.sectionId))) return true;
  return NewDocFormatter(storageId, entry, formatFlags);
}

bool CDocFormatters::NewDocFormatter(LS_OBJID storageId, DocFormatterEntry& entry, uint32_t formatFlags) {
  const DFTrace trace(kDFFormatterSource, "NewDocFormatter");
  entry = {};
  const RECERR result = trace.Guard(kDocFormatterFailures, [&] {
    entry.reader = std::make_shared<CDFReaderStorage>(nullptr, storageId);
    const LS_OBJID virtualPageId = CheckVirtualPage(storageId, kDFFormatterSource, kRegistryVirtualPageTexts);
    entry.formatter = std::make_shared<CDocFormatter>(storageId, virtualPageId, formatFlags);

    const CDocFormatter::Access access(*entry.formatter);
    entry.reader->m_formatter = entry.formatter.get();
    entry.reader->m_logDocId = entry.formatter->m_logDoc->m_ownID;
    entry.reader->Open();
    entry.reader->ReadChildren();

    // Registered last, so that a failure above leaves nothing in the map and no other thread finds
    // a document that is only half read.
    const std::lock_guard lock(m_registryLock);
    m_formatters.emplace(storageId, entry);
  });
  return result == RECERR::Ok;
}

bool CDocFormatters::CloseDocFormatter(LS_OBJID storageId) {
  // Held to the end, the formatter's destruction included: on this thread its storage's release takes it again.
  const std::lock_guard lock(m_registryLock);
  const auto registered = m_formatters.find(MakeStorageId(storageId.sectionId));
  if (registered == m_formatters.end()) return false;

  // A copy, because the erasure below destroys the map's entry. The formatter is out of the map
  // before it ends, so lookups during its destruction miss it.
  DocFormatterEntry entry = registered->second;
  entry.formatter->CloseLogicalDocument();
  entry.reader->Close();
  m_formatters.erase(registered);
  // Gone here, unless a call that is still at work on it holds it.
  entry.formatter.reset();
  entry.reader.reset();
  return true;
}

std::optional<std::u16string> CDocFormatters::GetDocumentName(uint16_t storageNumber) const {
  const DocFormatterEntry entry = FindDocFormatter(storageNumber);
  return entry ? std::optional(entry.reader->m_storageName) : std::nullopt;
}

std::optional<std::u16string> CDocFormatters::GetFirstDocumentName() const {
  const std::lock_guard lock(m_registryLock);
  if (m_formatters.empty()) return std::nullopt;
  // The first by storage id, not the first opened: if storage 7 was opened before storage 3, the
  // name is that of 3.
  return m_formatters.begin()->second.reader->m_storageName;
}

CDocFormatters* DocFormatterRegistry() { return g_registry; }

ScopedStorageRegistration::ScopedStorageRegistration(NupaStorage& storage) : m_storage(storage) {
  if (CDocFormatters* registry = g_registry) registry->AddStorage(&m_storage);
}

// The registry is fetched anew. If it has gone, nothing is done, and one made since the
// constructor ran has not counted this storage and returns false.
ScopedStorageRegistration::~ScopedStorageRegistration() {
  if (CDocFormatters* registry = g_registry) registry->ReleaseStorage(&m_storage);
}

void DFDllLoad() {
  kReporter.Guard(kDocFormatterFailures, [] {
    g_registry = new CDocFormatters;
    SetDocumentNameSource(FirstDocumentName);
    kReporter.Log("Dll Loaded");
  });
}

void DFQuit() {
  kReporter.Guard(kDocFormatterFailures, [] {
    // A second quit finds no registry and logs nothing.
    if (DestroyDocFormatterRegistry()) kReporter.Log("QuitDF");
  });
}

// The registry stays the library's while it ends: the formatters that end with it release their storages into it.
bool DestroyDocFormatterRegistry() {
  CDocFormatters* registry = g_registry;
  if (!registry) return false;
  delete registry;
  g_registry = nullptr;
  SetDocumentNameSource(nullptr);
  return true;
}
