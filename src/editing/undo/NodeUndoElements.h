// The undo elements that record one node. Commands mostly make them through Edits.h.
//
// A node that is put back gets a new store id. An element therefore holds nodes, never ids, and the links between store
// objects are written again when the message ends.
#pragma once

#include "editing/NodePlacement.h"
#include "editing/undo/CUndoList.h"

class CNodeUndoElement : public CUndoElement {
 public:
  bool RefersTo(const NupaNodePtr& node) const override { return m_node == node; }

 protected:
  CNodeUndoElement(UndoKind kind, NupaNodePtr node) : CUndoElement(kind), m_node(std::move(node)) {}

  NupaNodePtr m_node;
};

// A node that comes and goes with its subtree. Made while the node stands in the tree.
class CPresenceUndoElement : public CNodeUndoElement {
 public:
  ~CPresenceUndoElement() override;

 protected:
  CPresenceUndoElement(UndoKind kind, const NupaNodePtr& node);
  void PutBack(CRTPageFormatter& editor);
  void TakeAway(CRTPageFormatter& editor);

  NodePlace m_place;
  bool m_detached;  // then the node ends with this element
};

class CDeleteUndoElement final : public CPresenceUndoElement {
 public:
  explicit CDeleteUndoElement(const NupaNodePtr& node) : CPresenceUndoElement(UndoKind::Delete, node) {}
  void Undo(CRTPageFormatter& editor) override { PutBack(editor); }
  void Redo(CRTPageFormatter& editor) override;
};

class CNewUndoElement final : public CPresenceUndoElement {
 public:
  explicit CNewUndoElement(const NupaNodePtr& node) : CPresenceUndoElement(UndoKind::New, node) {}
  void Undo(CRTPageFormatter& editor) override;
  void Redo(CRTPageFormatter& editor) override { PutBack(editor); }
};

// The node's own attributes. Made before they change; undo and redo exchange them with the copy. A null node is
// allowed.
class CModifyUndoElement final : public CNodeUndoElement {
 public:
  explicit CModifyUndoElement(const NupaNodePtr& node, UndoReport report = UndoReport::Notify);
  void Undo(CRTPageFormatter& editor) override;
  void Redo(CRTPageFormatter& editor) override { Undo(editor); }

 private:
  NupaNodePtr m_saved;
  UndoReport m_notify;
};

// The same with both states kept. A null node is allowed.
class CNewModifyUndoElement final : public CNodeUndoElement {
 public:
  explicit CNewModifyUndoElement(const NupaNodePtr& node);
  // Until this is called, redoing changes nothing.
  void SetAfter();
  void Undo(CRTPageFormatter& editor) override { Apply(editor, m_before); }
  void Redo(CRTPageFormatter& editor) override { Apply(editor, m_after); }

 private:
  void Apply(CRTPageFormatter& editor, const NupaNodePtr& state);

  NupaNodePtr m_before;
  NupaNodePtr m_after;
};

// The attributes and children of every node of a subtree. The nodes stay the same ones, for the other elements' sake.
class CModifySubTreeUndoElement final : public CNodeUndoElement {
 public:
  explicit CModifySubTreeUndoElement(const NupaNodePtr& node, UndoReport report = UndoReport::Notify);
  void Undo(CRTPageFormatter& editor) override;
  void Redo(CRTPageFormatter& editor) override { Undo(editor); }

 private:
  struct NodeState {
    NupaNodePtr node;
    NupaNodePtr attributes;
    NodeList children;
  };

  static void Capture(const NupaNodePtr& node, std::vector<NodeState>& states);

  std::vector<NodeState> m_saved;
  UndoReport m_notify;
};

// A move. Made while the node is still in its old place.
class CModifyTreeUndoElement final : public CNodeUndoElement {
 public:
  CModifyTreeUndoElement(const NupaNodePtr& node, NodePlace target);
  void Undo(CRTPageFormatter& editor) override;
  void Redo(CRTPageFormatter& editor) override;

 private:
  NodePlace m_oldPlace;
  NodePlace m_newPlace;
  bool m_wasExtraFrame;
};
