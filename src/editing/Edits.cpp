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
  if (!node->IsStored()) return;
  editor.AddModification(node, MI_DeleteObject);
  editor.NotifyOpenObject(node, true);
}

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

void RecordAttributes(CRTPageFormatter& editor, const NupaNodePtr& node) { editor.m_undoList.NewModifyElement(node); }

void WriteAndReport(CRTPageFormatter& editor, const NupaNodePtr& node) {
  WriteNode(*node);
  editor.ReportModified(node);
}

void EmptyAreaGroup(CRTPageFormatter& editor, const Ref<NupaLGroup>& group) {
  if (!group) return;
  // The store lists subgroups among the members: one that stayed a child would be a member there alone.
  for (const NupaNodePtr& subgroup : NodesOf(group->m_list)) RemoveNodeWithUndo(editor, subgroup);
  RecordAttributes(editor, group);
  group->m_groupLikeList.clear();
}

void FillAreaGroup(CRTPageFormatter& editor, const Ref<NupaLGroup>& group, const NupaNodePtr& area) {
  if (!group) return;
  group->AddAreaContent(area);
  WriteAndReport(editor, group);
}
