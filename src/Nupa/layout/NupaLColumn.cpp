/*
 * Manages a column's content and shape and moves the column to and from the store. The content is
 * held twice, as tree children in `m_list` and as entries in `m_areas`, so the methods that add or
 * remove a node update both. Adding also merges the text direction, which depends on whether the
 * column was still empty and so comes before the node is entered. Some methods leave the shape
 * alone and others grow it around the new node.
 */
#include "Nupa/layout/NupaLColumn.h"

#include "Nupa/base/NodeSort.h"
#include "Nupa/base/StoreNodes.h"
#include "Nupa/geometry/BoxGrowth.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/NupaLRuleLine.h"
#include "Nupa/layout/SideEdge.h"
#include "Nupa/layout/SideLists.h"
#include "Nupa/layout/StorePlace.h"
#include "dorvu/Column.h"
#include "dorvu/Frame.h"
#include "dorvu/LogicalPage.h"
#include "dorvu/MultiColumn.h"

namespace {

constexpr StorePlace kPlaces[] = {
    NUPA_STORE_PLACE(NodeType::LogPage, L_LPGAddLColumn, L_LPGInsertLColumn, L_LPGInsertThisLColumn),
    NUPA_STORE_PLACE(NodeType::MultiColumn, L_LMCOLAddLColumn, L_LMCOLInsertLColumn, L_LMCOLInsertThisLColumn),
    NUPA_STORE_PLACE(NodeType::Frame, L_LFRAddLColumn, L_LFRInsertLColumn, L_LFRInsertThisLColumn),
};

// Must run before the node is entered: `m_areas.empty()` tells whether this is the first node, and
// after an append it would always be false.
void MergeDirection(NupaLColumn& column, const NupaNode& node) {
  MergeIncomingDirection(column, column.m_txtDirection, column.m_areas.empty(), node);
}

// The shared last step of adding at the end. It does not touch the column's shape or the node's
// former parent; callers see to those where needed.
void Append(NupaLColumn& column, const NupaNodePtr& node) {
  AppendChildNode(column, node);
  column.m_areas.push_back(node);
  const NupaLArea* area = node->As<NupaLArea>();
  if (area && area->HasMark(LAT_PictureLike)) column.m_Type |= LCT_HasPictureLikeArea;
}

// The children do not grow with the column; they are only clipped to its new edge.
void ExtendSide(NupaLColumn& column, SideEdge side, int32_t delta) {
  if (delta == 0) return;
  side.Extend(column.m_shape, delta);
  for (const NupaNodePtr& child : column.m_list) side.Clip(*child, column);
}

bool AnyOverlaps(const NodeList& nodes, const tagRECT& box) {
  const NupaShape shape(box);
  return std::any_of(nodes.begin(), nodes.end(),
                     [&](const NupaNodePtr& node) { return Overlaps(node->m_shape, shape); });
}

}  // namespace

// Leaves the column's shape as it is. `node` is a copy of the reference, so it stays valid when
// the entry in the former parent's list disappears.
void NupaLColumn::AddArea(NupaNodePtr node) {
  MergeDirection(*this, *node);
  RemoveFromParent(node);
  Append(*this, node);
}

void NupaLColumn::AddAreas(const NodeList& nodes) {
  for (const NupaNodePtr& node : NodesOf(nodes)) AddArea(node);
}

// Unlike `AddArea` this does not take the node out of a former parent. The column ends up as a
// single rectangle around its old box and the node's.
void NupaLColumn::AddAreaGrowShape(NupaNodePtr node) {
  MergeDirection(*this, *node);
  Append(*this, node);
  // An all-zero box means a node without geometry. Uniting with it would stretch the column to the
  // page's origin, so the old box is used.
  m_shape = NupaShape(node->Box() == tagRECT{} ? Box() : Union(Box(), node->Box()));
  node->m_sign |= SGN_GrownIntoColumn;
}

void NupaLColumn::AddAreasGrowShape(const NodeList& nodes) {
  for (const NupaNodePtr& node : NodesOf(nodes)) AddAreaGrowShape(node);
}

// Without a sibling the node goes to the front of `m_areas`. The shape does not grow.
void NupaLColumn::InsertAreaAfter(NupaNodePtr node, NupaNodePtr sibling) {
  MergeDirection(*this, *node);
  RemoveFromParent(node);
  InsertChildNodeAfterSibling(*this, sibling, node);
  if (sibling) {
    InsertEntryAfter(m_areas, sibling, node);
  } else {
    m_areas.push_front(node);
  }
}

// Each node goes behind the one before it, which keeps their order: A and B inserted after S give
// S, A, B. Returns the last one inserted, or null for an empty list.
NupaNodePtr NupaLColumn::InsertAreasAfter(const NodeList& nodes, NupaNodePtr sibling) {
  NupaNodePtr last;
  for (const NupaNodePtr& node : NodesOf(nodes)) {
    InsertAreaAfter(node, last ? last : sibling);
    last = node;
  }
  return last;
}

void NupaLColumn::AbsorbColumn(const Ref<NupaLColumn>& other) {
  if (!other) return;
  // Compared before the loop, because taking over the rectangles changes this column's box.
  const bool otherStartsHigher = other->Box().top < Box().top;
  for (const NupaNodePtr& node : NodesOf(other->m_areas)) {
    AppendChildNode(*this, node);
    m_areas.push_back(node);
    if (!node->m_shape.rects.empty()) m_shape.AppendRects(node->m_shape);
  }
  // The collected rectangles are reduced to the one box around them.
  m_shape = NupaShape(Box());
  // With the other column's top at 100 and this one's at 300, the appended nodes belong before the
  // present ones, so both lists are sorted by top edge. Otherwise the new nodes simply stay at the
  // end.
  if (otherStartsHigher) {
    SortNodesByKey(m_list, NodeKey::Top);
    SortNodesByKey(m_areas, NodeKey::Top);
  }
}

// No rule lines means no change, and a single one is added as it is. Several are replaced by one
// new line that spans them all and takes its attributes from the first.
void NupaLColumn::AddMergedRuleLine(const NodeList& lines) {
  const std::vector<Ref<NupaLRuleLine>> parts = NodesOf<NupaLRuleLine>(lines);
  if (parts.empty()) return;
  if (parts.size() == 1) {
    AddAreaGrowShape(parts.front());
    return;
  }

  const Ref<NupaLRuleLine> merged = MakeNode<NupaLRuleLine>();
  merged->m_lineAttr = parts.front()->m_lineAttr;
  merged->m_statusBits = parts.front()->m_statusBits;
  for (const Ref<NupaLRuleLine>& part : parts) {
    if (!part->m_shape.rects.empty()) merged->m_shape.AppendRects(part->m_shape);
    // The part leaves its parent once its rectangles have been taken over, so that it does not
    // remain beside the merged line.
    UnlinkNode(part);
  }
  const tagRECT box = merged->Box();
  merged->m_shape = NupaShape(box);
  // The longer side gives the direction and the shorter one the thickness: a box of 1000 by 20
  // becomes a line lying flat with a width of 20.
  merged->SetEndPointsFromBox(Width(box) > Height(box));
  merged->m_lineAttr.width = std::min(Width(box), Height(box));
  AddAreaGrowShape(merged);
}

// A node that is not in `m_areas` is left alone, even if it is a child of some other parent.
void NupaLColumn::RemoveArea(NupaNodePtr node) {
  if (EraseNode(m_areas, node)) UnlinkNode(node);
}

// Unlinks while the entry still holds the node, as `entry` is invalid after the erase. The
// returned position is the next entry, so a loop can go on from it.
NodePosition NupaLColumn::EraseArea(NodePosition entry) {
  UnlinkNode(*entry);
  return m_areas.erase(entry);
}

void NupaLColumn::RemoveAreas(const NodeList& nodes) {
  for (const NupaNodePtr& node : NodesOf(nodes)) RemoveArea(node);
}

// Removal through the general tree interface has to clear the entry in `m_areas` too, or the
// column would go on measuring a node that has left it.
void NupaLColumn::RemoveChild(NupaNodePtr child) {
  EraseNode(m_areas, child);
  NupaNode::RemoveChild(child);
}

void NupaLColumn::CollectAreasOverlapping(const NupaShape& shape, NodeList& found) const {
  // If the column itself does not overlap, its nodes are not examined, even one that sticks out of
  // the column into the shape.
  if (!Overlaps(m_shape, shape)) return;
  for (const NupaNodePtr& node : m_areas) {
    if (Overlaps(node->m_shape, shape)) found.push_back(node);
  }
}

// Horizontal position plays no part, so nodes far to the side of the shape are found as well.
void NupaLColumn::CollectAreasInVerticalBand(const NupaShape& shape, NodeList& found) const {
  for (const NupaNodePtr& node : m_areas) {
    if (OverlapsVertically(node->Box(), shape.boundingRect)) found.push_back(node);
  }
}

// Frames and areas other than pictures make this false. Other children, such as rule lines, do not
// matter, and a column without children gives true.
bool NupaLColumn::HasOnlyPictureAreas() const {
  return std::none_of(m_list.begin(), m_list.end(), [](const NupaNodePtr& child) {
    return child.Is<NupaLFramed>() || (child.Is<NupaLArea>() && !IsPictureArea(child));
  });
}

bool NupaLColumn::HasOnlyFrames() const {
  return !HasChildOfType(*this, NodeType::Area) && HasChildOfType(*this, NodeType::Frame);
}

// A column starting at 500 and a node ending at 300 are 200 apart. If they touch or overlap the
// result is -1, unless the column has no areas, which counts as infinitely far.
int32_t NupaLColumn::VerticalGapTo(const NupaNode& node) const {
  if (Box().top > node.Box().bottom) return Box().top - node.Box().bottom;
  if (node.Box().top > Box().bottom) return node.Box().top - Box().bottom;
  return m_areas.empty() ? kMaxCoordinate : -1;
}

// Adds to the box that is passed in and does not reset it. Areas and frames count with their
// distances from text, other nodes with their plain box.
void NupaLColumn::GetContentBox(tagRECT& box) const {
  for (const NupaNodePtr& node : m_areas) {
    const Ref<NupaDecoratedNode> decorated = node.As<NupaDecoratedNode>();
    box = UnionFromZero(box, decorated ? decorated->OuterBox() : node->Box());
  }
}

// Gives 0 outside a multi-column, 100 when no frame is in the way, and the largest coordinate when
// one overlaps. The frames checked are those of the multi-column and, if it stands in a frame
// itself, those of that frame.
int32_t NupaLColumn::FrameOverlapScore() const {
  constexpr int32_t kFreeScore = 100;
  const Ref<NupaLMultiColumn> multiColumn = m_Parent.As<NupaLMultiColumn>();
  if (!multiColumn) return 0;
  const Ref<NupaLFramed> frame = multiColumn->m_Parent.As<NupaLFramed>();
  const bool overlapped = AnyOverlaps(multiColumn->m_frames, Box()) || (frame && AnyOverlaps(frame->m_frames, Box()));
  return overlapped ? kMaxCoordinate : kFreeScore;
}

void NupaLColumn::RecalcShape() { m_shape = ShapeFromNodeList(m_areas); }

void NupaLColumn::ExtendLeft(int32_t delta) { ExtendSide(*this, SideEdge::Left(), delta); }

void NupaLColumn::ExtendRight(int32_t delta) { ExtendSide(*this, SideEdge::Right(), delta); }

// `m_areas` holds a second reference to the children, which would keep them alive after the tree
// has let go.
void NupaLColumn::ReleaseReferences() {
  m_areas.clear();
  NupaNode::ReleaseReferences();
}

void NupaLColumn::ClearLinks() {
  m_areas.clear();
  NupaNode::ClearLinks();
}

// `m_areas` is not copied, as its entries must match the column's own children.
void NupaLColumn::CopyAttributes(const NupaNodePtr& source) {
  NupaNode::CopyAttributes(source);
  if (const Ref<NupaLColumn> column = source.As<NupaLColumn>()) m_origShape = column->m_origShape;
}

void SortColumnsByKey(ColumnList& columns, NodeKey key) {
  // Keys beyond `Height` leave the order unchanged.
  if (key <= NodeKey::Height) SortNodesByKey(columns, key);
}

void NupaLColumn::Load(const NupaLoadFilter& filter) {
  LoadAttributes();
  if (FilterAccepts(filter, L_OT_LCOLUMN)) LoadChildren(filter);
}

void NupaLColumn::LoadAttributes() {
  m_childIds.clear();
  NUPA_STORE_CALL(L_LCOLOpenLColumn(m_ownID));
  // A column without a store object ends here, with its shapes untouched and no child ids.
  if (!IsInStore()) return;
  const auto opened = NUPA_CLOSE_AT_EXIT(L_LCOLCloseLColumn, m_ownID);
  RegisterInStorage();

  m_shape = m_origShape = {};
  NUPA_LOAD_SHAPE(L_LCOLGetShape, m_ownID, m_shape);
  NUPA_LOAD_SHAPE(L_LCOLGetOriginalShape, m_ownID, m_origShape);
  m_childIds = NUPA_STORE_CHILDREN(L_LCOLInitLAreaIterator, L_LCOLNextLAreaId, m_ownID);
}

void NupaLColumn::LoadChildren(const NupaLoadFilter& filter) { LoadAcceptedChildren(*this, m_childIds, filter); }

void NupaLColumn::WriteTree(LS_OBJID parentId, NodeType parentType) {
  if (IsInStore()) {
    NUPA_STORE_CALL(L_LCOLOpenLColumn(m_ownID));
    RegisterInStorage();
  } else if (!AdoptStoreObject(*this, PlaceInTree(kPlaces, parentType).add(parentId))) {
    return;
  }
  const auto opened = NUPA_CLOSE_AT_EXIT(L_LCOLCloseLColumn, m_ownID);
  WriteAttributes();
  // Only areas and rule lines are written from here; children of other types are passed over.
  WriteChildrenOfTypes(*this, {NodeType::Area, NodeType::RuleLine});
}

void NupaLColumn::WriteAttributes() {
  NUPA_STORE_CALL(L_LCOLSetShape(m_ownID, m_shape.ToStore()));
  NUPA_STORE_CALL(L_LCOLSetOriginalShape(m_ownID, m_origShape.ToStore()));
}

RECERR NupaLColumn::DeleteInStore() { return NUPA_STORE_CALL(L_LCOLDeleteLColumn(m_ownID)); }

void NupaLColumn::AddToStore(const NupaNodePtr& parent) {
  const StorePlace& place = PlaceUnder(kPlaces, parent);
  AdoptStoreObject(*this, place.add(parent->m_ownID));
  L_LCOLCloseLColumn(m_ownID);
}

// The sibling may be null, and `IdOrNull` then supplies the null id. The close pairs with the
// insertion, which leaves attributes and children unwritten.
void NupaLColumn::InsertInStore(const NupaNodePtr& parent, const NupaNodePtr& sibling) {
  const StorePlace& place = PlaceUnder(kPlaces, parent);
  AdoptStoreObject(*this, place.insert(parent->m_ownID, IdOrNull(sibling)));
  L_LCOLCloseLColumn(m_ownID);
}

void NupaLColumn::UnsupportedStoreOp() { throw RECERR::NeverSupported; }

// The save comes first, because `InsertSaved` places the saved object instead of making a new one.
RECERR NupaLColumn::SaveAndInsertThis(const NupaNodePtr& parent, const NupaNodePtr& sibling) {
  NUPA_STORE_CALL(L_LCOLSave(m_ownID));
  return PlaceUnder(kPlaces, parent).InsertSaved(parent->m_ownID, IdOrNull(sibling));
}
