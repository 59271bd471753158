/*
 * Changes the node tree and keeps undo in step with it. A removal has two halves, announcing and
 * detaching, which callers also use apart. Recording a node's attributes and writing the changed
 * node are separate calls too, with the change between them.
 */
#include "editing/Edits.h"

#include "Nupa/logical/NupaLGroup.h"
#include "editing/StoreSync.h"
#include "editing/undo/NodeUndoElements.h"

void InsertNodeWithUndo(CRTPageFormatter& editor, const NupaNodePtr& node, const NodePlace& place) {
  AttachNode(node, place);
  RecordNewNode(editor, node);
}

void RecordNewNode(CRTPageFormatter& editor, const NupaNodePtr& node) {
  editor.ReportNew(node);
  editor.m_undoList.NewNewElement(node);
}

void AnnounceDeletion(CRTPageFormatter& editor, const NupaNodePtr& node) {
  if (!node->IsInStore()) return;
  editor.AddModification(node, MI_DeleteObject);
  editor.NotifyOpenObject(node, true);
}

// Recorded while the node still stands in its place. It is taken by value, so the reference
// outlasts the list entry that detaching removes.
void DetachNodeWithUndo(CRTPageFormatter& editor, NupaNodePtr node) {
  editor.m_undoList.NewDeleteElement(node);
  DetachNode(node);
}

void RemoveNodeWithUndo(CRTPageFormatter& editor, NupaNodePtr node) {
  AnnounceDeletion(editor, node);
  DetachNodeWithUndo(editor, node);
}

void MoveNodeWithUndo(CRTPageFormatter& editor, NupaNodePtr node, NodePlace place) {
  editor.m_undoList.NewModifyTreeElement(node, place);
  MoveNode(node, place);
}

// Goes before the change: a copy taken later would make undo restore the changed state.
void RecordAttributes(CRTPageFormatter& editor, const NupaNodePtr& node) { editor.m_undoList.NewModifyElement(node); }

void WriteAndReport(CRTPageFormatter& editor, const NupaNodePtr& node) {
  WriteNode(*node);
  editor.ReportModified(node);
}

void EmptyAreaGroup(CRTPageFormatter& editor, const Ref<NupaLGroup>& group) {
  if (!group) return;
  RecordAttributes(editor, group);
  // Subgroups stay, children and members: the store lists them among the members, and they may hold content of other
  // areas, which would be read nowhere if they went.
  std::erase_if(group->m_groupLikeList, [](const NupaNodePtr& member) { return !member.Is(NodeType::Group); });
}

// Makes no undo record itself; it relies on the one that `EmptyAreaGroup` took before the members
// went.
void FillAreaGroup(CRTPageFormatter& editor, const Ref<NupaLGroup>& group, const NupaNodePtr& area) {
  if (!group) return;
  group->AddAreaContent(area);
  WriteAndReport(editor, group);
}
