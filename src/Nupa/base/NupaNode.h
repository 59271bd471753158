// The base of every element of the in-memory model: a place in the tree, a store id, a shape and a range of letters.
// Nodes are made with `MakeNode` or `CreateNupaNode`, held through `Ref` and linked by the functions of NodeTree.h.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Nupa/base/NodeStatistics.h"
#include "Nupa/base/Ref.h"
#include "Nupa/base/StorageLink.h"
#include "Nupa/geometry/NupaShape.h"
#include "Util/ShapeKind.h"
#include "dibrel/Result.h"
#include "dorvu/Types.h"

class DorvuInfoXMLWriter;
class IObjDump;
class MANWIN;
class NodeOwner;
class NupaWinMan;
struct NodeCheckSetting;
struct NodeDrawSetting;
struct NodeDumpSetting;
struct NupaCheckError;
using CheckList = std::list<NupaCheckError>;

// Asked with the store type of the loading object and that of a kind of its children, or with no type before any child
// is loaded; answers whether to go on. An empty filter loads everything.
using NupaLoadFilter = std::function<bool(L_OBJTYPE loading, L_OBJTYPE child)>;

inline bool FilterAccepts(const NupaLoadFilter& filter, L_OBJTYPE loading, L_OBJTYPE child = L_OT_NONE) {
  return !filter || filter(loading, child);
}

// The marks that the layout passes leave in `NupaNode::m_sign`.
enum NodeSign : uint32_t {
  SGN_GrownIntoColumn = 0x02,  // added to a column whose shape grew around it
  SGN_HeaderORFooter = 0x04,
  SGN_NoJoin = 0x08,
  // The edge is settled.
  SGN_TopSnapped = 0x10,
  SGN_BottomSnapped = 0x20,
  SGN_LeftSnapped = 0x40,
  SGN_RightSnapped = 0x80,
};

class NupaNode : public CountedNode {
 public:
  NupaNode();

  // --- Type ---

  bool Is(NodeType type) const { return GetType() == type; }
  template <class T>
  bool Is() const {
    return Is(T::kType);
  }
  // Null unless the node has exactly T's type code.
  template <class T>
  T* As() {
    return Is<T>() ? static_cast<T*>(this) : nullptr;
  }
  template <class T>
  const T* As() const {
    return Is<T>() ? static_cast<const T*>(this) : nullptr;
  }
  // Follows from the type code.
  const char* GetClassName() const { return NodeTypeName(GetType()); }

  // --- Tree ---

  // A counted reference to this node, also from a const operation.
  NupaNodePtr Self() const { return const_cast<NupaNode*>(this); }
  // The node itself or its nearest ancestor of the type; null when there is none.
  NupaNodePtr FindAncestorOfType(NodeType type) const;
  NupaNodePtr FindAncestorOfTypes(NodeTypeMask types) const;
  template <class T>
  Ref<T> FindAncestor() const {
    return FindAncestorOfType(T::kType).template As<T>();
  }

  // Takes the child out of `m_list` and clears its parent, also when it was not listed.
  virtual void RemoveChild(NupaNodePtr child);
  // Dismantles the subtree, through `m_secondList` too, so that it can be freed.
  virtual void ReleaseReferences();
  // Drops every counted reference that this one node holds, and does nothing else; see NodeOwner.h. A class with `Ref`
  // members (or lists, sets or records of them) must override it, or its cycles leak.
  virtual void ClearLinks();
  virtual void SetStorage(NupaStorage* storage);

  // Attributes and subtree. A null source copies nothing.
  virtual void Copy(const NupaNodePtr& source);
  virtual void CopyAttributes(const NupaNodePtr& source);
  virtual void CloneChildren(const NupaNodePtr& source);

  // --- Store. What a class does not support throws `RECERR::NotSupported`. ---

  virtual void Load(const NupaLoadFilter& filter);
  // The second pass of loading: turns stored ids into references.
  virtual void LoadLinks();
  virtual void WriteTree(LS_OBJID parentId, NodeType parentType);
  // The node's store object is open.
  virtual void WriteAttributes();
  // The second pass of saving: every node has its id by now.
  virtual void SaveLinks();
  virtual void DeleteChildrenInStore();
  virtual RECERR DeleteInStore();
  // As the parent's last child.
  virtual void AddToStore(const NupaNodePtr& parent);
  // Behind the sibling; first when that is null.
  virtual void InsertInStore(const NupaNodePtr& parent, const NupaNodePtr& sibling);
  virtual void UnsupportedStoreOp();
  // Moves the existing store object.
  virtual RECERR SaveAndInsertThis(const NupaNodePtr& parent, const NupaNodePtr& sibling);
  // The subtree will be written as new objects.
  virtual void ClearStoreIds();

  bool IsInStore() const { return !m_ownID.IsNull(); }
  void RegisterInStorage();
  void SetStorageRotationMode(RotationMode mode);
  // The id to store for the anchor: the anchor node's own once there is a node, else the one that was loaded.
  LS_OBJID AnchorId() const { return m_anchor ? m_anchor->m_ownID : m_anchorId; }

  // --- Geometry ---

  const tagRECT& Box() const { return m_shape.boundingRect; }
  // Outwards; inwards for a negative delta.
  virtual void ExtendLeft(int32_t delta);
  virtual void ExtendRight(int32_t delta);
  virtual void ExtendTop(int32_t delta);
  virtual void ExtendBottom(int32_t delta);
  virtual void RebuildShapeFromChildren();
  // One rectangle for each child's box.
  void ShapeFromChildBoxes();
  virtual NupaShape GetShapeByKind(ShapeKind kind) const;

  // Turns the subtree's geometry in a page of the given size; `L_ROT_NONE` turns it back.
  virtual void ChangeOrientation(_LE_ROTATION turn, _LS_SIZE pageSize);
  // Sets `m_orientation` in the subtree and turns nothing.
  void SetTextDirectionDeep(_LE_ROTATION orientation);
  // The node's own attribute; see `EffectiveDirection` for the inherited one.
  virtual _LE_TEXTDIRECTION GetTextDirection() const;

  // The surface of the text and table areas in the subtree, and of the lines and tables in them.
  virtual double CalcTextAreaSize() const;
  virtual double CalcTextLineAreaSize() const;
  virtual void CalcStatistics(const StatisticsParams& params);

  // --- Looks ---

  virtual bool HasDecoration() const;
  virtual _LS_BORDER GetBorders() const;
  virtual uint32_t GetBackgroundColor() const;
  virtual void SetBackgroundColor(uint32_t color);
  // Clears, in the subtree, the backgrounds that only repeat what lies beneath, unless one of `covers` overlaps them.
  virtual void ClearRedundantBackground(const NodeList& covers);

  // --- Text ---

  // The letters of the subtree; `store` also writes each node's result into its `m_Range`.
  _LS_COUNTRANGE CalcRange(bool store);
  void InvalidateRange(bool recursive);
  // Sets `m_charNumber` in the subtree from the paragraphs' ranges.
  void CountCharacters();
  // Appends the subtree's letters, counting `remaining` down and stopping at 0.
  virtual void AppendText(std::u16string& text, int32_t& remaining) const;
  // In reading order; not the areas within areas.
  virtual void CollectTextAreas(NodeList& areas);

  // --- Diagnostics ---

  virtual void DumpTree(std::FILE* file, int depth, int index) const;
  virtual void DumpFields(std::FILE* file) const;
  virtual void DumpText(std::FILE* file) const;
  virtual void DumpObj(IObjDump* dump) const;

  void DumpXmlBegin(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const;
  virtual void DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const;
  void DumpXmlEnd(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const;

  virtual void Draw(MANWIN* window, int depth, int index, const NodeDrawSetting& setting) const;
  virtual void DrawShapes(NupaWinMan& windows, NupaWinMan* rotatedWindows, int depth, int index) const;
  virtual void DrawLabel(MANWIN& window, int32_t x, int32_t y, int depth, int index) const;

  virtual void Check(NodeCheckSetting& setting, CheckList& findings);
  virtual void PostCheck(int32_t value, NupaNode& root);

  NupaNodePtr m_Parent;
  NodeList m_list;        // the children
  NodeList m_secondList;  // related nodes that are no children; `ReleaseReferences` dismantles them too
  LS_OBJID m_ownID;
  StorageLink m_storage;

  NupaShape m_shape;
  NupaShape m_extShape;  // grown into the free space around the node: the limit of its growth
  // Added to the box's edges for `ShapeKind::Expanded`, so up and left grow it when negative.
  int32_t m_expand2up = 0;
  int32_t m_expand2left = 0;
  int32_t m_expand2down = 0;
  int32_t m_expand2right = 0;
  _LE_ROTATION m_orientation = L_ROT_NONE;  // how the geometry is turned at present
  bool m_orientationChanged = false;

  _LS_COUNTRANGE m_Range{-1, -1};
  int32_t m_charNumber = 0;
  uint32_t m_sign = 0;  // `NodeSign` bits

  _LE_FLOWTYPE m_anchorType = L_FLOW_NONE;
  LS_OBJID m_anchorId;
  NupaNodePtr m_anchor;
  bool m_placeAfter = true;  // in a container's frame list: read after the container's columns, not before

  NodeStatistics m_statistics;

 protected:
  ~NupaNode() override;

 private:
  friend class NodeOwner;

  NodeOwner* m_owner = nullptr;
  NupaNode* m_older = nullptr;
  NupaNode* m_newer = nullptr;
};

// The nodes of type T in a list, as a copy: the list may change while it is walked.
template <class T = NupaNode, class List>
std::vector<Ref<T>> NodesOf(const List& list) {
  std::vector<Ref<T>> nodes;
  nodes.reserve(std::size(list));  // at most all of them
  for (const auto& node : list) {
    if constexpr (std::is_same_v<T, NupaNode>) {
      nodes.push_back(node);
    } else if (Ref<T> match = node.template As<T>()) {
      nodes.push_back(std::move(match));
    }
  }
  return nodes;
}
