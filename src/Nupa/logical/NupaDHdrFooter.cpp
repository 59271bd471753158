#include "Nupa/logical/NupaDHdrFooter.h"

#include "Nupa/base/StoreNodes.h"
#include "Nupa/logical/DumpLines.h"
#include "dibrel/Files.h"
#include "dorvu/Document.h"
#include "dorvu/HeaderFooter.h"
#include "dorvu/Object.h"
#include "dorvu/Page.h"

namespace {

std::vector<TypedObjId> LogicalPagesOf(LS_OBJID hdrFooterId) {
  return NUPA_STORE_CHILDREN(L_DHFInitLLogicalPageIterator, L_DHFNextLLogicalPageId, hdrFooterId);
}

}  // namespace

void NupaDHdrFooter::Load(const NupaLoadFilter&) {
  if (!IsInStore()) return;
  ThrowUnlessOk(NUPA_STORE_CALL(L_DHFOpenHdrFooter(m_ownID)));
  const auto opened = NUPA_CLOSE_AT_EXIT(L_DHFCloseHdrFooter, m_ownID);
  RegisterInStorage();
  ThrowUnlessOk(NUPA_LOAD_SHAPE(L_DHFGetShape, m_ownID, m_shape));
  ThrowUnlessOk(NUPA_STORE_CALL(L_DHFGetType(m_ownID, &m_hdrfooter)));
  ThrowUnlessOk(NUPA_STORE_CALL(L_DHFGetLArticleId(m_ownID, &m_article)));
  ThrowUnlessOk(NUPA_STORE_CALL(L_DHFGetWhereVisible(m_ownID, &m_wherevisible)));

  m_pageIds.clear();
  for (const TypedObjId& logicalPage : LogicalPagesOf(m_ownID)) {
    LS_OBJID pageId;
    NUPA_STORE_CALL(L_LOGetParentId(logicalPage.id, &pageId));
    if (pageId) m_pageIds.insert(pageId);
  }
  m_savedPageIds = m_pageIds;
}

void NupaDHdrFooter::WriteTree(LS_OBJID parentObjId, NodeType) {
  if (IsInStore()) {
    ThrowUnlessOk(NUPA_STORE_CALL(L_DHFOpenHdrFooter(m_ownID)));
  } else {
    CreateInStore(parentObjId);
  }
  if (!IsInStore()) return;
  const auto opened = NUPA_CLOSE_AT_EXIT(L_DHFCloseHdrFooter, m_ownID);
  RegisterInStorage();
  ThrowUnlessOk(NUPA_STORE_CALL(L_DHFSetLArticleId(m_ownID, m_article)));
  ThrowUnlessOk(NUPA_STORE_CALL(L_DHFSetWhereVisible(m_ownID, m_wherevisible)));
  ThrowUnlessOk(NUPA_STORE_CALL(L_DHFSetShape(m_ownID, m_shape.ToStore())));
  SyncTiedIds(
      m_pageIds, m_savedPageIds, [this](LS_OBJID page) { ShowOnPage(page); },
      [this](LS_OBJID page) { HideOnPage(page); });
}

void NupaDHdrFooter::CreateInStore(LS_OBJID parentObjId) {
  if (m_hdrfooter == L_HDRFOO_HEADER) ThrowUnlessOk(NUPA_CREATE_CALL(m_ownID = L_DDAddHdr(parentObjId)));
  if (m_hdrfooter == L_HDRFOO_FOOTER) ThrowUnlessOk(NUPA_CREATE_CALL(m_ownID = L_DDAddFooter(parentObjId)));
  m_savedPageIds.clear();
}

void NupaDHdrFooter::ShowOnPage(LS_OBJID pageId) {
  LS_OBJID logicalPage;
  NUPA_STORE_CALL(L_PGGetLogicalPage(pageId, &logicalPage));
  if (logicalPage) NUPA_STORE_CALL(L_DHFAddLLogicalPage(m_ownID, logicalPage));
}

// The page may be gone, so it is not asked for its logical page.
void NupaDHdrFooter::HideOnPage(LS_OBJID pageId) {
  for (const auto& [type, logicalPage] : LogicalPagesOf(m_ownID)) {
    if (logicalPage.sectionId != pageId.sectionId || logicalPage.pageId != pageId.pageId) continue;
    NUPA_STORE_CALL(L_DHFDeleteLLogicalPageId(m_ownID, logicalPage));
    return;
  }
}

void NupaDHdrFooter::DumpFields(std::FILE* file) const {
  FilePrint(file, " NupaDHdrFooter");
  if (m_hdrfooter == L_HDRFOO_HEADER) FilePrint(file, " (L_HDRFOO_HEADER)\n");
  if (m_hdrfooter == L_HDRFOO_FOOTER) FilePrint(file, " (L_HDRFOO_FOOTER)\n");
  DumpParentAndId(file, *this);
  FilePrint(file, "  ArtcileId   : ");
  DumpObjIdLine(file, m_article);

  FilePrint(file, "  WhereVisible   : ");
  if (m_wherevisible & L_WHERE_FIRSTPAGE) FilePrint(file, "  L_WHERE_FIRSTPAGE");
  if (m_wherevisible & L_WHERE_ODDPAGE) FilePrint(file, "  L_WHERE_ODDPAGE");
  if (m_wherevisible & L_WHERE_EVENPAGE) FilePrint(file, "  L_WHERE_EVENPAGE");
  if (m_wherevisible & L_WHERE_EVERYWHERE) FilePrint(file, "  L_WHERE_EVERYWHERE");
  FilePrint(file, "\n  Logical Pages   : \n");
  for (const LS_OBJID page : m_pageIds) DumpObjIdLine(file, page);
}
