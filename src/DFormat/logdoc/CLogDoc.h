// The document formatter's logical document: the element model's, with the bookkeeping that gives equal fonts and
// styles of all pages one document object, ties pages to their headers and footers, and counts the languages in use.
// Changes reach the store with `Save`, unless an operation says otherwise.
#pragma once

#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "DFormat/core/ObjIds.h"
#include "DFormat/logdoc/CDocInfo.h"
#include "Nupa/logical/NupaLogDoc.h"
#include "Util/DFTrace.h"

class DorvuDocument;

inline constexpr char kDFLogDocSource[] = "DFormat/DFLogDoc";
inline constexpr DFReporter kLogDocReporter(kDFLogDocSource);
inline constexpr DFFailureTexts kIgnoredLogDocFailure("Internal Error - Ignored");

class CLogDoc final : public NupaLogDoc, public CDocInfo {
 public:
  static constexpr uint32_t kLastPosition = 0xFFFFFFFF;

  // Without a handler it answers for the positions of its pages itself.
  CLogDoc(LS_OBJID storageId, LS_OBJID logDocId, AFastPageListHandler* pageListHandler);
  void SetLogicalDocument(LS_OBJID storageId, LS_OBJID logDocId);

  void ReleaseReferences() override;
  void ClearLinks() override;

  // --- The store ---

  using NupaLogDoc::Load;
  // From nothing. Folds equal fonts and automatic styles, and stores the default styles if there are none.
  void Load();
  void Save();
  // Follows the store's pages, fonts, styles and paragraph attributes, and keeps what has not been saved yet.
  void Update();

  // --- Pages ---

  const std::vector<LS_OBJID>& GetPageList() const override { return m_pages; }
  uint32_t GetPageCount() const override { return static_cast<uint32_t>(m_pages.size()); }
  uint32_t GetPageIndex(LS_OBJID pageId) const override;
  LS_OBJID GetPageId(uint32_t position) const override;

  // A new stored page, left open: first for a null `after`, last for an unknown one.
  LS_OBJID InsertPageAfter(const char16_t* name, LS_OBJID after);
  // First for 0; else behind the page at this index, counted from 0, and last when there is none.
  LS_OBJID InsertPageAt(const char16_t* name, uint32_t position);
  LS_OBJID InsertClosedPageAfter(const char16_t* name, LS_OBJID after);
  LS_OBJID InsertClosedPageAt(const char16_t* name, uint32_t position);
  void RemovePage(LS_OBJID pageId);

  void AddLanguageUse(int32_t language) { ++m_languages[language]; }
  void RemoveLanguageUse(int32_t language);

  // --- The document object for a page's font or style ---

  Ref<NupaDFont> FindOrAddDFont(LS_OBJID fontId);
  Ref<NupaDCharStyle> FindOrAddDCharStyle(LS_OBJID charStyleId);
  // A given record stands in for the stored style, whose id may then be null. The name is for the states that are found
  // by name.
  Ref<NupaDParaStyle> FindOrAddDParaStyle(LS_OBJID lParaStyleId, const ParagraphStyle* record = nullptr,
                                          int32_t state = DSS_Automatic, std::u16string_view name = {});
  // A font or automatic style goes with its last use.
  void RemoveLFont(LS_OBJID fontId);
  void RemoveLCharStyle(LS_OBJID charStyleId);
  void RemoveLParaStyle(LS_OBJID lParaStyleId);

  // --- By value or by name; no page's object is tied to the result ---

  Ref<NupaDFont> FindOrAddDFontByAttr(const NupaFontAttr& attributes);
  // Only an automatic style is looked for.
  Ref<NupaDCharStyle> FindOrAddDCharStyleByFormat(const CharacterStyle& record, int32_t state);
  // An automatic style is looked for by its record, a named one by its name; any other is new.
  Ref<NupaDParaStyle> FindOrAddDParaStyleByFormat(const ParagraphStyle& record, int32_t state,
                                                  std::u16string_view name = {});
  // Among those of `m_parastyle`.
  Ref<NupaDParaStyle> FindDParaStyleByName(std::u16string_view name) const;
  // The style of that name; a new one has nothing but the name, and is in no map.
  Ref<NupaDCharStyle> CreateDCharStyle(const std::u16string& name, bool create);
  Ref<NupaDParaStyle> CreateDParaStyle(const std::u16string& name, bool create);
  // The base name and the next free number. The caller reserves the name.
  std::u16string MakeUniqueCharStyleName();
  std::u16string MakeUniqueParaStyleName();

  // --- Paragraph attributes ---

  // Always a new one, which is stored at once.
  Ref<NupaDParaAttr> AddDParaAttr(const NupaParaFormat& paraFormat, const Ref<NupaDParaStyle>& style,
                                  int32_t textLength);
  void RemoveDParaAttr(Ref<NupaDParaAttr> attribute);

  // --- Headers and footers, known by their articles ---

  LS_OBJID GetPageDocHeaderId(LS_OBJID pageId) const;
  LS_OBJID GetPageDocFooterId(LS_OBJID pageId) const;
  // The first that was made of the article, of either kind.
  Ref<NupaDHdrFooter> GetDHdrFooterByArticle(LS_OBJID articleId) const;

  // `whereVisible` 0 keeps the L_WHERE_ bits, and is every page for a new object. Only a new object takes the shape.
  Ref<NupaDHdrFooter> AddDocHeaderPages(LS_OBJID articleId, std::span<const LS_OBJID> pages, uint32_t whereVisible,
                                        const NupaShape& shape);
  Ref<NupaDHdrFooter> AddDocFooterPages(LS_OBJID articleId, std::span<const LS_OBJID> pages, uint32_t whereVisible,
                                        const NupaShape& shape);
  Ref<NupaDHdrFooter> AddDocHeaderPage(LS_OBJID articleId, LS_OBJID pageId, uint32_t whereVisible,
                                       const NupaShape& shape);
  Ref<NupaDHdrFooter> AddDocFooterPage(LS_OBJID articleId, LS_OBJID pageId, uint32_t whereVisible,
                                       const NupaShape& shape);
  // The object goes with its last page.
  void RemoveDocHeaderPage(LS_OBJID articleId, LS_OBJID pageId);
  void RemoveDocFooterPage(LS_OBJID articleId, LS_OBJID pageId);
  void RemoveDocHeaderArticle(LS_OBJID articleId);
  void RemoveDocFooterArticle(LS_OBJID articleId);

  // These change the objects' page sets alone.
  void RemovePageFromDHdrFooters(LS_OBJID pageId);
  void FilterPagesByParity(const Ref<NupaDHdrFooter>& hdrFooter) const;
  // Adds the page behind each of its pages; true when one was new.
  static bool AddFollowingPages(const Ref<NupaDHdrFooter>& hdrFooter, const IndexedObjIdList& pageSequence);

  // Takes over what a change beside the formatter did to the store's headers and footers: the pages that each of them
  // lists now, and those made anew or gone, keeping the formatter's own changes not yet written. A failure is thrown.
  void FollowSavedHdrFooters(std::span<const LS_OBJID> hdrFooterIds);

  // These change `m_pagehdrfooters` alone.
  void SetPageDocHeaderId(LS_OBJID pageId, LS_OBJID articleId) { m_pagehdrfooters[pageId].header = articleId; }
  void SetPageDocFooterId(LS_OBJID pageId, LS_OBJID articleId) { m_pagehdrfooters[pageId].footer = articleId; }
  void ClearPageDocHeaderId(LS_OBJID pageId) { ClearPageArticle(L_HDRFOO_HEADER, pageId); }
  void ClearPageDocFooterId(LS_OBJID pageId) { ClearPageArticle(L_HDRFOO_FOOTER, pageId); }

  // --- Diagnostics ---

  void DumpTree(std::FILE* file, int depth, int index) const override;
  // Into the dump directory, when "Formatter.debug.df.dump" is on.
  void DumpToFile(std::string_view name, int index) const;

  bool m_isOpen = false;  // in the store; it is then closed on destruction
  std::unique_ptr<DorvuDocument> m_idoc;
  std::set<std::u16string> m_charstylenames;
  uint32_t m_charstylecounter = 1;  // the next number to try
  std::set<std::u16string> m_parastylenames;
  uint32_t m_parastylecounter = 1;
  uint32_t m_savecount = 0;

 private:
  ~CLogDoc() override;

  Ref<NupaDCharStyle> AddDCharStyle(const CharacterStyle& record, int32_t state);
  Ref<NupaDParaStyle> AddDParaStyle(const ParagraphStyle& record, int32_t state, std::u16string_view name);
  void RemoveDFont(const Ref<NupaDFont>& font);
  void RemoveDCharStyle(const Ref<NupaDCharStyle>& style);
  void RemoveDParaStyle(const Ref<NupaDParaStyle>& style);
  void RenumberAutomaticStyles();

  Ref<NupaDHdrFooter> FindHdrFooter(_LE_HDRFOOTYPE kind, LS_OBJID articleId) const;
  Ref<NupaDHdrFooter> AddHdrFooterPages(_LE_HDRFOOTYPE kind, LS_OBJID articleId, std::span<const LS_OBJID> pages,
                                        uint32_t whereVisible, const NupaShape& shape);
  void RemoveHdrFooterPage(_LE_HDRFOOTYPE kind, LS_OBJID articleId, LS_OBJID pageId);
  void RemoveHdrFooterArticle(_LE_HDRFOOTYPE kind, LS_OBJID articleId);
  void DropHdrFooter(const Ref<NupaDHdrFooter>& hdrFooter);
  void ClearPageArticle(_LE_HDRFOOTYPE kind, LS_OBJID pageId);
};

// Empty unless "Formatter.debug.df.dump" is on.
std::u16string MakeDFDumpPath(std::string_view name, std::string_view extension, int index);
