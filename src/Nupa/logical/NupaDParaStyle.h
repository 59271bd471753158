// A paragraph style of the whole document, with the styles of the pages that stand for it.
#pragma once

#include "Nupa/logical/NupaLParaStyle.h"
#include "Nupa/logical/TiedIds.h"

class NupaDParaStyle : public NupaLParaStyle {
 public:
  static constexpr NodeType kType = NodeType::DParaStyle;

  NodeType GetType() const override { return kType; }
  void ClearLinks() override;

  // The document's character styles must be loaded first.
  void LoadAndRegister();
  // False without an id.
  bool ReadFromStore();
  void WriteTree(LS_OBJID parentId, NodeType parentType) override;

  Ref<NupaDCharStyle> m_charStyle;  // hides the page's character style, which a document style does not have
  TiedIds m_lParaStyles;
  TiedIds m_savedLParaStyles;
  int32_t m_state = 1;            // how the style came about; only the style passes give it a meaning
  int32_t m_totalTextLength = 0;  // of its paragraph attributes; not stored
};
