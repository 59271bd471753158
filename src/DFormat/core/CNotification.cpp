/*
 * Filters the manager's messages down to page closings and modifications, and defers them until
 * the manager is unlocked. Delivery then looks the formatter up afresh. A modification puts an
 * object's id into the set or takes it out, and may also renew a font or mark the logical document
 * as changed. When a page closes, its ids leave the set, and if there were any, the page is
 * formatted again through UpdatePage.
 */
#include "DFormat/core/CNotification.h"

#include <algorithm>
#include <atomic>

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/core/CDocFormatters.h"
#include "DFormat/logdoc/CLogDoc.h"
#include "Nupa/logical/NupaDFont.h"
#include "morvat/DocFormatter.h"
#include "morvat/QMVFormatterMgr.h"

namespace {

std::atomic<uint64_t> g_nextSerial = 0;

// Codes among the page's and the document's objects that this store does not use.
constexpr auto kOtherPageObject = static_cast<L_OBJTYPE>(3);
constexpr auto kOtherDocumentObject = static_cast<L_OBJTYPE>(33);

// L_OT_NONE is among them, so a change that names no object type still counts as a change to its
// page.
constexpr L_OBJTYPE kPageObjects[] = {
    L_OT_NONE,         L_OT_PAGE,      kOtherPageObject, L_OT_LAREA,    L_OT_LARTICLE,  L_OT_LCELL,  L_OT_LCHARSTYLE,
    L_OT_LCOLUMN,      L_OT_LCROSSREF, L_OT_LFIELDCODE,  L_OT_LFONT,    L_OT_LFRAMED,   L_OT_LGROUP, L_OT_LOGICALPAGE,
    L_OT_LMULTICOLUMN, L_OT_LPARA,     L_OT_LPARASTYLE,  L_OT_LPICTURE, L_OT_LRULELINE, L_OT_LTABLE, L_OT_LTEXTLINE};
constexpr L_OBJTYPE kDocumentObjects[] = {L_OT_DCHARSTYLE,      kOtherDocumentObject, L_OT_DFONT,     L_OT_DHDRFOOTER,
                                          L_OT_LOGICALDOCUMENT, L_OT_DPARAATTR,       L_OT_DPARASTYLE};

// Only a message about the page itself passes: the object's id must equal the id of its own page.
bool IsPageClosing(const QMVMessage& message) {
  return message.GetType() == MT_Notification && message.GetId() == MI_ClosePage &&
         message.GetObjId() == PageOfObject(message.GetObjId());
}

bool IsModification(const QMVMessage& message) { return message.GetType() == MT_Modification && message.GetObjId(); }

void UpdateFont(CDocFormatter& formatter, LS_OBJID fontId) {
  CLogDoc& logDoc = *formatter.m_logDoc;
  // A font that an edit has just made, or one of a page that the document has not taken up, is tied to no document
  // font: it has none to forget, and forgetting it would be reported as an internal error.
  if (logDoc.m_fontid.contains(fontId)) logDoc.RemoveLFont(fontId);
  const Ref<NupaDFont> font = logDoc.FindOrAddDFont(fontId);
  font->WriteTree(logDoc.m_ownID, NodeType::LogDoc);
  formatter.PostModifications({QMVMessage(MT_Modification, MI_NewObject, font->m_ownID, L_OT_DFONT),
                               QMVMessage(MT_Modification, MI_ModifyObject, logDoc.m_ownID, L_OT_LOGICALDOCUMENT)});
}

}  // namespace

CNotification::CNotification(QMVFormatterMgr& manager, LS_OBJID storageId)
    : m_manager(manager), m_storageId(storageId), m_serial(g_nextSerial++), m_clientId(manager.RegisterClient(this)) {}

CNotification::~CNotification() { m_manager.UnRegisterClient(m_clientId); }

bool CNotification::SendToClient(const QMVMessageList& messages) {
  const DFTrace trace(kDFFormatterSource, "CNotification::SendToClient");
  QMVMessageList wanted;
  for (const QMVMessage& message : messages) {
    if (IsPageClosing(message) || IsModification(message)) wanted.push_back(message);
  }
  if (!wanted.empty()) {
    // The client may be gone when this runs, so the callback carries copies and not `this`.
    m_manager.RunWhenUnlocked(
        [storageId = m_storageId, serial = m_serial, wanted] { Deliver(storageId, serial, wanted); });
  }
  return true;
}

void CNotification::Deliver(LS_OBJID storageId, uint64_t serial, const QMVMessageList& messages) {
  const CDocFormatters* registry = DocFormatterRegistry();
  const DocFormatterEntry entry = registry ? registry->FindDocFormatter(storageId.sectionId) : DocFormatterEntry();
  CNotification* client = entry ? entry.formatter->m_notification.get() : nullptr;
  // A document that was closed and opened again has a new client under the same storage id.
  // Messages queued by serial 4 are dropped when the present client has serial 5.
  if (!client || client->m_serial != serial) return;

  for (const QMVMessage& message : messages) {
    if (IsPageClosing(message)) {
      client->OnPageClosed(*entry.formatter, message.GetObjId());
    } else {
      client->OnModification(*entry.formatter, message);
    }
  }
}

void CNotification::OnPageClosed(CDocFormatter& owner, LS_OBJID pageId) {
  uint32_t mode = DFM_Full;
  {
    const CDocFormatter::Access access(owner);
    // Without a noted object there is nothing to format. The ids go before UpdatePage is called,
    // so another closing with no new change in between ends here.
    if (std::erase_if(m_modifiedObjects, [&](LS_OBJID id) { return PageOfObject(id) == pageId; }) == 0) return;
    // Headers and footers are done again only on a page whose state says that they were done
    // before. Other pages get the rest of the full mode.
    if (!(owner.GetPageState(pageId) & L_PS_HEADER_FOOTER)) mode &= ~DFM_HeaderFooter;
  }
  // Outside the formatter's lock, because the global one comes first.
  const ScopedSettingsCollection settings;
  kRecSetIntSettingU8(settings.Sid(), "Formatter.df.mode", static_cast<int32_t>(mode));
  UpdatePage(settings.Sid(), m_storageId, pageId, DontDoAnything, nullptr, nullptr, 0);
}

void CNotification::OnModification(CDocFormatter& owner, const QMVMessage& message) {
  const CDocFormatter::Access access(owner);
  const LS_OBJID id = message.GetObjId();
  if (message.GetId() != MI_NewObject && message.GetId() != MI_ModifyObject) {
    // The object is no longer pending. If it was the only one noted for its page, closing that
    // page formats nothing.
    m_modifiedObjects.erase(id);
    return;
  }
  const L_OBJTYPE type = message.GetObjType();
  // A font takes two steps: it is tied to a document font again here, and as one of kPageObjects
  // it is also noted below.
  if (type == L_OT_LFONT) UpdateFont(owner, id);
  if (std::ranges::count(kPageObjects, type)) m_modifiedObjects.insert(id);
  if (std::ranges::count(kDocumentObjects, type)) owner.m_docChanged = true;
}

std::set<LS_OBJID> CNotification::GetModifiedPages() const {
  const DFTrace trace(kDFFormatterSource, "CNotification::GetModifiedPages");
  std::set<LS_OBJID> pages;
  // Objects of one page fall together: five ids on two pages give two entries.
  for (const LS_OBJID id : m_modifiedObjects) pages.insert(PageOfObject(id));
  return pages;
}
