/*
 * Holds the document's ordered page list to its store object, and turns page positions, neighbours
 * and ids into one another. The constructor picks who answers for page positions, then binds the
 * ids through `SetLogicalDocument`, which can be called again to bind others. The insert and
 * remove calls check the request against the page list and leave the change itself to the base
 * class. Positions count from 1, so 0 is free to mean an unknown page.
 */
#include "DFormat/logdoc/CLogDoc.h"

#include <algorithm>

#include "Nupa/base/StoreNodes.h"
#include "Util/DumpPath.h"
#include "Util/GlobalFormatterSettingImpl.h"
#include "dorvu/Document.h"
#include "dorvu/DocumentInterface.h"

CLogDoc::CLogDoc(LS_OBJID storageId, LS_OBJID logDocId, AFastPageListHandler* pageListHandler) {
  m_pageListHandler = pageListHandler ? pageListHandler : this;
  SetLogicalDocument(storageId, logDocId);
}

CLogDoc::~CLogDoc() {
  if (!m_isOpen) return;
  // A failed close throws, and an exception that leaves a destructor ends the program, so the call
  // runs inside the guard.
  kLogDocReporter.Guard(DFFailureTexts("Destructor Error !!!!!"),
                        [this] { ThrowUnlessOk(L_DDCloseDLogicalDocument(m_ownID)); });
}

void CLogDoc::SetLogicalDocument(LS_OBJID storageId, LS_OBJID logDocId) {
  m_ownID = logDocId;
  m_storageID = storageId;
  // With a null id nothing is fetched, and `m_idoc` keeps what it held before.
  if (logDocId) kLogDocReporter.Check(L_DDGetIDoc(logDocId, &m_idoc), "L_DDGetIDoc(logDocId, &m_idoc)");
}

void CLogDoc::ReleaseReferences() {
  NupaLogDoc::ReleaseReferences();
  m_charstylenames.clear();
  m_parastylenames.clear();
  ClearMaps();
}

void CLogDoc::ClearLinks() {
  ClearMaps();
  NupaLogDoc::ClearLinks();
}

uint32_t CLogDoc::GetPageIndex(LS_OBJID pageId) const {
  // When the document is its own handler, this call would come straight back here without end,
  // hence the test.
  if (m_pageListHandler != this) return m_pageListHandler->GetPageIndex(pageId);
  const auto page = std::ranges::find(m_pages, pageId);
  return page == m_pages.end() ? 0 : static_cast<uint32_t>(page - m_pages.begin()) + 1;
}

LS_OBJID CLogDoc::GetPageId(uint32_t position) const {
  // With three pages, position 3 reads index 2, while 0 and 4 give the null id.
  return position == 0 || position > m_pages.size() ? L_NULL_ID : m_pages[position - 1];
}

LS_OBJID CLogDoc::InsertPageAfter(const char16_t* name, LS_OBJID after) {
  // A null `after` must pass this test, because the insert takes it as the place before the first
  // page. Only an id that is not listed leads to appending.
  return after && !ListsPage(after) ? AddPageKeepOpen(name) : InsertPageKeepOpen(after, name);
}

LS_OBJID CLogDoc::InsertPageAt(const char16_t* name, uint32_t position) {
  if (position == 0) return InsertPageKeepOpen(L_NULL_ID, name);
  // `kLastPosition` lies beyond the index of any page, so it appends.
  return position < m_pages.size() ? InsertPageKeepOpen(m_pages[position], name) : AddPageKeepOpen(name);
}

LS_OBJID CLogDoc::InsertClosedPageAfter(const char16_t* name, LS_OBJID after) {
  return after && !ListsPage(after) ? AddPage(name) : InsertPage(after, name);
}

LS_OBJID CLogDoc::InsertClosedPageAt(const char16_t* name, uint32_t position) {
  if (position == 0) return InsertPage(L_NULL_ID, name);
  return position < m_pages.size() ? InsertPage(m_pages[position], name) : AddPage(name);
}

void CLogDoc::RemovePage(LS_OBJID pageId) {
  if (!ListsPage(pageId)) return kLogDocReporter.Warn("Can't found pageID in the pagelist");
  NupaLogDoc::RemovePage(pageId);
}

void CLogDoc::RemoveLanguageUse(int32_t language) {
  const auto uses = m_languages.find(language);
  if (uses == m_languages.end()) return kLogDocReporter.Warn("Remove an unused language?");
  // An entry goes when its count reaches 0, so the keys are just the languages in use. After two
  // adds and one removal the entry stays with 1.
  if (--uses->second == 0) m_languages.erase(uses);
}

void CLogDoc::DumpTree(std::FILE* file, int depth, int index) const {
  DumpMaps(file);
  NupaLogDoc::DumpTree(file, depth, index);
}

void CLogDoc::DumpToFile(std::string_view name, int index) const {
  const std::u16string path = MakeDFDumpPath(name, "txt", index);
  // An empty path is how switched-off dumping arrives here, and then no file is opened.
  if (path.empty()) return;
  if (const UniqueFile file = OpenFile(path, "wt")) DumpTree(file.get(), 1, 1);
}

std::u16string MakeDFDumpPath(std::string_view name, std::string_view extension, int index) {
  return GlobalSettings().m_debug.df.dump ? MakeDumpPathUtf8(name, extension, index) : std::u16string();
}
