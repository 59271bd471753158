// The formatter's life, its look-ups and its dumps.
#include "DFormat/core/CDocFormatter.h"

#include "DFormat/core/CDocFormatters.h"
#include "DFormat/core/CNotification.h"
#include "DFormat/logdoc/CLogDoc.h"
#include "Util/GlobalFormatterSettingImpl.h"
#include "dorvu/Document.h"
#include "dorvu/DocumentInterface.h"
#include "dorvu/Storage.h"
#include "morvat/QMVFormatterMgr.h"

namespace {

// Returns the storage's logical document, adding one when the look-up yields a null id. A document
// added here is closed again before its id is returned.
LS_OBJID FindOrAddLogicalDocument(const DFReporter& reporter, LS_OBJID storageId) {
  LS_OBJID document;
  reporter.Check(L_SGetLogicalDocument(storageId, &document), "L_SGetLogicalDocument( m_storageId, &l_logDocId )");
  if (document) return document;
  document =
      reporter.CheckId(L_SAddNewLogicalDocument(storageId), "l_logDocId = L_SAddNewLogicalDocument( m_storageId )");
  reporter.Check(L_DDCloseDLogicalDocument(document), "L_DDCloseDLogicalDocument( l_logDocId )");
  return document;
}

}  // namespace

CDocFormatter::CDocFormatter(LS_OBJID storageId, LS_OBJID virtualPageId, uint32_t formatFlags)
    : m_storageId(storageId),
      m_virtualPageId(virtualPageId),
      m_formatFlags(formatFlags),
      m_progressShares(DFProgressShares::For(formatFlags)) {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::CDocFormatter");
  SetStorage();
}

void CDocFormatter::SetStorage() {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::SetStorage");
  const LS_OBJID logDocId = FindOrAddLogicalDocument(trace, m_storageId);
  std::unique_ptr<DorvuDocument> document;
  trace.Check(L_DDGetIDoc(logDocId, &document), "L_DDGetIDoc( l_logDocId, (void**)(&m_pldocI) )");
  // The page list is all that is kept of the document interface, which is released at the end of
  // this method.
  m_pageList = document->PageList();

  const NodeOwner::Scope nodes(m_nodeOwner);
  m_logDoc = MakeNode<CLogDoc>(m_storageId, logDocId, nullptr);
  m_logDoc->SetStorage(&m_nodeStorage);

  m_formatterMgr = QMVFormatterMgr::GetFormatterMgr(m_storageId);
  // m_notification exists only together with a formatter manager; PostModifications relies on this
  // when it tests the one and uses the other.
  if (m_formatterMgr) m_notification = std::make_unique<CNotification>(*m_formatterMgr, m_storageId);
  // The registry is given the address of a member, so the destructor has to withdraw it.
  if (CDocFormatters* registry = DocFormatterRegistry()) registry->AddStorage(&m_nodeStorage);
}

CDocFormatter::~CDocFormatter() {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::~CDocFormatter");
  // The steps that may fail are kept inside the guard, and the releases that must happen in any
  // case come after it. Pages are closed first, while the logical document still has its content,
  // and its references are released before it is reset.
  trace.Guard(DFFailureTexts("Destructor Error !!!!!"), [this] {
    m_progress.quiet = true;
    ClosePages();
    m_logDoc->ReleaseReferences();
    m_logDoc->Reset();
  });
  // Whatever failed above, nothing may go on pointing at this formatter.
  if (CDocFormatters* registry = DocFormatterRegistry()) registry->ReleaseStorage(&m_nodeStorage);
  // The notification was built on the manager, so it has to go before the manager is released.
  m_notification.reset();
  if (m_formatterMgr) QMVFormatterMgr::ReleaseFormatterMgr(m_storageId);
}

// The number comes from the page's own entry, while GetPageId asks the logical document. The
// stored numbers must keep up with the document's page order for the two to agree.
uint32_t CDocFormatter::GetPageIndex(LS_OBJID pageId) const {
  const CPageInfo* page = FindPage(pageId);
  return page ? page->m_pageNumber : 0;
}

LS_OBJID CDocFormatter::GetPageId(uint32_t position) const { return m_logDoc->GetPageId(position); }

CPageInfo* CDocFormatter::FindPage(LS_OBJID pageId) {
  // std::as_const selects the const overload; without it this method would call itself forever.
  // Casting the const away is sound because the formatter is not const here.
  return const_cast<CPageInfo*>(std::as_const(*this).FindPage(pageId));
}

// The result points at the entry in the map, not at a copy, so it must not be used after that
// entry is removed.
const CPageInfo* CDocFormatter::FindPage(LS_OBJID pageId) const {
  const auto entry = m_pageMap.find(pageId);
  return entry == m_pageMap.end() ? nullptr : &entry->second;
}

// The order is that of the logical document's page list, not of the map. Pages without an entry
// are skipped, so an index into the result is not necessarily a page position.
std::vector<CPageInfo*> CDocFormatter::PagesInOrder() {
  std::vector<CPageInfo*> pages;
  for (const LS_OBJID pageId : m_logDoc->m_pages) {
    if (CPageInfo* page = FindPage(pageId)) pages.push_back(page);
  }
  return pages;
}

uint32_t CDocFormatter::GetPageState(LS_OBJID pageId) const {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::GetPageState");
  const CPageInfo* page = FindPage(pageId);
  // An unknown page gives 0, which cannot be told from a known page whose state is 0.
  return page ? page->m_pagestate : 0;
}

void CDocFormatter::ReleasePageNode(LS_OBJID pageId) {
  // Only the node is given up. The entry stays in the map, so the page's number and state can
  // still be asked for.
  if (CPageInfo* page = FindPage(pageId)) page->m_pageNode.reset();
}

void CDocFormatter::PostModifications(const QMVMessageList& modifications) {
  if (m_notification) m_formatterMgr->NewModification(m_notification->ClientId(), modifications);
}

void CDocFormatter::OpenLogicalDocument() {
  // std::exchange sets the flag and returns its old value, so repeated calls open the document
  // once. Calls are not counted: a single CloseLogicalDocument undoes any number of them.
  if (!std::exchange(m_logDoc->m_isOpen, true)) L_DDOpenDLogicalDocument(m_logDoc->m_ownID);
}

void CDocFormatter::CloseLogicalDocument() {
  if (std::exchange(m_logDoc->m_isOpen, false)) L_DDCloseDLogicalDocument(m_logDoc->m_ownID);
}

void CDocFormatter::Dump(std::FILE* file) const {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::Dump");
  FilePrint(file, "\n######################## CDocFormatter #######################\n\n");
  FilePrint(file, "  CDocFormatter.m_pageMap #%d :\n", m_pageMap.size());
  // Pages appear in the order of the map, which need not be that of the document.
  for (const auto& [pageId, page] : m_pageMap) {
    std::string text;
    page.Dump(text);
    FilePrint(file, "%s", text);
  }
}

void CDocFormatter::FullDump(std::u16string_view label, int number) const {
  const DFTrace trace(kDFFormatterSource, "CDocFormatter::FullDump");
  // Tested before a path is made, so nothing further happens while dumps are switched off.
  if (!GlobalSettings().m_debug.df.dump) return;
  const std::u16string path = MakeDumpPath(label, u"txt", number);
  if (path.empty()) return;
  // A file that cannot be opened simply means no dump. Otherwise the logical document's tree is
  // written first and the page map after it.
  if (const UniqueFile file = OpenFile(path, "wt")) {
    m_logDoc->DumpTree(file.get(), 1, 1);
    Dump(file.get());
  }
}
