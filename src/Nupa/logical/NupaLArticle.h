// A sequence of groups and nested articles: the reading order of a page. It has no attributes of its own.
#pragma once

#include "Nupa/base/NupaNode.h"
#include "Nupa/base/StoreCall.h"
#include "Nupa/logical/NupaLGroup.h"

class NupaLArticle : public NupaNode {
 public:
  static constexpr NodeType kType = NodeType::Article;

  NodeType GetType() const override { return kType; }

  void Load(const NupaLoadFilter& filter) override;
  void WriteTree(LS_OBJID parentId, NodeType parentType) override;
  void WriteAttributes() override {}
  void DeleteChildrenInStore() override;
  RECERR DeleteInStore() override;
  void AddToStore(const NupaNodePtr& parent) override;
  void InsertInStore(const NupaNodePtr& parent, const NupaNodePtr& sibling) override;
  void UnsupportedStoreOp() override;
  RECERR SaveAndInsertThis(const NupaNodePtr& parent, const NupaNodePtr& sibling) override;

  // As the group's searches, ending at the first child that has a result.
  void FindGroupContaining(const NupaNodePtr& node, GroupPlace& place) const;
  Ref<NupaLGroup> FindGroupByType(_LE_GROUPTYPE groupType) const;

  std::vector<TypedObjId> m_childIds;  // what the last load found in the store
};
