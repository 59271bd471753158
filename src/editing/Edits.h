// The elementary edits. Each changes the loaded page and the store, records its undo element and, unless it says
// otherwise, reports the node. Links (zone to area, group to members, anchors) only have to be right in the model: they
// reach the store when the message ends.
#pragma once

#include "editing/CRTPageFormatter.h"
#include "editing/NodePlacement.h"

// A node that is not stored yet, with its subtree. A group also becomes a member of its parent group.
void InsertNodeWithUndo(CRTPageFormatter& editor, const NupaNodePtr& node, const NodePlace& place);
// Only records and reports a node that is in the tree and the store already. Siblings must be given in their order.
void RecordNewNode(CRTPageFormatter& editor, const NupaNodePtr& node);

// `MI_DeleteObject` and `MI_OpenObject`, for a stored node.
void AnnounceDeletion(CRTPageFormatter& editor, const NupaNodePtr& node);
// Without a report.
void DetachNodeWithUndo(CRTPageFormatter& editor, NupaNodePtr node);
// The two together.
void RemoveNodeWithUndo(CRTPageFormatter& editor, NupaNodePtr node);

// Without a report.
void MoveNodeWithUndo(CRTPageFormatter& editor, NupaNodePtr node, NodePlace place);

// Before a node's attributes change, and afterwards.
void RecordAttributes(CRTPageFormatter& editor, const NupaNodePtr& node);
void WriteAndReport(CRTPageFormatter& editor, const NupaNodePtr& node);

// Around the rebuilding of an area's content; a null group is passed over. The first records the group and takes its
// paragraphs, tables and pictures away, keeping its subgroups; the second gives it the area's.
void EmptyAreaGroup(CRTPageFormatter& editor, const Ref<NupaLGroup>& group);
void FillAreaGroup(CRTPageFormatter& editor, const Ref<NupaLGroup>& group, const NupaNodePtr& area);
