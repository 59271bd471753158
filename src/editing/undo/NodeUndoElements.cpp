/*
 * Undoes and redoes changes to the nodes of a page: deletion and creation, new attributes of a
 * node or a subtree, and a move to another place. The constructors read the node's place or
 * attributes, so an element for a deletion, a modification or a move must be made before the
 * change, and one for a creation once the node has its place. Undoing a modification of a node or
 * subtree swaps the saved state with the present one, so the element then holds what it has just
 * replaced. Steps change the model first, then bring the store and the clients into line where
 * needed.
 */
#include "editing/undo/NodeUndoElements.h"

#include "Nupa/base/NodeTree.h"
#include "Nupa/form/NupaLetterField.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "editing/Edits.h"
#include "editing/StoreSync.h"

namespace {

// Null for null.
NupaNodePtr AttributesOf(const NupaNodePtr& node) {
  if (!node) return nullptr;
  NupaNodePtr copy = CreateNupaNode(node->GetType());
  copy->CopyAttributes(node);
  return copy;
}

void RestoreAttributes(NupaNode& node, const NupaNodePtr& attributes) {
  // Copying would add to these.
  if (NupaLArea* area = node.As<NupaLArea>()) area->m_letterArray.Free();
  if (NupaLTextLine* line = node.As<NupaLTextLine>()) line->m_letters.Free();
  if (auto* field = dynamic_cast<NupaLetterField*>(&node)) field->m_letters.Free();
  // The node keeps its present id, whatever the copy carries.
  const LS_OBJID id = node.m_ownID;
  node.CopyAttributes(attributes);
  node.m_ownID = id;
}

// First lets go of children that the saved list lacks, then moves the saved ones in, in their
// order. With a, x, b now and b, a saved, x is detached, then b and a are moved in turn.
void RestoreChildren(NupaNode& node, const NodeList& children) {
  for (const NupaNodePtr& child : NodesOf(node.m_list)) {
    if (!ContainsNode(children, child)) DetachNode(child);
  }
  for (const NupaNodePtr& child : children) MoveNodeToParent(child, node);
}

// Unlike `ReleaseReferences`, this touches no node that the subtree merely refers to.
void Dismantle(const NupaNodePtr& node) {
  // Children first, while the node still lists them.
  for (const NupaNodePtr& child : NodesOf(node->m_list)) Dismantle(child);
  node->ClearLinks();
}

bool IsExtraFrame(const NupaNodePtr& node) {
  const Ref<NupaLFramed> frame = node.As<NupaLFramed>();
  return frame && frame->m_extraFrame;
}

void ReportArrival(CRTPageFormatter& editor, const NupaNodePtr& node) {
  editor.ReportModified(node->m_Parent);
  editor.ReportNew(node);
}

}  // namespace

// The place is the node's own, behind whatever sibling stands before it: put back behind the last layout sibling, or
// first, a zone, a group or a font would come back elsewhere, and undo would not give the page back as it was.
CPresenceUndoElement::CPresenceUndoElement(UndoKind kind, const NupaNodePtr& node)
    : CNodeUndoElement(kind, node), m_place(PlaceOf(*node)), m_detached(kind == UndoKind::Delete) {}

CPresenceUndoElement::~CPresenceUndoElement() {
  // A node that has a parent again is in use, for instance after another element put it back, and
  // must stay whole.
  if (m_detached && !m_node->m_Parent) Dismantle(m_node);
}

void CPresenceUndoElement::PutBack(CRTPageFormatter& editor) {
  if (!m_place.parent) return;
  AttachNode(m_node, m_place);
  // From here the node belongs to the page again, and the destructor must leave it alone.
  m_detached = false;
  // Other edits may have formatted their letters since.
  for (const NupaNodePtr& paragraph : CollectNodesOfType(*m_node, NodeType::Para)) RestoreSubTree(*paragraph);
  WriteReadLines(*m_node);
  ReportArrival(editor, m_node);
}

void CPresenceUndoElement::TakeAway(CRTPageFormatter& editor) {
  editor.NotifyOpenObject(m_node, true);
  DetachNode(m_node);
  m_detached = true;
}

void CDeleteUndoElement::Redo(CRTPageFormatter& editor) {
  if (!m_place.parent) return;
  editor.AddModification(m_node, MI_DeleteObject);
  editor.ReportModified(m_place.parent);
  TakeAway(editor);
}

void CNewUndoElement::Undo(CRTPageFormatter& editor) {
  // Reported before TakeAway, because detaching the node loses the parent that is read here.
  editor.ReportModified(m_node->m_Parent);
  editor.AddModification(m_node, MI_DeleteObject);
  TakeAway(editor);
}

CModifyUndoElement::CModifyUndoElement(const NupaNodePtr& node, UndoReport report)
    : CNodeUndoElement(UndoKind::Modify, node), m_saved(AttributesOf(node)), m_notify(report) {}

void CModifyUndoElement::Undo(CRTPageFormatter& editor) {
  if (!m_node) return;
  // The present attributes are copied before the old ones go in, and take their place in m_saved.
  // An undo from colour 2 to colour 1 thus leaves 2 saved.
  RestoreAttributes(*m_node, std::exchange(m_saved, AttributesOf(m_node)));
  WriteNode(*m_node);
  if (m_notify == UndoReport::Notify) editor.ReportModified(m_node);
}

CNewModifyUndoElement::CNewModifyUndoElement(const NupaNodePtr& node)
    : CNodeUndoElement(UndoKind::Modify, node), m_before(AttributesOf(node)) {}

void CNewModifyUndoElement::SetAfter() { m_after = AttributesOf(m_node); }

void CNewModifyUndoElement::Apply(CRTPageFormatter& editor, const NupaNodePtr& state) {
  // The later state is null until SetAfter has run, and then there is nothing to apply.
  if (!state) return;
  RestoreAttributes(*m_node, state);
  WriteAndReport(editor, m_node);
}

CModifySubTreeUndoElement::CModifySubTreeUndoElement(const NupaNodePtr& node, UndoReport report)
    : CNodeUndoElement(UndoKind::ModifySubTree, node), m_notify(report) {
  Capture(node, m_saved);
}

// Parents come before their children. The child lists are saved too, so nodes removed later are
// still held and can return.
void CModifySubTreeUndoElement::Capture(const NupaNodePtr& node, std::vector<NodeState>& states) {
  states.push_back({node, AttributesOf(node), node->m_list});
  for (const NupaNodePtr& child : node->m_list) Capture(child, states);
}

void CModifySubTreeUndoElement::Undo(CRTPageFormatter& editor) {
  std::vector<NodeState> current;
  // Captured before the first restore, so that nodes added to the subtree since the change are
  // saved as well.
  Capture(m_node, current);
  for (const NodeState& state : std::exchange(m_saved, std::move(current))) {
    RestoreAttributes(*state.node, state.attributes);
    RestoreChildren(*state.node, state.children);
  }
  RestoreSubTree(*m_node);
  if (m_notify == UndoReport::Notify) editor.ReportModified(m_node);
}

CModifyTreeUndoElement::CModifyTreeUndoElement(const NupaNodePtr& node, NodePlace target)
    : CNodeUndoElement(UndoKind::ModifyTree, node),
      m_oldPlace(PlaceOf(*node)),
      m_newPlace(std::move(target)),
      m_wasExtraFrame(IsExtraFrame(node)) {}

void CModifyTreeUndoElement::Undo(CRTPageFormatter& editor) {
  if (m_wasExtraFrame && !IsExtraFrame(m_node)) {
    // The store cannot move a frame back among the extra ones.
    AnnounceDeletion(editor, m_node);
    DetachNode(m_node);
    // Set while the frame is detached, so that it is already an extra one when it is attached.
    m_node.As<NupaLFramed>()->m_extraFrame = true;
    AttachNode(m_node, m_oldPlace);
    // Made again, the frame's stored lines would name no letters.
    WriteReadLines(*m_node);
  } else {
    MoveNode(m_node, m_oldPlace);
  }
  ReportArrival(editor, m_node);
}

void CModifyTreeUndoElement::Redo(CRTPageFormatter& editor) {
  MoveNode(m_node, m_newPlace);
  ReportArrival(editor, m_node);
}
