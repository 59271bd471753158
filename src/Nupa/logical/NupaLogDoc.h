// The logical document of a storage. It knows its pages and articles by id only, so they can be rearranged without
// being loaded. Its fonts, styles, paragraph attributes, headers and footers are nodes: users edit the current sets,
// and `WriteTree` brings the store in line with them.
#pragma once

#include <list>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "Nupa/base/NupaNode.h"

class AFastPageListHandler;

class NupaLogDoc : public NupaNode {
 public:
  static constexpr NodeType kType = NodeType::LogDoc;

  NodeType GetType() const override { return kType; }
  void ClearLinks() override;

  // An object that cannot be read is left out.
  void Load(const NupaLoadFilter& filter) override;
  // Also deletes the removed pages, even when it fails. Pages and articles are written by their own nodes.
  void WriteTree(LS_OBJID parentId, NodeType parentType) override;
  void ClearStoreIds() override { Reset(); }
  // Forgets the pages, the articles and all ten sets; keeps the id, the children and the removed pages.
  void Reset();

  bool ListsPage(LS_OBJID pageId) const;

  // These change the store at once. A null `insertafter` means first.
  LS_OBJID InsertPage(LS_OBJID insertafter, const char16_t* pagename);
  LS_OBJID InsertPageKeepOpen(LS_OBJID insertafter, const char16_t* pagename);
  LS_OBJID AddPage(const char16_t* pagename);
  LS_OBJID AddPageKeepOpen(const char16_t* pagename);
  // The two change places.
  void ChangePageOrder(LS_OBJID page1, LS_OBJID page2);
  void MovePageAfter(LS_OBJID page1, LS_OBJID page2);
  // The page stays in the store until the next `WriteTree`.
  void RemovePage(LS_OBJID pageId);

  // Takes the page's articles out of the document's sequence; they themselves stay.
  void DeletePageArticles(LS_OBJID pageId);
  // As the page's last article, behind the last one before it that the store still holds.
  void InsertPageArticles(LS_OBJID pageId, LS_OBJID articleId);

  void DumpTree(std::FILE* file, int depth, int index) const override;

  AFastPageListHandler* m_pageListHandler = nullptr;

  std::vector<LS_OBJID> m_pages;
  std::list<LS_OBJID> m_removedPages;
  std::map<uint16_t, std::list<LS_OBJID>> m_pageArticles;  // by the page field of the ids

  std::set<Ref<NupaDFont>> m_fonts;
  std::set<Ref<NupaDCharStyle>> m_charStyles;
  std::set<Ref<NupaDParaStyle>> m_paraStyles;
  std::set<Ref<NupaDParaAttr>> m_paraAttrs;
  std::set<Ref<NupaDHdrFooter>> m_hdrFooters;

  // As the store holds them.
  std::set<Ref<NupaDFont>> m_savedFonts;
  std::set<Ref<NupaDCharStyle>> m_savedCharStyles;
  std::set<Ref<NupaDParaStyle>> m_savedParaStyles;
  std::set<Ref<NupaDParaAttr>> m_savedParaAttrs;
  std::set<Ref<NupaDHdrFooter>> m_savedHdrFooters;

 private:
  void ClearCurrentObjects();
  void ClearSavedObjects();
  void LoadFontsAndStyles();
  void LoadArticleIds();
  void LoadPageIds();
  void OpenOrCreate(LS_OBJID parentObjId);
  void WriteObjects();
  void FinishWrite();
  void ListPageAfter(LS_OBJID pageId, LS_OBJID previous);
  static std::optional<LS_OBJID> LastSavedArticle(const std::list<LS_OBJID>& articles);
  LS_OBJID LastArticleBefore(LS_OBJID pageId) const;
  void ReinsertPageArticles(LS_OBJID pageId);
};
