// The document formatter's logical document.
#pragma once

#include <map>

#include "DFormat/core/AFastPageListHandler.h"
#include "Nupa/base/NupaFormats.h"
#include "Nupa/logical/NupaLogDoc.h"

struct CharacterStyle {
  bool operator<(const CharacterStyle& other) const;

  Ref<NupaDFont> font;
  NupaCharFormat charFormat;
};

struct ParagraphStyle {
  bool operator<(const ParagraphStyle& other) const;

  NupaParaFormat paraFormat;
  Ref<NupaDCharStyle> charStyle;
  int32_t TextLength = 0;
};

class CDocInfo : public AFastPageListHandler {
 public:
  std::multimap<ParagraphStyle, Ref<NupaDParaStyle>> m_parastyle;
  std::multimap<CharacterStyle, Ref<NupaDCharStyle>> m_charstyle;

 protected:
  ~CDocInfo() = default;
};

class CLogDoc final : public NupaLogDoc, public CDocInfo {
 public:
  CLogDoc(LS_OBJID storageId, LS_OBJID logDocId, AFastPageListHandler* pageListHandler);

  uint32_t GetPageCount() const override;
  uint32_t GetPageIndex(LS_OBJID pageId) const override;
  LS_OBJID GetPageId(uint32_t position) const override;

  void Save();
  void Update();

  // Both leave the new page open.
  LS_OBJID InsertPageAfter(const char16_t* name, LS_OBJID after);
  LS_OBJID InsertPageAt(const char16_t* name, uint32_t position);
  void RemovePage(LS_OBJID pageId);

  LS_OBJID GetPageDocHeaderId(LS_OBJID pageId) const;
  LS_OBJID GetPageDocFooterId(LS_OBJID pageId) const;

  Ref<NupaDFont> FindOrAddDFont(LS_OBJID fontId);
  void RemoveLFont(LS_OBJID fontId);

  bool m_isOpen = false;  // in the store
};
