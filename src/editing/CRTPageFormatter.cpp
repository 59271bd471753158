/*
 * Runs a client's command message by message against one loaded page. Each message first takes in
 * changes that others have made, then binds the page of its object, and is then dispatched, within
 * an undo level if its id calls for one. Changes from outside are queued while a command executes,
 * because replacing the page or its history under a running message would pull its nodes away.
 * Most such changes only set a reload flag, which the next bind acts on. Modifications made here
 * are gathered and passed to the manager under this processor's client id.
 */
#include "editing/CRTPageFormatter.h"

#include "FontMetrics/FontInfoCache.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaStorage.h"
#include "Nupa/base/StoreNodes.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "dibrel/Log.h"
#include "dorvu/Store.h"
#include "editing/KeepListNumbers.h"
#include "editing/KeepParagraphLinks.h"
#include "editing/MessageDispatch.h"
#include "editing/NodeLookup.h"
#include "editing/StoreSync.h"
#include "morvat/QMVFormatterMgr.h"

namespace {

constexpr int kEditingLogModule = 9;
constexpr uint32_t kPageLocalId = 1;

// The variable exists for its initializer, which installs the factory at static initialization. A
// processor made this way has no document or manager until `Attach` gives it them.
[[maybe_unused]] const CommandProcessorFactory g_replacedFactory = SetCommandProcessorFactory(
    []() -> std::unique_ptr<QMVCommandProcessor> { return std::make_unique<CRTPageFormatter>(); });

QMVMessage MessageAbout(QMVMessageType type, QMVMessageId id, const NupaNode& node) {
  return QMVMessage(type, id, node.m_ownID, NodeTypeToObjType(node.GetType()));
}

// Null for an object that lies on no page.
LS_OBJID StorePageOf(LS_OBJID object) {
  // Climbs from parent to parent. A null id ends the loop as well and is returned as it is.
  while (object && L_GetObjType(object) != L_OT_PAGE) {
    if (Failed(L_LOGetParentId(object, &object))) return L_NULL_ID;
  }
  return object;
}

}  // namespace

CRTPageFormatter::CRTPageFormatter(LS_OBJID document, QMVFormatterMgr* manager) {
  Attach(document, manager);
  DibrelCreateModule(kEditingLogModule);
}

CRTPageFormatter::~CRTPageFormatter() {
  Attach(L_NULL_ID, nullptr);
  UnloadPage();
}

void CRTPageFormatter::Attach(LS_OBJID document, QMVFormatterMgr* manager) {
  // The old registration must go before the members that name it are overwritten. Attaching a null
  // manager thus only unregisters, which is how the destructor uses it.
  if (m_mgr && m_clientId != QMVFormatterMgr::kNoClient) m_mgr->UnRegisterClient(m_clientId);
  m_docId = document;
  m_mgr = manager;
  m_clientId = manager ? manager->RegisterClient(this) : QMVFormatterMgr::kNoClient;
}

void CRTPageFormatter::ProcessCommand(QMVCommand* command) {
  const NodeOwner::Scope scope(m_nodes);
  const QMVMessageList& messages = command->GetCommands();
  m_commandClientId = command->GetClient();
  m_result = QMVMessage(MT_Notification, MI_EndCommand);
  if (!messages.empty()) {
    m_result.SetObjId(messages[0].GetObjId());
    m_result.SetObjType(messages[0].GetObjType());
  }

  // While this is set, `Send` and `FollowOutsideChange` only queue. The queue is emptied before
  // each message and once more after the last, so a change that arrives during one message is seen
  // by the next.
  m_executing = true;
  try {
    for (const QMVMessage& message : messages) {
      FollowForeignChanges();
      ExecuteMessage(message);
    }
  } catch (RECERR code) {
    AddResult(code);
  } catch (...) {
    AddResult(RECERR::FormatterFailed);
  }
  m_executing = false;
  FollowForeignChanges();
  command->AddResult(m_result);
}

void CRTPageFormatter::ExecuteMessage(const QMVMessage& message) {
  // Has to come before the bind: it only raises the reload flag, and without that flag the bind
  // would keep a page with the same id.
  CheckPhysicalPage(message);
  BindPage(message.GetObjId());

  const QMVMessageId id = message.GetId();
  const bool isLevel = IsUndoLevel(id);
  // Runs on both the normal and the failing path. The page may be missing even then, for instance
  // after a message that unloads it, so the steps that need it come after the check.
  const auto finish = [&] {
    m_linksBefore.clear();
    if (isLevel) m_undoList.CloseLevel();
    if (!m_pageRoot) return;
    if (isLevel || id == MI_Undo || id == MI_Redo) SettlePage(*m_pageRoot);
    m_pageStorage->WritePendingLinks();
  };

  if (isLevel) m_undoList.OpenLevel();
  // Numbers and links are noted before the dispatch, because afterwards the page shows only the
  // changed state and there would be nothing to compare with.
  const std::vector<ShownListNumber> listNumbers =
      isLevel && m_logPage ? ShownListNumbers(*m_logPage) : std::vector<ShownListNumber>();
  if (isLevel && m_logPage && m_physPage) m_linksBefore = ShownParagraphLinks(*m_logPage, m_physPage->m_letterArray);
  try {
    DispatchMessage(*this, message);
    KeepListNumbers(*this, listNumbers);
    if (isLevel) KeepParagraphLinks(*this);
  } catch (...) {
    // What the message did before it failed stays in the store: its level is closed so that undo can take it back,
    // where it would be dropped unclosed with the next one, and the links of the nodes it made are written.
    finish();
    throw;
  }
  finish();
}

// The page may have been recognised anew without anybody saying so.
void CRTPageFormatter::CheckPhysicalPage(const QMVMessage& message) {
  // Without a loaded page there is nothing to compare, and an unload needs no fresh page.
  if (message.GetId() == MI_UnloadPage || !m_physPage || message.GetObjType() == L_OT_NONE) return;
  const LS_OBJID page = StorePageOf(message.GetObjId());
  if (!page) return;
  LS_OBJID physicalPage;
  L_PGGetPhysicalPage(page, &physicalPage);
  if (physicalPage != m_physPage->m_ownID) m_reloadPage = true;
}

void CRTPageFormatter::BindPage(LS_OBJID object) {
  if (!object || (object.pageId == m_pageId.pageId && !m_reloadPage)) return;
  // The history belongs to a bound page. Before the first, it holds what messages without an object have opened.
  if (m_pageRoot) m_undoList.Clear();
  DropPage();

  m_pageId = {object.sectionId, object.pageId, kPageLocalId};
  // The id put together from the object's section and page may not open. The document's pages are
  // then searched for the same `pageId`, and a second failure is thrown.
  if (L_PGOpenPage(m_pageId) != RECERR::Ok) {
    m_pageId = FindPageOfObject(object);
    ThrowUnlessOk(L_PGOpenPage(m_pageId));
  }
  const OpenedObject opened(m_pageId, L_PGClosePage);

  const NodeOwner::Scope scope(m_nodes);
  if (!m_fontCache) m_fontCache = std::make_unique<FontInfoCache>();
  m_pageStorage = std::make_unique<NupaStorage>();
  m_pageStorage->m_fontCache = m_fontCache.get();
  m_pageRoot = NupaPageHeader::LoadFromPage(m_pageId, m_pageStorage.get());
  m_logPage = m_pageRoot->m_logPage;
  m_physPage = m_pageRoot->m_physPage;
  m_pageRanges = m_pageStorage->m_paraRanges;
  // Cleared last on purpose: `DropPage` has set it, so if loading throws, the next bind tries
  // again instead of taking a half-loaded page for a good one.
  m_reloadPage = false;
}

LS_OBJID CRTPageFormatter::FindPageOfObject(LS_OBJID object) {
  const auto check = [this](RECERR code) { ThrowUnlessOk(m_storeResult = code); };
  LS_OBJID document;
  check(L_SGetLogicalDocument(m_docId, &document));
  check(L_DDOpenDLogicalDocument(document));
  const OpenedObject opened(document, L_DDCloseDLogicalDocument);
  check(L_DDInitPageIterator(document));
  LS_OBJID page;
  // The iterator yields a null page at the end, so an object whose page is not in the document
  // gives null.
  do {
    // A failing step is not skipped: the page it leaves would be looked at again and again.
    check(L_DDNextPage(document, &page));
  } while (page && page.pageId != object.pageId);
  return page;
}

void CRTPageFormatter::UnloadPage() {
  m_undoList.Clear();
  DropPage();
}

// Leaves the history alone: `UnloadPage` clears it always, `BindPage` only if a page was bound.
// The references go before the storage, and the node owner releases its nodes last.
void CRTPageFormatter::DropPage() {
  m_reloadPage = true;
  m_pageRoot.reset();
  m_logPage.reset();
  m_physPage.reset();
  m_pageRanges.clear();
  m_pageStorage.reset();
  m_nodes.ReleaseNodes();
}

bool CRTPageFormatter::Send(const QMVMessageList& messages) {
  for (const QMVMessage& message : messages) {
    // Other message types are ignored.
    if (message.GetType() == MT_Modification) m_foreignChanges.push_back(message);
  }
  if (!m_executing) FollowForeignChanges();
  return true;
}

// As another client's change of the page: the page is loaded afresh, and its history, which the store no longer
// matches, goes. A page kept otherwise would be edited from what it held before, and its next edit would write that
// back over the call's work, letters and ranges that no longer fit the page's text.
void CRTPageFormatter::FollowOutsideChange(LS_OBJID page) {
  // A null page id stands for a change that may concern any page, so it counts as one to the
  // loaded page.
  if (!m_pageRoot || (page && page.pageId != m_pageId.pageId)) return;
  m_foreignChanges.push_back(QMVMessage(MT_Modification, MI_ModifyObject, m_pageId, L_OT_PAGE));
  if (!m_executing) FollowForeignChanges();
}

void CRTPageFormatter::FollowForeignChanges() {
  // The queue is emptied before it is walked. Leaving early at the first change that needs a
  // reload loses nothing, since the reload reads the whole page anew.
  for (const QMVMessage& message : std::exchange(m_foreignChanges, {})) {
    if (message.GetObjId().pageId != m_pageId.pageId) continue;
    if (message.GetObjType() != L_OT_PWORDINFO) {
      m_reloadPage = true;
      m_undoList.Clear();
      return;
    }
    if (m_physPage) FollowWordInfoChange(message);
  }
}

void CRTPageFormatter::FollowWordInfoChange(const QMVMessage& message) {
  const NodeOwner::Scope scope(m_nodes);
  const NupaNodePtr word = FindNodeById(message.GetObjId(), *m_physPage);
  // `word` stays null after the creation, so the function returns below and the new node is not
  // loaded twice. A new-object message for a word that is already there changes nothing.
  if (!word && message.GetId() == MI_NewObject) {
    CreateChildNode(*m_physPage, NodeType::PWordInfo, message.GetObjId())->Load({});
  }
  if (!word.Is(NodeType::PWordInfo)) return;
  if (message.GetId() == MI_ModifyObject) word->Load({});
  if (message.GetId() == MI_DeleteObject) {
    // Undo elements that refer to the word go first, so that no later undo works on a node that
    // has left the page.
    m_undoList.RemoveElementsReferring(word);
    UnlinkNode(word);
  }
}

void CRTPageFormatter::AddResult(RECERR code) { m_result.m_attrs.Add<QMVErrorCodeMsgAttr>(code); }

void CRTPageFormatter::AddModification(const NupaNodePtr& node, QMVMessageId id, bool flush) {
  if (!node) return;
  QMVMessage message = MessageAbout(MT_Modification, id, *node);
  message.SetCommandClientId(m_commandClientId);
  // With `flush` false the message waits here and goes out, in order, with the next flush.
  m_pendingModifications.push_back(message);
  if (flush) FlushModifications();
}

void CRTPageFormatter::FlushModifications() {
  // Taken out before the manager is called, so that a modification added during the call starts a
  // new list. Without a manager the messages are discarded.
  const QMVMessageList modifications = std::exchange(m_pendingModifications, {});
  if (m_mgr) m_mgr->NewModification(m_clientId, modifications);
}

void CRTPageFormatter::NotifyOpenObject(const NupaNodePtr& node, bool open) {
  if (!node || !m_mgr) return;
  QMVMessage message = MessageAbout(MT_Notification, MI_OpenObject, *node);
  message.m_attrs.Add<QMVBoolMsgAttr>(open);
  m_mgr->SendNotification(m_clientId, message);
}

void CRTPageFormatter::NotifyAll(QMVMessageId id) {
  if (m_mgr) m_mgr->SendNotification(QMVFormatterMgr::kNoClient, QMVMessage(MT_Notification, id));
}

void CRTPageFormatter::NotifyAll(QMVMessageId id, int32_t value) {
  QMVMessage message(MT_Notification, id);
  message.m_attrs.Add<QMVIntMsgAttr>(value);
  if (m_mgr) m_mgr->SendNotification(QMVFormatterMgr::kNoClient, message);
}
