/*
 * Rebuilds the page as one run of sections and free objects, working from the inside out: frames
 * are flattened first, then the multi-columns, then the page's own children. At frame and page
 * level the multi-columns form a working sequence in their existing order, other objects are
 * inserted beside the section that holds their anchor, and the result is written back to the
 * parent. Placement rests on `m_anchor` and `m_placeAfter`, so both have to be settled before this
 * runs.
 */
#include "ReadOrder/order/ConvertToWordLike.h"

#include "Nupa/layout/Anchors.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/SideLists.h"
#include "Nupa/logical/NupaLogPage.h"
#include "ReadOrder/shared/AreaLikeTypes.h"

namespace {

// Of a multi-column's columns.
enum class ReadingSide { Before, After };

void DetachNodesFromParents(const NodeList& nodes) {
  for (const NupaNodePtr& node : NodesOf(nodes)) RemoveFromParent(node);
}

void DetachAndReleaseNodes(const NodeList& nodes) {
  for (const NupaNodePtr& node : NodesOf(nodes)) DiscardNode(node);
}

bool IsColumnOrMultiColumn(const NupaNodePtr& node) { return node.Is<NupaLColumn>() || node.Is<NupaLMultiColumn>(); }

NodeList ObjectsRead(ReadingSide side, const NupaLMultiColumn& multiColumn) {
  // A filtered copy, so the section's own list stays whole while the caller moves the nodes found.
  // Order within a side is kept: X (before), Y (after), Z (before) gives X, Z for one side and Y
  // for the other.
  NodeList objects = multiColumn.m_frames;
  objects.remove_if([side](const NupaNodePtr& object) { return object->m_placeAfter != (side == ReadingSide::After); });
  return objects;
}

NodeList ContentOfColumns(const NupaLMultiColumn& multiColumn, NodeTypeMask types) {
  NodeList content;
  for (const Ref<NupaLColumn>& column : multiColumn.m_columns) CollectNodesOfTypes(*column, types, content);
  return content;
}

void ConvertNestedFrames(const NupaNode& container) {
  for (const Ref<NupaLFramed>& frame : NodesOf<NupaLFramed>(CollectContent(container, {NodeType::Frame}))) {
    ConvertFrameToWordLike(*frame);
  }
}

// Right before or behind the multi-column of the object's anchor; the end when the sequence does not have that.
NodePosition PlaceByAnchor(NodeList& sequence, const NupaNode& object) {
  if (!object.m_anchor) return sequence.end();
  const NodePosition section =
      std::find(sequence.begin(), sequence.end(), object.m_anchor->FindAncestorOfType(NodeType::MultiColumn));
  // The end is tested first because `std::next` must not be applied to it. With sections A and B,
  // an object anchored in A with `m_placeAfter` set goes between them.
  return section != sequence.end() && object.m_placeAfter ? std::next(section) : section;
}

// Out of the tree; of a column or multi-column only the children survive.
void MoveIntoSequence(NodeList& sequence, const NupaNodePtr& object) {
  const NodePosition place = PlaceByAnchor(sequence, *object);
  if (IsColumnOrMultiColumn(object)) {
    // The sequence takes its references first, since detaching takes the children out of the list
    // that is copied here.
    sequence.insert(place, object->m_list.begin(), object->m_list.end());
    DetachNodesFromParents(object->m_list);
    DiscardNode(object);
  } else {
    sequence.insert(place, object);
    RemoveFromParent(object);
  }
}

// Takes the areas, frames and rule lines that are, or are in, the nodes out of the tree.
void TakeContent(const NodeList& nodes, NodeList& taken) {
  for (const NupaNodePtr& node : nodes) {
    const bool isContainer = IsColumnOrMultiColumn(node);
    NodeList content = isContainer ? CollectNodesOfTypes(*node, kAreaLikeTypes) : NodeList{node};
    DetachNodesFromParents(content);
    taken.splice(taken.end(), content);
    if (isContainer) DiscardNode(node);
  }
}

void AppendToPage(NupaLogPage& page, const NodeList& nodes) {
  DetachNodesFromParents(nodes);
  AppendChildNodes(page, nodes);
}

}  // namespace

void ConvertMultiColumnToWordLike(NupaLMultiColumn& multiColumn) {
  if (ContentOfColumns(multiColumn, {NodeType::Frame}).empty()) return;
  ConvertNestedFrames(multiColumn);

  NodeList content;
  TakeContent(ObjectsRead(ReadingSide::Before, multiColumn), content);
  TakeContent(ContentOfColumns(multiColumn, kAreaLikeTypes), content);
  // The columns can go only once their content has been collected. `m_frames` is refilled at the
  // end in the order before, columns, after.
  DetachAndReleaseNodes(ToNodeList(multiColumn.m_columns));
  TakeContent(ObjectsRead(ReadingSide::After, multiColumn), content);
  multiColumn.AddFrames(content);
}

void ConvertFrameToWordLike(NupaLFramed& frame) {
  ConvertNestedFrames(frame);

  NodeList sequence = ToNodeList(frame.m_multiColumns);
  for (const Ref<NupaLMultiColumn>& multiColumn : NodesOf<NupaLMultiColumn>(sequence)) {
    ConvertMultiColumnToWordLike(*multiColumn);
    RemoveFromParent(multiColumn);
  }
  for (const NupaNodePtr& object : NodesOf(frame.m_frames)) MoveIntoSequence(sequence, object);

  for (const NupaNodePtr& node : sequence) {
    if (const NupaLMultiColumn* multiColumn = node->As<NupaLMultiColumn>()) {
      frame.AddFrames(ObjectsRead(ReadingSide::Before, *multiColumn));
      // Adds nothing for a section that lost its columns above; its content then comes from
      // `m_frames` alone.
      frame.AddFrames(ContentOfColumns(*multiColumn, kAreaLikeTypes));
      frame.AddFrames(ObjectsRead(ReadingSide::After, *multiColumn));
      DiscardNode(node);
    } else {
      frame.AddFrame(node);
    }
  }
  // Comes last, because until here the objects' own anchors were needed to find their places in
  // the sequence.
  PassAnchorToChildren(frame);
}

void ConvertToWordLike(NupaLogPage& page) {
  ConvertNestedFrames(page);
  for (const Ref<NupaLMultiColumn>& multiColumn : CollectNodes<NupaLMultiColumn>(page)) {
    ConvertMultiColumnToWordLike(*multiColumn);
  }

  NodeList sequence = ToNodeList(NodesOf<NupaLMultiColumn>(page.m_list));
  DetachNodesFromParents(sequence);
  for (const NupaNodePtr& child : NodesOf(page.m_list)) {
    if (kAreaLikeTypes.Contains(child->GetType()) || child.Is<NupaLColumn>()) MoveIntoSequence(sequence, child);
  }

  for (const NupaNodePtr& node : sequence) {
    const NupaLMultiColumn* multiColumn = node->As<NupaLMultiColumn>();
    if (multiColumn) AppendToPage(page, ObjectsRead(ReadingSide::Before, *multiColumn));
    // Appending in sequence order is what orders the page, as each node is detached and then set
    // at the end. A section S with X before and Y after yields X, S, Y.
    AppendToPage(page, {node});
    if (!multiColumn) continue;
    AppendToPage(page, ObjectsRead(ReadingSide::After, *multiColumn));
    // A section that lost its columns has by now handed its objects to the page, so an empty shell
    // is all that would remain.
    if (multiColumn->m_list.empty()) DiscardNode(node);
  }
}
