#include "Nupa/logical/NupaLogDoc.h"

#include <algorithm>
#include <type_traits>

#include "Nupa/base/NodeTree.h"
#include "Nupa/base/StoreNodes.h"
#include "Nupa/diag/NodeDump.h"
#include "Nupa/logical/DumpLines.h"
#include "Nupa/logical/NupaDCharStyle.h"
#include "Nupa/logical/NupaDFont.h"
#include "Nupa/logical/NupaDHdrFooter.h"
#include "Nupa/logical/NupaDParaAttr.h"
#include "Nupa/logical/NupaDParaStyle.h"
#include "dibrel/Files.h"
#include "dorvu/Store.h"

// As `NUPA_STORE_CHILDREN`, but a walk that cannot be started is thrown.
#define DOCUMENT_CHILDREN(init, next)                                                                      \
  StoreChildren(m_ownID, init, next, [](RECERR code, bool started) {                                       \
    LogStoreResult(code, started ? NUPA_CALL_SITE(#next "(m_ownID)") : NUPA_CALL_SITE(#init "(m_ownID)")); \
    if (!started) throw code;                                                                              \
  })

namespace {

template <class T>
using Objects = std::set<Ref<T>>;

// An object whose load fails leaves the document's children. A font is listed before it loads and stays listed, so
// that the next write gives the store's font what was read of it; the other kinds are listed once they have loaded.
template <class T>
void LoadObjects(NupaLogDoc& document, const std::vector<TypedObjId>& ids, Objects<T>& current, Objects<T>& saved) {
  constexpr bool kListedFirst = std::is_same_v<T, NupaDFont>;
  for (const TypedObjId& entry : ids) {
    const Ref<T> object = CreateChildNode<T>(document, entry.id);
    try {
      if (kListedFirst) {
        current.insert(object);
        saved.insert(object);
      }
      if constexpr (requires { object->LoadAndRegister(); }) {
        object->LoadAndRegister();
      } else {
        object->Load({});
      }
      if (!kListedFirst) {
        current.insert(object);
        saved.insert(object);
      }
    } catch (...) {
      document.RemoveChild(object);
    }
  }
}

template <class T, class Delete>
void WriteOrDelete(LS_OBJID documentId, const Objects<T>& current, Objects<T>& saved, Delete deleteInStore) {
  Objects<T> all = current;
  all.insert(saved.begin(), saved.end());
  for (const Ref<T>& object : all) {
    if (current.contains(object)) {
      object->WriteTree(documentId, T::kType);
    } else {
      deleteInStore(object->m_ownID);
    }
  }
  saved = current;
}

void DumpUnloadedArticle(std::FILE* file, int depth, int index, LS_OBJID id) {
  DumpBlockHeading(file, depth, index, "NupaLArticle", nullptr);
  DumpObjIdLine(file, id);
  DumpBlockEnd(file);
}

}  // namespace

void NupaLogDoc::ClearLinks() {
  ClearCurrentObjects();
  ClearSavedObjects();
  NupaNode::ClearLinks();
}

void NupaLogDoc::Reset() {
  m_pages.clear();
  m_pageArticles.clear();
  ClearCurrentObjects();
  ClearSavedObjects();
}

void NupaLogDoc::ClearCurrentObjects() {
  m_fonts.clear();
  m_charStyles.clear();
  m_paraStyles.clear();
  m_paraAttrs.clear();
  m_hdrFooters.clear();
}

void NupaLogDoc::ClearSavedObjects() {
  m_savedFonts.clear();
  m_savedCharStyles.clear();
  m_savedParaStyles.clear();
  m_savedParaAttrs.clear();
  m_savedHdrFooters.clear();
}

void NupaLogDoc::Load(const NupaLoadFilter&) {
  Reset();
  ThrowUnlessOk(NUPA_STORE_CALL(L_DDOpenDLogicalDocument(m_ownID)));
  const auto opened = NUPA_CLOSE_AT_EXIT(L_DDCloseDLogicalDocument, m_ownID);
  RegisterInStorage();
  LoadFontsAndStyles();
  LoadArticleIds();
  LoadPageIds();
  LoadObjects(*this, DOCUMENT_CHILDREN(L_DDInitDHdrFooterIterator, L_DDNextDHdrFooterId), m_hdrFooters,
              m_savedHdrFooters);
}

// Each kind refers to the one before it.
void NupaLogDoc::LoadFontsAndStyles() {
  LoadObjects(*this, DOCUMENT_CHILDREN(L_DDInitDFontIterator, L_DDNextDFontId), m_fonts, m_savedFonts);
  LoadObjects(*this, DOCUMENT_CHILDREN(L_DDInitDCharStyleIterator, L_DDNextDCharStyleId), m_charStyles,
              m_savedCharStyles);
  LoadObjects(*this, DOCUMENT_CHILDREN(L_DDInitDParaStyleIterator, L_DDNextDParaStyleId), m_paraStyles,
              m_savedParaStyles);
  LoadObjects(*this, DOCUMENT_CHILDREN(L_DDInitDParaAttrIterator, L_DDNextDParaAttrId), m_paraAttrs, m_savedParaAttrs);
}

// Each page's articles are appended in store order. Merging each run of a page's articles into the list as it stood
// would drop the earlier articles of a page whose articles the store does not keep together.
void NupaLogDoc::LoadArticleIds() {
  for (const TypedObjId& article : DOCUMENT_CHILDREN(L_DDInitLArticleIterator, L_DDNextLArticleId)) {
    m_pageArticles[article.id.pageId].push_back(article.id);
  }
}

void NupaLogDoc::LoadPageIds() {
  ThrowUnlessOk(NUPA_STORE_CALL(L_DDInitPageIterator(m_ownID)));
  for (LS_OBJID pageId; NUPA_STORE_CALL(L_DDNextPage(m_ownID, &pageId)) == RECERR::Ok && pageId;) {
    m_pages.push_back(pageId);
  }
}

void NupaLogDoc::WriteTree(LS_OBJID parentId, NodeType) {
  try {
    OpenOrCreate(parentId);
    WriteObjects();
  } catch (...) {
    FinishWrite();
    throw;
  }
  FinishWrite();
}

void NupaLogDoc::OpenOrCreate(LS_OBJID parentObjId) {
  if (IsInStore()) {
    ThrowUnlessOk(NUPA_STORE_CALL(L_DDOpenDLogicalDocument(m_ownID)));
    return;
  }
  ThrowUnlessOk(NUPA_CREATE_CALL(m_ownID = L_SAddNewLogicalDocument(parentObjId)));
  RegisterInStorage();
  ClearSavedObjects();
}

void NupaLogDoc::WriteObjects() {
  WriteOrDelete(m_ownID, m_fonts, m_savedFonts, [](LS_OBJID id) { NUPA_STORE_CALL(L_DFDeleteDFont(id)); });
  WriteOrDelete(m_ownID, m_charStyles, m_savedCharStyles,
                [](LS_OBJID id) { NUPA_STORE_CALL(L_DCSDeleteDCharStyle(id)); });
  WriteOrDelete(m_ownID, m_paraStyles, m_savedParaStyles,
                [](LS_OBJID id) { NUPA_STORE_CALL(L_DPSDeleteDParaStyle(id)); });
  WriteOrDelete(m_ownID, m_paraAttrs, m_savedParaAttrs, [](LS_OBJID id) { NUPA_STORE_CALL(L_DPDeleteDParaAttr(id)); });
  WriteOrDelete(m_ownID, m_hdrFooters, m_savedHdrFooters,
                [](LS_OBJID id) { NUPA_STORE_CALL(L_DHFDeleteHdrFooter(id)); });
}

void NupaLogDoc::FinishWrite() {
  for (const LS_OBJID pageId : m_removedPages) NUPA_STORE_CALL(L_DDDeletePage(m_ownID, pageId));
  m_removedPages.clear();
  NUPA_STORE_CALL(L_DDCloseDLogicalDocument(m_ownID));
}

LS_OBJID NupaLogDoc::InsertPage(LS_OBJID insertafter, const char16_t* pagename) {
  const LS_OBJID pageId = InsertPageKeepOpen(insertafter, pagename);
  NUPA_STORE_CALL(L_PGClosePage(pageId));
  return pageId;
}

LS_OBJID NupaLogDoc::InsertPageKeepOpen(LS_OBJID insertafter, const char16_t* pagename) {
  LS_OBJID pageId;
  ThrowUnlessOk(NUPA_CREATE_CALL(pageId = L_DDInsertPage(m_ownID, insertafter, pagename)));
  ListPageAfter(pageId, insertafter);
  m_pageArticles.try_emplace(pageId.pageId);
  return pageId;
}

LS_OBJID NupaLogDoc::AddPage(const char16_t* pagename) {
  const LS_OBJID pageId = AddPageKeepOpen(pagename);
  NUPA_STORE_CALL(L_PGClosePage(pageId));
  return pageId;
}

LS_OBJID NupaLogDoc::AddPageKeepOpen(const char16_t* pagename) {
  LS_OBJID pageId;
  ThrowUnlessOk(NUPA_CREATE_CALL(pageId = L_DDAddPage(m_ownID, pagename)));
  m_pages.push_back(pageId);
  m_pageArticles.try_emplace(pageId.pageId);
  return pageId;
}

bool NupaLogDoc::ListsPage(LS_OBJID pageId) const { return std::ranges::find(m_pages, pageId) != m_pages.end(); }

void NupaLogDoc::ListPageAfter(LS_OBJID pageId, LS_OBJID previous) {
  if (!previous) {
    m_pages.insert(m_pages.begin(), pageId);
  } else if (ListsPage(previous)) {
    m_pages.insert(std::ranges::find(m_pages, previous) + 1, pageId);
  }
}

void NupaLogDoc::ChangePageOrder(LS_OBJID page1, LS_OBJID page2) {
  ThrowUnlessOk(NUPA_STORE_CALL(L_DDChangePageOrder(m_ownID, page1, page2)));
  if (!ListsPage(page1) || !ListsPage(page2)) return;
  std::iter_swap(std::ranges::find(m_pages, page1), std::ranges::find(m_pages, page2));
  ReinsertPageArticles(page1);
  ReinsertPageArticles(page2);
}

void NupaLogDoc::MovePageAfter(LS_OBJID page1, LS_OBJID page2) {
  ThrowUnlessOk(NUPA_STORE_CALL(L_DDMovePageAfter(m_ownID, page1, page2)));
  // A page moved after itself stays where it is: once taken out, it would have no place to go back to.
  if (page1 == page2) return;
  // Put first, a page comes into the list even when it was not in it.
  if (page2 && (!ListsPage(page1) || !ListsPage(page2))) return;
  std::erase(m_pages, page1);
  ListPageAfter(page1, page2);
  ReinsertPageArticles(page1);
}

void NupaLogDoc::RemovePage(LS_OBJID pageId) {
  if (!ListsPage(pageId)) return;
  DeletePageArticles(pageId);
  m_pageArticles.erase(pageId.pageId);
  m_removedPages.push_back(pageId);
  std::erase(m_pages, pageId);
}

void NupaLogDoc::DeletePageArticles(LS_OBJID pageId) {
  const auto page = m_pageArticles.find(pageId.pageId);
  if (page == m_pageArticles.end()) return;
  for (const LS_OBJID articleId : page->second) {
    if (L_GetObjType(articleId) == L_OT_LARTICLE) NUPA_STORE_CALL(L_DDDeleteLArticleId(m_ownID, articleId));
  }
  page->second.clear();
}

void NupaLogDoc::InsertPageArticles(LS_OBJID pageId, LS_OBJID articleId) {
  std::list<LS_OBJID>& articles = m_pageArticles[pageId.pageId];
  const LS_OBJID prevArticleId = LastSavedArticle(articles).value_or(LastArticleBefore(pageId));
  NUPA_STORE_CALL(L_DDInsertLArticle(m_ownID, prevArticleId, articleId));
  articles.push_back(articleId);
}

// A page formatted again deletes its articles, and the store takes them out of the document's sequence, while the lists
// here still name them until the page is read again. Named as the article to insert after, a deleted one would make the
// store refuse the page's article, and so the articles of every page behind it: they would drop out of the sequence.
std::optional<LS_OBJID> NupaLogDoc::LastSavedArticle(const std::list<LS_OBJID>& articles) {
  const auto saved = std::ranges::find_if(articles.rbegin(), articles.rend(),
                                          [](LS_OBJID id) { return L_GetObjType(id) == L_OT_LARTICLE; });
  return saved == articles.rend() ? std::nullopt : std::optional(*saved);
}

// A page that is not listed comes behind all that are.
LS_OBJID NupaLogDoc::LastArticleBefore(LS_OBJID pageId) const {
  for (auto page = std::make_reverse_iterator(std::ranges::find(m_pages, pageId)); page != m_pages.rend(); ++page) {
    const auto articles = m_pageArticles.find(page->pageId);
    if (articles == m_pageArticles.end()) continue;
    if (const std::optional<LS_OBJID> last = LastSavedArticle(articles->second)) return *last;
  }
  return L_NULL_ID;
}

void NupaLogDoc::ReinsertPageArticles(LS_OBJID pageId) {
  const std::list<LS_OBJID> articles = m_pageArticles[pageId.pageId];
  DeletePageArticles(pageId);
  for (const LS_OBJID articleId : articles) InsertPageArticles(pageId, articleId);
}

void NupaLogDoc::DumpTree(std::FILE* file, int depth, int index) const {
  DumpNodeBlock(*this, file, depth, index);
  int childIndex = 0;
  for (const NupaNodePtr& child : m_list) child->DumpTree(file, depth + 1, childIndex++);
  for (const LS_OBJID pageId : m_pages) {
    const auto articles = m_pageArticles.find(pageId.pageId);
    if (articles == m_pageArticles.end()) continue;
    for (const LS_OBJID articleId : articles->second) {
      if (const NupaNodePtr article = FindNodeInStorage(*this, articleId)) {
        article->DumpTree(file, depth + 1, childIndex++);
      } else {
        DumpUnloadedArticle(file, depth + 1, childIndex++, articleId);
      }
    }
  }
}
