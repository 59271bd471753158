// The document formatter of one storage: a record of every page, the logical document, and the state of the current
// run. It keeps the records in step with the store. Reading pages and the passes of a run are free functions that take
// it, in their own folders.
#pragma once

#include <cstdio>
#include <memory>
#include <string_view>

#include "DFormat/core/AFastPageListHandler.h"
#include "DFormat/core/CPageInfo.h"
#include "DFormat/core/DFProgress.h"
#include "DFormat/geometry/PagePositionRecord.h"
#include "Nupa/base/NodeOwner.h"
#include "Nupa/base/NupaStorage.h"
#include "Util/DFTrace.h"
#include "Util/DumpPath.h"
#include "Util/TraceLog.h"
#include "morvat/Formatter.h"
#include "morvat/QMVCriticalSection.h"

class CLogDoc;
class CNotification;
class DorvuPageList;
class QMVFormatterMgr;
class QMVMessageList;

inline constexpr TraceLog kDFFormatterLog(TraceModule::DocFormatter, kDFFormatterSource);
// For the failures that leave one page behind and let the work go on.
inline constexpr DFFailureTexts kIgnoredPageFailures{"Dorvu Error ! - Ignored ",
                                                     "DocFormatter Internal Error !!! - Ignored "};

class CDocFormatter final : public AFastPageListHandler {
 public:
  // Held by whoever works on a formatter: its lock, and the ownership of the nodes that are made meanwhile.
  class Access {
   public:
    explicit Access(CDocFormatter& formatter) : m_guard(formatter.m_lock), m_nodes(formatter.m_nodeOwner) {}

   private:
    QMVCriticalSectionMgr m_guard;
    NodeOwner::Scope m_nodes;
  };

  // Gives the storage a logical document if it has none. The page map starts empty.
  CDocFormatter(LS_OBJID storageId, LS_OBJID virtualPageId, uint32_t formatFlags);
  ~CDocFormatter();

  uint32_t GetPageCount() const override { return static_cast<uint32_t>(m_pageMap.size()); }
  uint32_t GetPageIndex(LS_OBJID pageId) const override;
  LS_OBJID GetPageId(uint32_t position) const override;

  // The store's list of the document's pages; the records fetch their page objects from it.
  const DorvuPageList* PageList() const { return m_pageList.get(); }
  // Null for a page without a record.
  CPageInfo* FindPage(LS_OBJID pageId);
  const CPageInfo* FindPage(LS_OBJID pageId) const;
  // The records of the logical document's pages, in its order.
  std::vector<CPageInfo*> PagesInOrder();
  uint32_t GetPageState(LS_OBJID pageId) const;
  void ReleasePageNode(LS_OBJID pageId);

  // Any of the DFM_ flags.
  bool HasFormatFlag(uint32_t flags) const { return (m_formatFlags & flags) != 0; }
  // Tells the document's other clients what the formatter has changed.
  void PostModifications(const QMVMessageList& modifications);

  // --- What the next run has to do ---

  void ForceToFormatPage(LS_OBJID pageId, uint32_t formatFlags);
  void ForceToFormatAllPage(uint32_t formatFlags);
  // The page is to be read again. Any id but that of a page of this storage is passed over.
  void AddWorkingPage(LS_OBJID pageId);
  // Marks the pages that other clients modified, and those whose stored state has changed.
  void RegisterToUpdatePageChangedPages(uint32_t formatFlags);
  // Only the pages that other clients modified: they are read again and get their headers and footers again.
  void TakeUpModifiedPages(uint32_t formatFlags);
  // Collects the page and those that share its document headers and footers, and marks them for header and margin work.
  void FindRelativePages(LS_OBJID pageId, IndexedObjIdList& relatives, uint32_t formatFlags);
  // Opens the marked pages and reads the working pages again.
  void UpdateWorkingPages();

  // --- The page list ---

  // Brings the page map in step with the store's page list.
  void UpdateDocumentLevel();
  // A fresh record for a stored page, in place of any that it has.
  void AddPage(LS_OBJID pageId);
  // A new stored page; first for a null `after`, last for an unknown one. Positions are those of the logical document.
  LS_OBJID InsertPage(const char16_t* name, LS_OBJID after);
  LS_OBJID InsertPage(const char16_t* name, uint32_t position);
  // The page leaves the store when the logical document is saved. Indexes count from 0 in `m_pageMap`, and -1 is the
  // last.
  void RemovePage(LS_OBJID pageId);
  void RemovePage(int32_t index);
  void MarkForRemovePage(LS_OBJID pageId);
  void EraseMarkedPageRecords();
  void ChangePageOrder(LS_OBJID page1, LS_OBJID page2);
  void ChangePageOrder(uint32_t index1, uint32_t index2);
  void MovePage(LS_OBJID pageId, LS_OBJID after);
  void MovePage(uint32_t index, uint32_t afterIndex);
  // Rebuilds the page's stretch of the document's article sequence from its record.
  void RefreshArticleView(LS_OBJID pageId);

  // --- What is held open in the store, until the run ends ---

  void OpenPage(LS_OBJID pageId);
  // Lets go of the records' page objects as well.
  void ClosePages();
  void OpenLogicalDocument();
  void CloseLogicalDocument();

  // --- Diagnostics ---

  void Dump(std::FILE* file) const;
  // The logical document and the page map, into a file of the dump directory, when "Formatter.debug.df.dump" is on.
  void FullDump(std::u16string_view label, int number = kNoDumpIndex) const;

  // Taken after the global formatting lock, and before the manager's and the registry's.
  QMVCriticalSection m_lock;
  NodeOwner m_nodeOwner;
  NupaStorage m_nodeStorage;

  const LS_OBJID m_storageId;
  const LS_OBJID m_virtualPageId;  // holds the content of the document's headers and footers
  Ref<CLogDoc> m_logDoc;
  PageInfoMap m_pageMap;

  std::set<LS_OBJID> m_openPages;
  std::set<LS_OBJID> m_workingPages;
  bool m_docChanged = true;  // the logical document must be read again
  bool m_wholeDocStylesDone = false;
  uint32_t m_updateCount = 0;  // of UpdatePage calls; it numbers the dumps
  tagRECT m_lastPhysicalRect;  // of the paragraph that it read last; used only when reading is not serialised

  // The current run.
  uint32_t m_formatFlags;
  DFProgress m_progress;
  DFProgressShares m_progressShares;
  // Left by the passes for the end of the run.
  std::map<LS_OBJID, PagePositionRecord> m_areaModifications;  // by page
  std::map<LS_OBJID, LS_OBJID> m_hdrFootersToAdjust;           // from an article to the page that it was built from

  // Both are null when the document has no manager.
  QMVFormatterMgr* m_formatterMgr = nullptr;
  std::unique_ptr<CNotification> m_notification;

 private:
  enum class StorePage { Delete, Keep };

  void SetStorage();
  void RenumberPages(const std::vector<LS_OBJID>& pages);
  PageInfoMap::iterator ErasePageRecord(PageInfoMap::iterator position, StorePage storePage = StorePage::Delete);

  std::unique_ptr<DorvuPageList> m_pageList;
};
