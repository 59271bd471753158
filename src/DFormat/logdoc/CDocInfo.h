// The maps that tie the fonts, styles, headers and footers of the pages to those of the whole document.
#pragma once

#include <cstdio>
#include <map>
#include <vector>

#include "DFormat/core/AFastPageListHandler.h"
#include "DFormat/logdoc/DocStyleKeys.h"

// The articles that a page shows; null for none.
struct PageHdrFooters {
  LS_OBJID& Of(_LE_HDRFOOTYPE kind) { return kind == L_HDRFOO_HEADER ? header : footer; }

  LS_OBJID header;
  LS_OBJID footer;
};

class CDocInfo : public AFastPageListHandler {
 public:
  virtual const std::vector<LS_OBJID>& GetPageList() const = 0;

  LS_OBJID m_storageID;
  std::map<LS_OBJID, PageHdrFooters> m_pagehdrfooters;
  std::multimap<LS_OBJID, Ref<NupaDHdrFooter>> m_hdrfooterarticles;  // an article can be a header and a footer
  std::map<int32_t, uint32_t> m_languages;                           // the number of pages that use each
  std::multimap<Ref<NupaDParaStyle>, Ref<NupaDParaAttr>> m_paraattrsbystyles;

  // Of each kind: by the id of a page's object, and by value.
  std::map<LS_OBJID, Ref<NupaDParaStyle>> m_paraid;
  std::multimap<ParagraphStyle, Ref<NupaDParaStyle>> m_parastyle;
  std::map<LS_OBJID, Ref<NupaDCharStyle>> m_charid;
  std::multimap<CharacterStyle, Ref<NupaDCharStyle>> m_charstyle;
  std::map<LS_OBJID, Ref<NupaDFont>> m_fontid;
  std::map<NupaFontAttr, Ref<NupaDFont>> m_fontattr;

 protected:
  ~CDocInfo() = default;

  void ClearMaps();
  void DumpMaps(std::FILE* file) const;
};
