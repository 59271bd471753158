// A running header or footer of the document: the article that holds its content and the pages that show it.
#pragma once

#include "Nupa/base/NupaNode.h"
#include "Nupa/logical/TiedIds.h"

class NupaDHdrFooter : public NupaNode {
 public:
  static constexpr NodeType kType = NodeType::DHdrFooter;

  NodeType GetType() const override { return kType; }

  void Load(const NupaLoadFilter& filter) override;
  void WriteTree(LS_OBJID parentId, NodeType parentType) override;

  void DumpFields(std::FILE* file) const override;

  _LE_HDRFOOTYPE m_hdrfooter = L_HDRFOO_HEADER;
  uint32_t m_wherevisible = 0;  // `L_WHERE_` bits
  LS_OBJID m_article{};
  TiedIds m_pageIds;  // of store pages, not of their logical pages
  TiedIds m_savedPageIds;

 private:
  void CreateInStore(LS_OBJID parentObjId);
  void ShowOnPage(LS_OBJID pageId);
  void HideOnPage(LS_OBJID pageId);
};
