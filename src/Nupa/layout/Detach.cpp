// Takes layout nodes out of the tree, keeping their parents' side lists in step.
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/NupaLRuleLine.h"
#include "Nupa/layout/SideLists.h"
#include "Nupa/physical/NupaPZone.h"

namespace {

// An area, a rule line or a frame: any of the three containers may hold it.
void DetachPlacedNode(const NupaNodePtr& node, bool removeEmptied) {
  // Read and held before the unlinking, because the side lists and the check for emptiness still
  // need the parent.
  const NupaNodePtr parent = node->m_Parent;
  if (!parent) return;
  UnlinkNode(node);

  if (NupaLColumn* column = parent->As<NupaLColumn>()) {
    column->RemoveArea(node);
  } else if (NupaLMultiColumn* multiColumn = parent->As<NupaLMultiColumn>()) {
    multiColumn->RemoveFrame(node);
  } else if (NupaLFramed* frame = parent->As<NupaLFramed>()) {
    frame->RemoveFrame(node);
  } else {
    // A parent of another kind keeps no side list here and is not removed when it becomes empty.
    return;
  }
  // Climbs the tree: if the last area of a column goes, the column follows, then a multi-column
  // that this empties, and so on until a container still has content.
  if (removeEmptied && parent->m_list.empty()) DetachLayoutNode(parent, true);
}

}  // namespace

// The zone leaves its own parent first, even if the area itself has none.
void NupaLArea::DetachFromParent(bool removeEmptied) {
  if (m_pZone) UnlinkNode(m_pZone);
  DetachPlacedNode(this, removeEmptied);
}

void NupaLRuleLine::DetachFromParent(bool removeEmptied) { DetachPlacedNode(this, removeEmptied); }

void NupaLFramed::DetachFromParent(bool removeEmptied) { DetachPlacedNode(this, removeEmptied); }

// An emptied multi-column is detached in turn, while a frame that held the column directly stays.
void NupaLColumn::DetachFromParent(bool removeEmptied) {
  const NupaNodePtr self = this;
  const NupaNodePtr parent = m_Parent;
  UnlinkNode(self);

  if (const Ref<NupaLFramed> frame = parent.As<NupaLFramed>()) {
    frame->RemoveFrame(self);
  } else if (const Ref<NupaLMultiColumn> multiColumn = parent.As<NupaLMultiColumn>()) {
    // A column with content leaves by way of the frame list.
    multiColumn->RemoveColumn(self);
    multiColumn->RemoveFrame(self);
    if (removeEmptied && multiColumn->m_list.empty()) multiColumn->DetachFromParent(true);
  }
}

// Outside a frame the node is merely unlinked, and `removeEmptied` has no effect.
void NupaLMultiColumn::DetachFromParent(bool removeEmptied) {
  const Ref<NupaLFramed> frame = m_Parent.As<NupaLFramed>();
  if (!frame) {
    UnlinkNode(this);
    return;
  }
  frame->RemoveChild(this);
  if (removeEmptied && frame->m_list.empty()) frame->DetachFromParent(true);
}

// Picks the routine by the node's type; a node of any other type stays where it is. The pointer is
// taken by value, so the node stays alive while the lists let go of it.
void DetachLayoutNode(NupaNodePtr node, bool removeEmptied) {
  if (NupaLArea* area = node->As<NupaLArea>()) {
    area->DetachFromParent(removeEmptied);
  } else if (NupaLColumn* column = node->As<NupaLColumn>()) {
    column->DetachFromParent(removeEmptied);
  } else if (NupaLMultiColumn* multiColumn = node->As<NupaLMultiColumn>()) {
    multiColumn->DetachFromParent(removeEmptied);
  } else if (node.Is<NupaLFramed>() || node.Is<NupaLRuleLine>()) {
    DetachPlacedNode(node, removeEmptied);
  }
}
