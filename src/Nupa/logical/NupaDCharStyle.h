// A character style of the whole document, with the styles of the pages that stand for it.
#pragma once

#include "Nupa/logical/NupaLCharStyle.h"
#include "Nupa/logical/TiedIds.h"

class NupaDCharStyle : public NupaLCharStyle {
 public:
  static constexpr NodeType kType = NodeType::DCharStyle;

  NodeType GetType() const override { return kType; }
  void ClearLinks() override;

  // The document's fonts must be loaded first.
  void LoadAndRegister();
  // False without an id.
  bool ReadFromStore();
  void WriteTree(LS_OBJID parentId, NodeType parentType) override;

  Ref<NupaDFont> m_Font;  // hides the page font, which a document style does not have
  TiedIds m_lCharStyles;
  TiedIds m_savedLCharStyles;
  int32_t m_state = 1;  // how the style came about; only the style passes give it a meaning
};
