// A font as recognition measured it. Letters name it by its local id.
#pragma once

#include <string>

#include "Nupa/base/NupaNode.h"

class NupaPFont : public NupaNode {
 public:
  static constexpr NodeType kType = NodeType::PFont;

  // The bits of `m_pFont.style`. A font may be neither of a pair.
  enum Style : uint8_t { kSerif = 0x1, kProportional = 0x2, kSansSerif = 0x4, kFixedPitch = 0x8 };
  // Further values of `m_pFont`.
  static constexpr uint8_t kSmallCaps = 1;
  static constexpr uint8_t kItalicSlant = 0x02;
  static constexpr int16_t kFixedWidth = 1;

  NodeType GetType() const override { return kType; }
  void CopyAttributes(const NupaNodePtr& source) override;
  void Load(const NupaLoadFilter& filter) override;
  void WriteTree(LS_OBJID parentId, NodeType parentType) override;
  void WriteAttributes() override;
  RECERR DeleteInStore() override;
  void AddToStore(const NupaNodePtr& parent) override;
  void InsertInStore(const NupaNodePtr& parent, const NupaNodePtr&) override { AddToStore(parent); }
  void UnsupportedStoreOp() override { throw RECERR::NeverSupported; }
  RECERR SaveAndInsertThis(const NupaNodePtr&, const NupaNodePtr&) override { throw RECERR::NeverSupported; }
  void DumpFields(std::FILE* file) const override;
  void DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const override;

  int32_t localID = 0;  // once the font is loaded or written, the local part of its id
  _LS_PFONT m_pFont;
  int32_t m_Scale = 1000;  // per mille
  std::u16string m_FontName;

  // From page input; neither stored nor copied.
  int32_t m_baseFontId = 0;        // the first font that differs from this one only in its colours; 0 for none
  bool m_trustedFontSize = false;  // recognition gave the size, which is otherwise derived from the letter height
};
