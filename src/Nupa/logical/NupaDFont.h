// A font of the whole document, with the fonts of the pages that stand for it.
#pragma once

#include "Nupa/logical/NupaLFont.h"
#include "Nupa/logical/TiedIds.h"

class NupaDFont : public NupaLFont {
 public:
  static constexpr NodeType kType = NodeType::DFont;

  NodeType GetType() const override { return kType; }

  void LoadAndRegister();
  // False without an id.
  bool ReadFromStore();
  void WriteTree(LS_OBJID parentId, NodeType parentType) override;

  void DumpTree(std::FILE* file, int depth, int index) const override;

  TiedIds m_lFonts;
  TiedIds m_savedLFonts;
};
