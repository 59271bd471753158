#include "DFormat/hints/CFormatterHintMan.h"

#include <set>

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/core/CDocFormatters.h"
#include "DFormat/core/FormatRun.h"
#include "DFormat/hints/HintAgents.h"
#include "DFormat/logdoc/CLogDoc.h"
#include "morvat/QMVFormatterMgr.h"

namespace {

struct FormatterLoan {
  explicit FormatterLoan(std::shared_ptr<CDocFormatter> lent) : formatter(std::move(lent)), guard(formatter->m_lock) {}

  std::shared_ptr<CDocFormatter> formatter;
  QMVCriticalSectionMgr guard;
};

// Gives the pages that it reads again as soon as it knows them, so that a failure on the way still names them.
void ReadChanges(CDocFormatter& formatter, std::set<LS_OBJID>& reread) {
  formatter.OpenLogicalDocument();
  // The waiting pages may already be read with the page list: a page gone from the document has them read before its
  // record goes.
  reread = formatter.m_workingPages;
  formatter.UpdateDocumentLevel();
  reread.insert(formatter.m_workingPages.begin(), formatter.m_workingPages.end());
  formatter.UpdateWorkingPages();
  formatter.m_logDoc->Save();
}

}  // namespace

CFormatterHintMan::CFormatterHintMan(uint16_t storageNumber) : m_storageNumber(storageNumber) {
  RefreshPageAndDocumentData(MakeStorageId(storageNumber));
  RegisterHintAgents(*this);
}

void CFormatterHintMan::SetDocument(LS_OBJID id) {
  m_storageNumber = id.sectionId;
  RefreshPageAndDocumentData(MakeStorageId(m_storageNumber));
}

std::shared_ptr<CDocFormatter> CFormatterHintMan::Borrow(uint16_t storageNumber) const {
  const CDocFormatters* registry = DocFormatterRegistry();
  if (!registry || storageNumber != m_storageNumber) return nullptr;
  const DocFormatterEntry entry = registry->FindDocFormatter(storageNumber);
  if (!entry) return nullptr;
  return {std::make_shared<FormatterLoan>(entry.formatter), entry.formatter.get()};
}

PageRecordList CFormatterHintMan::GetPageRecords(const std::vector<LS_OBJID>& pages) const {
  const auto formatter = Borrow(m_storageNumber);
  if (!formatter) return {};
  PageRecordList records{{}, formatter};
  for (const LS_OBJID id : pages) {
    if (CPageInfo* page = formatter->FindPage(PageOfObject(id))) records.m_pages.push_back(page);
  }
  return records;
}

PageRecordList CFormatterHintMan::GetNeighbourPageRecords(LS_OBJID page, uint32_t before, bool includeSelf,
                                                          uint32_t after) const {
  const auto formatter = Borrow(m_storageNumber);
  const int64_t own = formatter ? formatter->GetPageIndex(PageOfObject(page)) : 0;
  if (own == 0) return {};

  const int64_t first = before <= own ? own - before : own;
  std::map<int32_t, CPageInfo*> byNumber;
  for (auto& [id, record] : formatter->m_pageMap) {
    const int32_t number = record.m_pageNumber;
    if (number >= first && number <= own + after && (includeSelf || number != own)) byNumber.emplace(number, &record);
  }
  PageRecordList records{{}, formatter};
  for (const auto& [number, record] : byNumber) records.m_pages.push_back(record);
  return records;
}

std::shared_ptr<const CDocInfo> CFormatterHintMan::GetDocInfo(uint16_t storageNumber) const {
  const auto formatter = Borrow(storageNumber);
  if (!formatter) return nullptr;
  return {formatter, formatter->m_logDoc.get()};
}

bool CFormatterHintMan::OnPageChanged(LS_OBJID page) {
  const auto formatter = Borrow(page.sectionId);
  if (formatter) formatter->AddWorkingPage(page);
  return formatter != nullptr;
}

bool CFormatterHintMan::UpdateChangedPages(uint16_t storageNumber) {
  const auto formatter = Borrow(storageNumber);
  if (formatter) formatter->RegisterToUpdatePageChangedPages(DFM_Full);
  return formatter != nullptr;
}

bool CFormatterHintMan::SetDocumentChanged(uint16_t storageNumber) {
  const auto formatter = Borrow(storageNumber);
  if (formatter) formatter->m_docChanged = true;
  return formatter != nullptr;
}

bool CFormatterHintMan::RefreshPageAndDocumentData(LS_OBJID storageId) {
  const auto formatter = Borrow(storageId.sectionId);
  if (!formatter) return false;
  ++m_refreshCount;

  const CDocFormatter::Access access(*formatter);
  BeginFormat(*formatter, DFM_Lite, DontDoAnything, nullptr);
  formatter->FullDump(u"RefreshPageAndDocumentData_Dump_Before_LoadDoc", m_refreshCount);
  // Reading a page again writes its state and regroups its share of the document header and footer in the store. A
  // page editor that holds such a page loads it afresh, as after a run; else it would edit, and write back, what it
  // held before. Failed or not, what the reading wrote stays.
  std::set<LS_OBJID> reread;
  const auto tellEditors = [&] {
    for (const LS_OBJID page : reread) QMVFormatterMgr::FollowOutsideChange(formatter->m_storageId, page);
  };
  try {
    ReadChanges(*formatter, reread);
  } catch (...) {
    CloseQuietly(*formatter);
    tellEditors();
    throw;
  }
  CloseQuietly(*formatter);
  tellEditors();
  formatter->FullDump(u"RefreshPageAndDocumentData_Dump_After_LoadDoc", m_refreshCount);
  return true;
}
