// One step of an article's reading order. Its members are paragraphs, tables and pictures, which stay children of their
// areas, and nested groups, which are also its own children.
#pragma once

#include "Nupa/base/NupaNode.h"
#include "Nupa/base/StoreCall.h"

inline constexpr NodeTypeMask kGroupContentTypes{NodeType::Para, NodeType::Table, NodeType::Picture};

// Where an area group stands.
struct GroupPlace {
  Ref<NupaLGroup> group;
  NupaNodePtr previousMember;  // known only for a group directly below the one that was searched
};

class NupaLGroup : public NupaNode {
 public:
  static constexpr NodeType kType = NodeType::Group;

  NodeType GetType() const override { return kType; }
  void ReleaseReferences() override;
  void ClearLinks() override;
  // The copy's members are the source's, its subgroups included.
  void CopyAttributes(const NupaNodePtr& source) override;

  // The members must be loaded before the group, and written before it.
  void Load(const NupaLoadFilter& filter) override;
  void WriteTree(LS_OBJID parentId, NodeType parentType) override;
  void WriteAttributes() override;
  RECERR DeleteInStore() override;
  void AddToStore(const NupaNodePtr& parent) override;
  void InsertInStore(const NupaNodePtr& parent, const NupaNodePtr& sibling) override;
  void UnsupportedStoreOp() override;
  RECERR SaveAndInsertThis(const NupaNodePtr& parent, const NupaNodePtr& sibling) override;
  // In the tree and in the store, behind the sibling.
  void MoveTo(NupaNodePtr parent, NupaNodePtr sibling);

  NupaNodePtr GetFirstMember() const;
  // At the end when `member` is none.
  void InsertMemberBefore(NupaNodePtr node, const NupaNodePtr& member);
  // First when `member` is none, at the end when it is not a member.
  void InsertMemberAfter(NupaNodePtr node, const NupaNodePtr& member);
  void AppendMember(NupaNodePtr node);
  void RemoveMember(NupaNodePtr node);
  // Appends the paragraphs, tables and pictures of an area; any other node has none.
  void AddAreaContent(const NupaNodePtr& area);
  // Appends the paragraphs, tables and pictures, those of nested groups too.
  void CollectContent(NodeList& content) const;
  // Children and members.
  void ClearLists();

  // Looks for the area group below this one that holds the node.
  void FindGroupContaining(const NupaNodePtr& node, GroupPlace& place) const;
  // The group itself counts.
  Ref<NupaLGroup> FindGroupByType(_LE_GROUPTYPE groupType) const;

  void DumpFields(std::FILE* file) const override;
  void DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const override;

  _LE_GROUPTYPE m_groupType{};
  int32_t m_level = 0;
  NodeList m_groupLikeList;            // the members; after a load, null for one that was not loaded
  Ref<NupaLArea> m_area;               // the area that an area group stands for; not stored
  std::vector<TypedObjId> m_childIds;  // what the last load found in the store
};
