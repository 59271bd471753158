/*
 * Keeps a frame's child list and its two side lists in step as nodes come and go, adjusts its
 * shape, and carries it to and from the store. The taking operations share one order: merge the
 * node's text direction, remove it from its old parent, then enter it in the child list and in a
 * side list. Column operations work on the first multi-column. Store calls are picked from tables
 * by the kind of parent and by `m_extraFrame`, so that flag matters before an object is created.
 * Loading reads the attributes first, because they bring the child ids that the second step needs.
 */
#include "Nupa/layout/NupaLFramed.h"

#include "Nupa/base/StoreNodes.h"
#include "Nupa/geometry/BoxGrowth.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/geometry/Orientation.h"
#include "Nupa/geometry/Rect.h"
#include "Nupa/layout/SideEdge.h"
#include "Nupa/layout/SideLists.h"
#include "Nupa/layout/StoreAnchor.h"
#include "Nupa/layout/StorePlace.h"
#include "Nupa/physical/NupaPFrame.h"
#include "dorvu/Frame.h"
#include "dorvu/LogicalPage.h"

namespace {

// Shared by both tables below, so under a parent frame the same calls are used whatever
// `m_extraFrame` says.
constexpr StorePlace kInFrame =
    NUPA_STORE_PLACE(NodeType::Frame, L_LFRAddLFramed, L_LFRInsertLFramed, L_LFRInsertThisLFramed);
constexpr StorePlace kPlaces[] = {
    NUPA_STORE_PLACE(NodeType::LogPage, L_LPGAddLFramed, L_LPGInsertLFramed, L_LPGInsertThisLFramed),
    kInFrame,
};
// Differs from `kPlaces` only in the add and insert calls under a page; inserting a saved frame
// uses the same call in both.
constexpr StorePlace kExtraPlaces[] = {
    NUPA_STORE_PLACE(NodeType::LogPage, L_LPGAddExtraLFramed, L_LPGInsertExtraLFramed, L_LPGInsertThisLFramed),
    kInFrame,
};

std::span<const StorePlace> PlacesOf(const NupaLFramed& frame) { return frame.m_extraFrame ? kExtraPlaces : kPlaces; }

// Both side lists being empty marks the node as the frame's first content. The merge therefore has
// to run before the node is entered in either list, or the first node would not count as first.
void MergeDirection(NupaLFramed& frame, const NupaNode& node) {
  MergeIncomingDirection(frame, frame.m_txtDirection, frame.m_multiColumns.empty() && frame.m_frames.empty(), node);
}

void TakeFromOldParent(NupaLFramed& frame, const NupaNodePtr& node) {
  MergeDirection(frame, *node);
  RemoveFromParent(node);
}

}  // namespace

void NupaLFramed::SetFromPFrame(NupaPFrame& source) {
  m_shape = m_origShape = source.m_shape;
  // A source without rectangles still gets a usable shape, made from its bounding box.
  // `m_origShape` was assigned before this and keeps the source's shape unchanged.
  if (m_shape.rects.empty()) m_shape = NupaShape(Box());
  m_border = source.m_border;
  m_backgroundColor = source.m_backgroundColor;
  m_charNumber = source.m_charNumber;
  m_sign = source.m_sign;
  m_frameTypeFlags = FrameTypeFromStore(source.m_frameType);
  source.m_Range = {-1, -1};
}

void NupaLFramed::AddMultiColumn(Ref<NupaLMultiColumn> multiColumn) {
  MergeDirection(*this, *multiColumn);
  AppendChildNode(*this, multiColumn);
  m_multiColumns.push_back(multiColumn);
}

// Null is ignored here, whereas `AddMultiColumn` dereferences its argument at once.
void NupaLFramed::TakeMultiColumn(Ref<NupaLMultiColumn> multiColumn) {
  if (!multiColumn) return;
  TakeFromOldParent(*this, multiColumn);
  AppendChildNode(*this, multiColumn);
  m_multiColumns.push_back(multiColumn);
}

void NupaLFramed::TakeMultiColumns(const NodeList& nodes) {
  for (const Ref<NupaLMultiColumn>& multiColumn : NodesOf<NupaLMultiColumn>(nodes)) TakeMultiColumn(multiColumn);
}

void NupaLFramed::InsertMultiColumnAfter(Ref<NupaLMultiColumn> multiColumn, NupaNodePtr sibling) {
  TakeFromOldParent(*this, multiColumn);
  InsertChildNodeAfterSibling(*this, sibling, multiColumn);
  InsertEntryAfter(m_multiColumns, sibling, multiColumn);
}

Ref<NupaLMultiColumn> NupaLFramed::AddNewMultiColumn() {
  return m_multiColumns.emplace_back(CreateChildNode<NupaLMultiColumn>(*this));
}

void NupaLFramed::RemoveMultiColumn(NupaNodePtr multiColumn) {
  if (EraseNode(m_multiColumns, multiColumn)) RemoveFromParent(multiColumn);
}

void NupaLFramed::AddColumnToFirstMultiColumn(Ref<NupaLColumn> column) {
  if (m_multiColumns.empty() || !column) return;
  m_multiColumns.front()->AddColumnGrowShape(column);
  // Only the new column's shape is taken in. The two operations below use the shape of the whole
  // multi-column instead, since the column is made inside it.
  GrowToOneRect(m_shape, column->m_shape);
}

Ref<NupaLColumn> NupaLFramed::AddNewColumnForArea(NupaNodePtr area) {
  if (m_multiColumns.empty()) return nullptr;
  const Ref<NupaLColumn> column = m_multiColumns.front()->AddNewColumnForArea(area);
  GrowToOneRect(m_shape, m_multiColumns.front()->m_shape);
  return column;
}

Ref<NupaLColumn> NupaLFramed::AddNewUnlistedColumnForArea(NupaNodePtr area) {
  if (m_multiColumns.empty()) return nullptr;
  const Ref<NupaLColumn> column = m_multiColumns.front()->AddNewUnlistedColumnForArea(area);
  GrowToOneRect(m_shape, m_multiColumns.front()->m_shape);
  return column;
}

// A column of a second or later multi-column is not found here and stays as it is.
void NupaLFramed::DissolveColumn(NupaNodePtr column) {
  if (m_multiColumns.empty()) return;
  ColumnList& columns = m_multiColumns.front()->m_columns;
  const auto entry = std::find(columns.begin(), columns.end(), column);
  if (entry != columns.end()) EraseDissolveColumn(entry);
}

void NupaLFramed::DissolveColumns(const NodeList& columns) {
  for (const NupaNodePtr& column : NodesOf(columns)) DissolveColumn(column);
}

// The entry must belong to the first multi-column, as it is erased from that list. The splice
// moves the entries themselves and leaves the column's `m_areas` empty: with A in `m_frames` and
// B, C in the column, `m_frames` becomes A, B, C. The returned iterator is the column that
// followed, so a caller can go on looping after the erasure.
ColumnList::iterator NupaLFramed::EraseDissolveColumn(ColumnList::iterator entry) {
  m_frames.splice(m_frames.end(), (*entry)->m_areas);
  return m_multiColumns.front()->m_columns.erase(entry);
}

void NupaLFramed::AddFrame(NupaNodePtr node) {
  TakeFromOldParent(*this, node);
  AppendChildNode(*this, node);
  m_frames.push_back(node);
}

void NupaLFramed::AddFrames(const NodeList& nodes) {
  for (const NupaNodePtr& node : NodesOf(nodes)) AddFrame(node);
}

void NupaLFramed::AddFrameFirst(NupaNodePtr node) {
  TakeFromOldParent(*this, node);
  PrependChildNode(*this, node);
  m_frames.push_front(node);
}

void NupaLFramed::InsertFrameAfter(NupaNodePtr node, NupaNodePtr sibling) {
  TakeFromOldParent(*this, node);
  InsertChildNodeAfterSibling(*this, sibling, node);
  InsertEntryAfter(m_frames, sibling, node);
}

void NupaLFramed::InsertFrameBefore(NupaNodePtr node, NupaNodePtr sibling) {
  TakeFromOldParent(*this, node);
  InsertChildNodeBeforeSibling(*this, sibling, node);
  // `std::find` gives the end for a sibling that is not listed, so the node then goes last in
  // `m_frames`.
  m_frames.insert(std::find(m_frames.begin(), m_frames.end(), sibling), node);
}

void NupaLFramed::InsertFramesAfter(const NodeList& nodes, NupaNodePtr sibling) {
  // Each node goes directly behind the same sibling, so walking backwards restores the order: A,
  // B, C behind S gives S C, then S B C, then S A B C. The reversed copy also keeps the loop
  // independent of the list passed in, which may shrink as nodes leave their old parent.
  for (const NupaNodePtr& node : NodeList(nodes.rbegin(), nodes.rend())) InsertFrameAfter(node, sibling);
}

void NupaLFramed::AddFrameGrowShape(NupaNodePtr node) {
  MergeDirection(*this, *node);
  AppendChildNode(*this, node);
  // A node may already be listed without being a child, as after `EraseDissolveColumn`; the test
  // keeps it from being entered twice.
  if (!ContainsNode(m_frames, node)) m_frames.push_back(node);
  m_shape.AddRect(node->Box());
  // Collapses the shape to its bounding box, gaps included: a frame from 0 to 100 that takes in a
  // node from 150 to 200 ends up as one rectangle from 0 to 200.
  m_shape = NupaShape(Box());
}

void NupaLFramed::AddFramesGrowShape(const NodeList& nodes) {
  for (const NupaNodePtr& node : NodesOf(nodes)) AddFrameGrowShape(node);
}

void NupaLFramed::RemoveFrame(NupaNodePtr node) {
  if (EraseNode(m_frames, node)) RemoveFromParent(node);
}

// The child may be in either side list, so both are tried before the base class unlinks it. The
// parameter is held by value, which keeps the node alive while the lists drop their references.
void NupaLFramed::RemoveChild(NupaNodePtr child) {
  EraseNode(m_frames, child);
  EraseNode(m_multiColumns, child);
  NupaNode::RemoveChild(child);
}

void NupaLFramed::ReleaseSideLists() {
  m_multiColumns.clear();
  m_frames.clear();
}

void NupaLFramed::ReleaseReferences() {
  ReleaseSideLists();
  NupaNode::ReleaseReferences();
}

void NupaLFramed::ClearLinks() {
  ReleaseSideLists();
  NupaNode::ClearLinks();
}

void NupaLFramed::CopyAttributes(const NupaNodePtr& source) {
  NupaNode::CopyAttributes(source);
  const Ref<NupaLFramed> frame = source.As<NupaLFramed>();
  // A source that is not a frame contributes only what the base class copies.
  if (!frame) return;
  m_origShape = frame->m_origShape;
  m_border = frame->m_border;
  m_backgroundColor = frame->m_backgroundColor;
  m_txtDirection = frame->m_txtDirection;
}

void NupaLFramed::RecalcShape() { m_shape = ShapeFromNodeList(m_list); }

void NupaLFramed::SortChildren() {
  // One comparison for all three lists, so that the side lists follow the same order as the child
  // list. The parameters are generic because the lists hold different reference types.
  const auto byPosition = [](const auto& a, const auto& b) { return RectLess(a->Box(), b->Box()); };
  m_list.sort(byPosition);
  m_frames.sort(byPosition);
  m_multiColumns.sort(byPosition);
}

void NupaLFramed::ExtendLeft(int32_t delta) { ExtendSide(SideEdge::Left(), delta); }

void NupaLFramed::ExtendRight(int32_t delta) { ExtendSide(SideEdge::Right(), delta); }

void NupaLFramed::ExtendSide(SideEdge side, int32_t delta) {
  // Read before `ExtendOwnSide`, which moves the edge; the loop needs the old position to tell
  // which children touched it.
  const int32_t oldEdge = side.Of(*this);
  const int32_t move = ExtendOwnSide(side, delta);
  if (move == 0) return;
  for (const NupaNodePtr& child : m_list) {
    // A child that had to be clipped is finished. Of the others, only those exactly on the old
    // edge follow, and only for a move up to `kMaxFollowedMove`. If the left edge goes from 100 to
    // 90 within that limit, a child starting at 100 follows, while one starting at 105 stays.
    if (side.Clip(*child, *this)) continue;
    if (side.Of(*child) == oldEdge && move <= SideEdge::kMaxFollowedMove) side.Extend(*child, move);
  }
}

void NupaLFramed::ExtendTop(int32_t delta) {
  // In this case the box stays where it is and only the distance from text grows, which shows in
  // the layout shape but not in `Box()`. Otherwise the base class does the extending.
  if (GrowsByDistance(delta)) {
    m_distfromtext.top += delta;
  } else {
    NupaNode::ExtendTop(delta);
  }
}

void NupaLFramed::ExtendBottom(int32_t delta) {
  if (GrowsByDistance(delta)) {
    m_distfromtext.bottom += delta;
  } else {
    NupaNode::ExtendBottom(delta);
  }
}

void NupaLFramed::ChangeOrientation(_LE_ROTATION turn, _LS_SIZE pageSize) {
  // Worked out before the base class handles the change, so that it rests on the orientation the
  // frame had until now. The original shape is then turned by the same amount.
  const _LE_ROTATION applied = AppliedTurn(turn, m_orientation);
  NupaDecoratedNode::ChangeOrientation(turn, pageSize);
  m_origShape.RotateForTextDirection(applied, pageSize);
}

NupaShape NupaLFramed::GetShapeByKind(ShapeKind kind) const {
  switch (kind) {
    case ShapeKind::Content:
      // Starts from the bounding box, not from the single rectangles: a box from 10 to 210 with
      // margins of 5 on the left and 8 on the right gives 15 to 202.
      return NupaShape(tagRECT{Box().left + m_contentMargins.left, Box().top + m_contentMargins.top,
                               Box().right - m_contentMargins.right, Box().bottom - m_contentMargins.bottom});
    case ShapeKind::Layout: {
      // Normalizing and optimizing work on a copy, so asking for the layout shape leaves `m_shape`
      // unchanged.
      NupaShape shape = ShapeWithDistances();
      shape.NormalizeRects();
      OptimizeShape(shape);
      return shape;
    }
    case ShapeKind::Original:
      return m_origShape;
    default:
      return NupaNode::GetShapeByKind(kind);
  }
}

// Every type other than form and predoc becomes `LFT_Framed`.
uint32_t NupaLFramed::FrameTypeFromStore(_LE_FRAMETYPE type) {
  if (type == L_FT_FORM) return LFT_FormZone;
  return type == L_FT_PREDOC ? LFT_PreDocFrame : LFT_Framed;
}

// The way back is narrower than `FrameTypeFromStore`: a frame read as `L_FT_PREDOC` is written as
// `L_FT_NORMAL` and is `LFT_Framed` at the next load.
_LE_FRAMETYPE NupaLFramed::FrameTypeToStore() const { return HasFlag(LFT_FormZone) ? L_FT_FORM : L_FT_NORMAL; }

void NupaLFramed::Load(const NupaLoadFilter& filter) {
  LoadAttributes();
  // The filter decides only about the children; the frame's own attributes are read in either
  // case.
  if (FilterAccepts(filter, L_OT_LFRAMED)) LoadChildren(filter);
}

void NupaLFramed::LoadAttributes() {
  // Cleared before anything can return early, so a frame that is not in the store does not keep
  // ids from an earlier load.
  m_childIds.clear();
  NUPA_STORE_CALL(L_LFROpenLFramed(m_ownID));
  if (!IsInStore()) return;
  const auto opened = NUPA_CLOSE_AT_EXIT(L_LFRCloseLFramed, m_ownID);
  RegisterInStorage();

  m_shape = m_origShape = {};
  _LE_FRAMETYPE dorvuFrameType = L_FT_NORMAL;
  _LS_ANCHOR anchor;
  NUPA_LOAD_SHAPE(L_LFRGetShape, m_ownID, m_shape);
  NUPA_LOAD_SHAPE(L_LFRGetOriginalShape, m_ownID, m_origShape);
  NUPA_STORE_CALL(L_LFRGetBorder(m_ownID, &m_border));
  NUPA_STORE_CALL(L_LFRGetBackgroundColor(m_ownID, &m_backgroundColor));
  NUPA_STORE_CALL(L_LFRGetDistanceFromText(m_ownID, &m_distfromtext));
  NUPA_STORE_CALL(L_LFRGetFrameType(m_ownID, &dorvuFrameType));
  NUPA_STORE_CALL(L_LFRGetShadow(m_ownID, &m_shadow));
  NUPA_STORE_CALL(L_LFRGetPattern(m_ownID, &m_pattern));
  NUPA_STORE_CALL(L_LFRGetRoundCorner(m_ownID, &m_roundCorner));
  NUPA_STORE_CALL(L_LFRGetAnchor(m_ownID, &anchor));
  NUPA_STORE_CALL(L_LFRGetTextDirection(m_ownID, &m_txtDirection));
  // Replaces the whole set of flags, so marks set during layout detection do not outlive a load.
  m_frameTypeFlags = FrameTypeFromStore(dorvuFrameType);
  LoadAnchor(*this, anchor);
  m_childIds = NUPA_STORE_CHILDREN(L_LFRInitLArealikeIterator, L_LFRNextLArealikeId, m_ownID);
}

void NupaLFramed::LoadChildren(const NupaLoadFilter& filter) { LoadAcceptedChildren(*this, m_childIds, filter); }

void NupaLFramed::WriteTree(LS_OBJID parentId, NodeType parentType) {
  if (IsInStore()) {
    NUPA_STORE_CALL(L_LFROpenLFramed(m_ownID));
    RegisterInStorage();
  } else {
    // Has to come before `PlacesOf` on the next line, which reads the flag. A frame inside another
    // frame is never an extra one.
    if (parentType == NodeType::Frame) m_extraFrame = false;
    if (!AdoptStoreObject(*this, PlaceInTree(PlacesOf(*this), parentType).add(parentId))) return;
  }
  // Reached with the object open from either branch, by opening it or by creating it. The close
  // waits until the function ends, so the children are written while their parent is still open.
  const auto opened = NUPA_CLOSE_AT_EXIT(L_LFRCloseLFramed, m_ownID);
  WriteAttributes();
  if (AnchorToSaveNow(*this)) SaveLinks();
  WriteChildrenOfTypes(*this,
                       {NodeType::Area, NodeType::Column, NodeType::MultiColumn, NodeType::Frame, NodeType::RuleLine});
}

// The anchor is not among these attributes; it goes through `SaveLinks`.
void NupaLFramed::WriteAttributes() {
  if (!IsInStore()) return;
  const _LE_FRAMETYPE dorvuFrameType = FrameTypeToStore();
  NUPA_STORE_CALL(L_LFRSetShape(m_ownID, m_shape.ToStore()));
  NUPA_STORE_CALL(L_LFRSetOriginalShape(m_ownID, m_origShape.ToStore()));
  NUPA_STORE_CALL(L_LFRSetBorder(m_ownID, m_border));
  NUPA_STORE_CALL(L_LFRSetBackgroundColor(m_ownID, m_backgroundColor));
  NUPA_STORE_CALL(L_LFRSetDistanceFromText(m_ownID, m_distfromtext));
  NUPA_STORE_CALL(L_LFRSetFrameType(m_ownID, dorvuFrameType));
  NUPA_STORE_CALL(L_LFRSetShadow(m_ownID, m_shadow));
  NUPA_STORE_CALL(L_LFRSetPattern(m_ownID, m_pattern));
  NUPA_STORE_CALL(L_LFRSetRoundCorner(m_ownID, m_roundCorner));
  NUPA_STORE_CALL(L_LFRSetTextDirection(m_ownID, m_txtDirection));
}

void NupaLFramed::SaveLinks() {
  if (const auto anchor = AnchorToSave(*this)) NUPA_STORE_CALL(L_LFRSetAnchor(m_ownID, *anchor));
}

RECERR NupaLFramed::DeleteInStore() { return NUPA_STORE_CALL(L_LFRDeleteLFramed(m_ownID)); }

void NupaLFramed::AddToStore(const NupaNodePtr& parent) {
  const StorePlace& place = PlaceUnder(PlacesOf(*this), parent);
  AdoptStoreObject(*this, place.add(parent->m_ownID));
  // The object is still open after it is created, as in `WriteTree`. Neither attributes nor
  // children are written here.
  L_LFRCloseLFramed(m_ownID);
}

void NupaLFramed::InsertInStore(const NupaNodePtr& parent, const NupaNodePtr& sibling) {
  const StorePlace& place = PlaceUnder(PlacesOf(*this), parent);
  // Clearing the flag after the place was chosen does not affect the choice: both tables hold the
  // same entry for a parent frame, and `place` refers to a constant table.
  if (parent.Is<NupaLFramed>()) m_extraFrame = false;
  AdoptStoreObject(*this, place.insert(parent->m_ownID, IdOrNull(sibling)));
  L_LFRCloseLFramed(m_ownID);
}

RECERR NupaLFramed::SaveAndInsertThis(const NupaNodePtr& parent, const NupaNodePtr& sibling) {
  NUPA_STORE_CALL(L_LFRSave(m_ownID));
  const StorePlace& place = PlaceUnder(PlacesOf(*this), parent);
  if (parent.Is<NupaLFramed>()) m_extraFrame = false;
  // An extra frame passes no sibling. This can only happen under a parent that is not a frame,
  // because the flag was cleared above for the other case.
  return place.InsertSaved(parent->m_ownID, m_extraFrame ? L_NULL_ID : IdOrNull(sibling));
}
