#include "editing/Deletion.h"

#include "Nupa/base/NodeTree.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPZone.h"
#include "editing/Edits.h"
#include "editing/NodeLookup.h"
#include "editing/undo/NodeUndoElements.h"

namespace {

constexpr NodeTypeMask kContainers{NodeType::Area, NodeType::Column, NodeType::MultiColumn, NodeType::Frame};

// What leaves with an area is announced whether or not it has a store object.
void RemoveAnnounced(CRTPageFormatter& editor, const NupaNodePtr& node) {
  editor.AddModification(node, MI_DeleteObject);
  editor.NotifyOpenObject(node, true);
  DetachNodeWithUndo(editor, node);
}

}  // namespace

void DeleteNodeWithUndo(CRTPageFormatter& editor, NupaNodePtr node) {
  if (!node) return;
  if (node->IsStored()) editor.ReportModified(node->m_Parent);
  RemoveNodeWithUndo(editor, node);
}

void DeleteZoneWithUndo(CRTPageFormatter& editor, NupaNodePtr node, Emptied emptied) {
  const Ref<NupaPZone> zone = node.As<NupaPZone>();
  if (!zone) return;
  AnnounceDeletion(editor, zone);
  // The area's deletion owns the codes that it and its group add: with the zone's and the command's, four.
  DeleteArea(editor, zone->m_pArea, emptied);
  DetachNodeWithUndo(editor, zone);
  editor.AddResult(RECERR::Ok);
}

void DeleteArea(CRTPageFormatter& editor, NupaNodePtr area, Emptied emptied) {
  if (!area.Is(NodeType::Area)) return editor.AddResult(RECERR::InvalidObject);
  const NupaNodePtr parent = area->m_Parent;
  DeleteGroup(editor, AreaGroupOf(*editor.m_logPage, *area.As<NupaLArea>()), emptied);
  for (const NupaNodePtr& child : NodesOf(area->m_list)) {
    if (!NupaLArea::kParalike.Contains(child->GetType())) UnlinkNode(child);
  }
  for (const NupaNodePtr& child : NodesOf(area->m_list)) RemoveAnnounced(editor, child);
  RemoveAnnounced(editor, area);
  if (emptied == Emptied::Remove) RemoveIfEmpty(editor, parent);
  editor.AddResult(RECERR::Ok);
}

void DeleteGroup(CRTPageFormatter& editor, NupaNodePtr group, Emptied emptied) {
  if (!group.Is(NodeType::Group)) return editor.AddResult(RECERR::InvalidObject);
  const NupaNodePtr parent = group->m_Parent;
  CNewModifyUndoElement& parentState = editor.m_undoList.NewNewModifyElement(parent);
  RemoveAnnounced(editor, group);
  parentState.SetAfter();
  if (emptied == Emptied::Remove) RemoveEmptyGroups(editor, parent);
  editor.AddResult(RECERR::Ok);
}

void DeleteChildrenRecursively(CRTPageFormatter& editor, const NupaNode& node) {
  for (const NupaNodePtr& child : NodesOf(node.m_list)) {
    if (child.Is(NodeType::TextRun)) continue;
    // A table cannot be put back without its cells.
    if (!child.Is(NodeType::Table)) DeleteChildrenRecursively(editor, *child);
    RemoveNodeWithUndo(editor, child);
  }
}

void RemoveIfEmpty(CRTPageFormatter& editor, NupaNodePtr node) {
  while (node && kContainers.Contains(node->GetType()) && node->m_list.empty()) {
    const NupaNodePtr parent = node->m_Parent;
    RemoveNodeWithUndo(editor, node);
    if (node.Is(NodeType::Column) && parent.Is(NodeType::MultiColumn)) {
      RecordAttributes(editor, parent);
      parent->RebuildShapeFromChildren();
      WriteAndReport(editor, parent);
    }
    node = parent;
  }
  editor.ReportModified(node);
}

void RemoveEmptyGroups(CRTPageFormatter& editor, NupaNodePtr node) {
  // A group that still holds paragraphs of its own is not empty: deleted, it would leave them in no group, where no
  // reader of the page finds them.
  for (Ref<NupaLGroup> group; (group = node.As<NupaLGroup>()) && group->m_groupLikeList.empty();) {
    node = group->m_Parent;
    RemoveAnnounced(editor, group);
  }
  editor.ReportModified(node);
}
