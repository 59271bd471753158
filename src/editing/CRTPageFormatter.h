// The command processor of a document: it keeps one page loaded, runs the clients' editing commands on it and on the
// store, reports every change to the other clients and keeps the page's undo history. The commands themselves are free
// functions in commands/ and zones/.
#pragma once

#include <memory>
#include <set>
#include <vector>

#include "Nupa/base/NodeOwner.h"
#include "Nupa/base/Ref.h"
#include "Nupa/layout/NupaLArea.h"
#include "editing/undo/CUndoList.h"
#include "manager/QMVCommandProcessor.h"

class FontInfoCache;
class NupaStorage;

using ObjIdList = std::vector<LS_OBJID>;

class CRTPageFormatter final : public QMVCommandProcessor {
 public:
  explicit CRTPageFormatter(LS_OBJID document = L_NULL_ID, QMVFormatterMgr* manager = nullptr);
  CRTPageFormatter(const CRTPageFormatter&) = delete;
  ~CRTPageFormatter() override;

  void Attach(LS_OBJID document, QMVFormatterMgr* manager) override;
  void ProcessCommand(QMVCommand* command) override;
  // Another client's change to the loaded page ends its history; only word information is followed.
  bool Send(const QMVMessageList& messages) override;
  void FollowOutsideChange(LS_OBJID page) override;

  // Loads the object's page unless it is loaded and up to date. The null id changes nothing.
  void BindPage(LS_OBJID object);
  // Drops the page and its history.
  void UnloadPage();

  // --- Reporting. A null node is not reported. ---

  void AddResult(RECERR code);
  void AddModification(const NupaNodePtr& node, QMVMessageId id, bool flush = true);
  void FlushModifications();
  void ReportNew(const NupaNodePtr& node) { AddModification(node, MI_NewObject); }
  void ReportModified(const NupaNodePtr& node) { AddModification(node, MI_ModifyObject); }
  void NotifyOpenObject(const NupaNodePtr& node, bool open);
  // To every client, without an object.
  void NotifyAll(QMVMessageId id);
  void NotifyAll(QMVMessageId id, int32_t value);

  LS_OBJID m_docId;
  QMVFormatterMgr* m_mgr = nullptr;
  unsigned m_clientId = 0;
  int32_t m_retainColor = 0;  // for the kernel, when zones are recognised again

  // A command runs only while both layers are there.
  Ref<NupaPageHeader> m_pageRoot;
  Ref<NupaLogPage> m_logPage;
  Ref<NupaPhysPage> m_physPage;
  std::set<_LS_COUNTRANGE> m_pageRanges;  // the letters that paragraphs and rebuilt areas have taken
  CUndoList m_undoList{this};
  QMVMessage m_result{MT_Notification, MI_EndCommand};
  // While a message runs: each paragraph of the page that went on in another before it, by the last letter that it
  // showed, so that an area that the message makes anew goes on where its text went on.
  std::vector<NupaLArea::GoesOn> m_linksBefore;

 private:
  void ExecuteMessage(const QMVMessage& message);
  void CheckPhysicalPage(const QMVMessage& message);
  LS_OBJID FindPageOfObject(LS_OBJID object);
  // The page without its history.
  void DropPage();
  void FollowForeignChanges();
  void FollowWordInfoChange(const QMVMessage& message);

  NodeOwner m_nodes;
  std::unique_ptr<FontInfoCache> m_fontCache;
  std::unique_ptr<NupaStorage> m_pageStorage;
  LS_OBJID m_pageId;
  bool m_reloadPage = true;
  RECERR m_storeResult = RECERR::Ok;  // of the last store call of the page search

  unsigned m_commandClientId = 0;
  QMVMessageList m_pendingModifications;
  bool m_executing = false;
  QMVMessageList m_foreignChanges;  // those that arrive during a message wait for its end
};
