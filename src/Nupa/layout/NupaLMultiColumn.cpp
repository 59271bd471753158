/*
 * Keeps a multi-column's child list, its side lists and its shape in step while columns and frames
 * come, go or merge, and moves the result to and from the store. Columns get into `m_columns`
 * through `Enlist`, after their text direction has been merged. A column taken out either becomes
 * a frame as a whole or hands its areas over to `m_frames`. The batch methods loop over the
 * single-node ones. For saving, `WriteTree` opens or creates the store object, and
 * `WriteAttributes` and the children are written while it is open.
 */
#include "Nupa/layout/NupaLMultiColumn.h"

#include "Nupa/base/StoreNodes.h"
#include "Nupa/geometry/BoxGrowth.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/geometry/Orientation.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLRuleLine.h"
#include "Nupa/layout/SideEdge.h"
#include "Nupa/layout/SideLists.h"
#include "Nupa/layout/StorePlace.h"
#include "dorvu/Frame.h"
#include "dorvu/LogicalPage.h"
#include "dorvu/MultiColumn.h"

namespace {

// The parent types under which a multi-column can be stored, each with its calls for adding,
// inserting and inserting a saved object. The store methods below pick their entry by the parent's
// type.
constexpr StorePlace kPlaces[] = {
    NUPA_STORE_PLACE(NodeType::LogPage, L_LPGAddLMultiColumn, L_LPGInsertLMultiColumn, L_LPGInsertThisLMultiColumn),
    NUPA_STORE_PLACE(NodeType::Frame, L_LFRAddLMultiColumn, L_LFRInsertLMultiColumn, L_LFRInsertThisLMultiColumn),
};

// Passes on whether the list is still empty, so it has to run before `Enlist`; afterwards the
// first column would no longer be told from later ones.
void MergeDirection(NupaLMultiColumn& multiColumn, const NupaNode& node) {
  MergeIncomingDirection(multiColumn, multiColumn.m_txtDirection, multiColumn.m_columns.empty(), node);
}

// Sets the child link, the list entry and the mark together, since other code tells a listed
// column by any of the three. It does not clean up the side lists of an old parent.
void Enlist(NupaLMultiColumn& multiColumn, const Ref<NupaLColumn>& column) {
  AppendChildNode(multiColumn, column);
  multiColumn.m_columns.push_back(column);
  column->m_Type |= LCT_InColumnList;
}

// One rectangle.
void SetBox(NupaNode& node, tagRECT box, bool keepBottom) {
  // The old bottom has to be read here, before the new shape replaces the one it comes from.
  if (keepBottom) box.bottom = node.Box().bottom;
  node.m_shape = NupaShape(box);
}

void ExtendSide(NupaLMultiColumn& multiColumn, SideEdge side, int32_t delta) {
  if (delta == 0) return;
  // Taken before anything moves: frames are matched with the place where the band's side stood,
  // and the shape loses that value below.
  const int32_t oldEdge = side.Of(multiColumn);
  const auto moveFramesOnOldEdge = [&] {
    for (const NupaNodePtr& node : multiColumn.m_frames) {
      if (side.Of(*node) == oldEdge) side.Extend(*node, delta);
    }
  };

  if (delta < 0) moveFramesOnOldEdge();
  side.Extend(multiColumn.m_shape, delta);
  for (const Ref<NupaLColumn>& column : multiColumn.m_columns) side.Clip(*column, multiColumn);
  // For a positive delta above the limit neither call runs, so the frames stay where they were
  // although the band's side has moved.
  if (delta <= SideEdge::kMaxFollowedMove) moveFramesOnOldEdge();
}

}  // namespace

// The lines are shared and can outlive the band, so their separator marks have to come off here.
NupaLMultiColumn::~NupaLMultiColumn() { ClearColumnSeparators(); }

// The column must not be null. The band's shape stays as it is, even if the column reaches beyond
// it.
void NupaLMultiColumn::AddColumn(Ref<NupaLColumn> column) {
  MergeDirection(*this, *column);
  RemoveFromParent(column);
  Enlist(*this, column);
}

void NupaLMultiColumn::AddColumnGrowShape(Ref<NupaLColumn> column) {
  if (!column) return;
  MergeDirection(*this, *column);
  Enlist(*this, column);
  GrowToOneRect(m_shape, column->m_shape);
}

Ref<NupaLColumn> NupaLMultiColumn::AddNewColumnForArea(NupaNodePtr area) {
  const Ref<NupaLColumn> column = AddNewUnlistedColumnForArea(area);
  if (column) Enlist(*this, column);
  return column;
}

// Since the new column is not listed, an empty `m_columns` stays empty, and the next direction
// merge again counts as the first.
Ref<NupaLColumn> NupaLMultiColumn::AddNewUnlistedColumnForArea(NupaNodePtr area) {
  if (!area) return nullptr;
  MergeDirection(*this, *area);
  const Ref<NupaLColumn> column = CreateChildNode<NupaLColumn>(*this);
  column->AddAreaGrowShape(area);
  // The column has to take in the area first, because the band grows by the column's shape and not
  // by the area's.
  GrowToOneRect(m_shape, column->m_shape);
  return column;
}

void NupaLMultiColumn::RemoveColumn(NupaNodePtr column) {
  const auto entry = std::find(m_columns.begin(), m_columns.end(), column);
  if (entry != m_columns.end()) EraseColumn(entry);
}

// A column with children is appended to the child list again and to `m_frames`, so it loses its
// former place among its siblings. The entry must be a valid one of `m_columns`.
ColumnList::iterator NupaLMultiColumn::EraseColumn(ColumnList::iterator entry) {
  const Ref<NupaLColumn> column = *entry;
  if (!column->m_list.empty()) {
    AddFrameGrowShape(column);
    // Swaps the two list marks and keeps the other bits of the type.
    column->m_Type = (column->m_Type & ~LCT_InColumnList) | LCT_InFrameList;
  }
  return m_columns.erase(entry);
}

void NupaLMultiColumn::RemoveColumns(const NodeList& columns) {
  for (const NupaNodePtr& column : NodesOf(columns)) RemoveColumn(column);
}

void NupaLMultiColumn::DissolveColumn(NupaNodePtr column) {
  const auto entry = std::find(m_columns.begin(), m_columns.end(), column);
  if (entry != m_columns.end()) EraseDissolveColumn(entry);
}

ColumnList::iterator NupaLMultiColumn::EraseDissolveColumn(ColumnList::iterator entry) {
  const Ref<NupaLColumn> column = *entry;
  column->m_Type &= ~LCT_InColumnList;
  AddFramesGrowShape(column->m_areas);
  // Adding the areas to the band changed their parent but not this list, so without clearing it
  // the column would go on holding nodes that are no longer its children.
  column->m_areas.clear();
  UnlinkNode(column);
  return m_columns.erase(entry);
}

void NupaLMultiColumn::DissolveColumns(const NodeList& columns) {
  for (const NupaNodePtr& column : NodesOf(columns)) DissolveColumn(column);
}

void NupaLMultiColumn::RemoveEmptyColumns() {
  for (const NupaNodePtr& column : NodesOf(m_columns)) {
    // Judged by the child list, so a column that holds nothing but a rule line stays.
    if (column->m_list.empty()) DiscardNode(column);
  }
}

void NupaLMultiColumn::DeleteAllColumns() {
  for (const NupaNodePtr& column : NodesOf(m_columns)) DiscardNode(column);
}

// The source is discarded last, because its box, children and direction are read up to then. Both
// columns must be non-null.
void NupaLMultiColumn::MergeColumns(Ref<NupaLColumn> target, Ref<NupaLColumn> source) {
  target->m_shape = NupaShape(UnionOfSetBoxes(target->Box(), source->Box()));
  target->AddAreas(source->m_list);

  // Read after the source's content has moved in. A target without direction takes the source's;
  // two that do not go together give `L_TD_UNKNOWN`; in the remaining case the target keeps its
  // own.
  const _LE_TEXTDIRECTION direction = EffectiveDirection(*target);
  if (direction == L_TD_NOSET) {
    target->m_txtDirection = source->m_txtDirection;
  } else if (MergedDirection(direction, EffectiveDirection(*source)) == L_TD_UNKNOWN) {
    target->m_txtDirection = L_TD_UNKNOWN;
  }
  DiscardNode(source);
}

void NupaLMultiColumn::AddAreaToColumnGrowShape(NupaLColumn& column, NupaNodePtr node) {
  column.m_shape = NupaShape(UnionOfSetBoxes(column.Box(), node->Box()));
  column.m_areas.push_back(node);
  AppendChildNode(column, node);
}

void NupaLMultiColumn::AddAreasToColumnGrowShape(NupaLColumn& column, const NodeList& nodes) {
  for (const NupaNodePtr& node : NodesOf(nodes)) AddAreaToColumnGrowShape(column, node);
}

// Removing comes first: a node that is already a frame here loses its old entry and moves to the
// end instead of being listed twice.
void NupaLMultiColumn::AddFrame(NupaNodePtr node) {
  RemoveFromParent(node);
  AppendChildNode(*this, node);
  m_frames.push_back(node);
}

void NupaLMultiColumn::AddFrames(const NodeList& nodes) {
  for (const NupaNodePtr& node : NodesOf(nodes)) AddFrame(node);
}

// Does not look for an existing entry, so the node must not be in `m_frames` yet.
void NupaLMultiColumn::AddFrameGrowShape(NupaNodePtr node) {
  AppendChildNode(*this, node);
  m_frames.push_back(node);
  GrowToOneRect(m_shape, node->m_shape);
}

void NupaLMultiColumn::AddFramesGrowShape(const NodeList& nodes) {
  for (const NupaNodePtr& node : NodesOf(nodes)) AddFrameGrowShape(node);
}

// The child list and `m_frames` get the node behind the same sibling, which keeps their orders
// alike.
void NupaLMultiColumn::InsertFrameAfter(NupaNodePtr node, NupaNodePtr sibling) {
  RemoveFromParent(node);
  InsertChildNodeAfterSibling(*this, sibling, node);
  InsertEntryAfter(m_frames, sibling, node);
}

void NupaLMultiColumn::InsertFramesAfter(const NodeList& nodes, NupaNodePtr sibling) {
  // Inserting a and then b behind s gives s, b, a, as the sibling stays the same throughout.
  for (const NupaNodePtr& node : NodesOf(nodes)) InsertFrameAfter(node, sibling);
}

// A node that is not in `m_frames`, such as a listed column, is left in the tree.
void NupaLMultiColumn::RemoveFrame(NupaNodePtr node) {
  if (EraseNode(m_frames, node)) UnlinkNode(node);
}

NodePosition NupaLMultiColumn::EraseFrame(NodePosition entry) {
  // Unlinked first, because erasing the entry invalidates the iterator that leads to the node.
  UnlinkNode(*entry);
  return m_frames.erase(entry);
}

void NupaLMultiColumn::RemoveFrames(const NodeList& nodes) {
  for (const NupaNodePtr& node : NodesOf(nodes)) RemoveFrame(node);
}

// Passes the very list that `RemoveFrame` shortens, so the loop depends on `NodesOf` handing out
// nodes that erasing does not disturb.
void NupaLMultiColumn::RemoveAllFrames() { RemoveFrames(m_frames); }

void NupaLMultiColumn::AddColumnSeparator(Ref<NupaLRuleLine> line) {
  if (!line) return;
  // Marked before the move below, which leaves `line` empty.
  line->m_lineType |= LRT_ColumnSeparator;
  m_columnSeparators.push_back(std::move(line));
}

RuleLineList::iterator NupaLMultiColumn::EraseColumnSeparator(RuleLineList::iterator entry) {
  (*entry)->m_lineType &= ~LRT_ColumnSeparator;
  return m_columnSeparators.erase(entry);
}

// Goes entry by entry, as a plain `clear()` would leave the marks on the lines.
void NupaLMultiColumn::ClearColumnSeparators() {
  while (!m_columnSeparators.empty()) EraseColumnSeparator(m_columnSeparators.begin());
}

// The child is in one of the lists at most, and looking in the other does no harm. The side lists
// have to be cleaned as well, or they would keep a node that has left the tree.
void NupaLMultiColumn::RemoveChild(NupaNodePtr child) {
  EraseNode(m_frames, child);
  EraseNode(m_columns, child);
  NupaNode::RemoveChild(child);
}

void NupaLMultiColumn::ReleaseSideLists() {
  m_columns.clear();
  m_frames.clear();
  ClearColumnSeparators();
}

void NupaLMultiColumn::ReleaseReferences() {
  ReleaseSideLists();
  NupaNode::ReleaseReferences();
}

void NupaLMultiColumn::ClearLinks() {
  ReleaseSideLists();
  NupaNode::ClearLinks();
}

void NupaLMultiColumn::CopyAttributes(const NupaNodePtr& source) {
  NupaNode::CopyAttributes(source);
  // From a node of another type only the base attributes are taken. Columns, frames, separators
  // and the layout status are not copied in either case.
  if (const Ref<NupaLMultiColumn> multiColumn = source.As<NupaLMultiColumn>()) {
    m_origShape = multiColumn->m_origShape;
    m_txtDirection = multiColumn->m_txtDirection;
  }
}

void NupaLMultiColumn::UpdateShape(bool keepBottom) {
  // On this path `keepBottom` has no effect.
  if (m_columns.empty()) {
    // The frames' own boxes: what they keep free around them does not widen the band.
    m_shape = NupaShape(UnionOfBoxes(m_frames));
    return;
  }

  tagRECT box;
  for (const Ref<NupaLColumn>& column : m_columns) {
    const tagRECT content = UnionOfBoxes(column->m_list);
    SetBox(*column, content, keepBottom);
    // The first column is joined even when void; later void ones have no say in the band's box.
    if (column == m_columns.front() || !IsVoidRect(content)) box = UnionFromZero(box, content);
  }
  // Compares with the band's old box, so `m_shape` must not be set before this. The areas get the
  // box of the content, even when `keepBottom` then gives the band another bottom.
  if (box != Box()) {
    for (const Ref<NupaLColumn>& column : m_columns) {
      for (const Ref<NupaLArea>& area : NodesOf<NupaLArea>(column->m_list)) area->LimitDistancesTo(box);
    }
  }
  SetBox(*this, box, keepBottom);
}

// Walks the child list and not `m_columns`, so it also works after loading, and a former column
// among the frames counts too. Unlike `UpdateShape`, it can leave several rectangles.
void NupaLMultiColumn::RebuildShapeFromChildren() {
  m_shape = {};
  for (const Ref<NupaLColumn>& column : NodesOf<NupaLColumn>(m_list)) {
    if (!column->m_shape.rects.empty()) m_shape.AppendRects(column->m_shape);
  }
  m_shape.NormalizeRects();
}

void NupaLMultiColumn::ExtendLeft(int32_t delta) { ExtendSide(*this, SideEdge::Left(), delta); }

void NupaLMultiColumn::ExtendRight(int32_t delta) { ExtendSide(*this, SideEdge::Right(), delta); }

void NupaLMultiColumn::ChangeOrientation(_LE_ROTATION turn, _LS_SIZE pageSize) {
  // Worked out from the orientation before the base class turns the node; the original shape then
  // gets the same turn.
  const _LE_ROTATION applied = AppliedTurn(turn, m_orientation);
  NupaNode::ChangeOrientation(turn, pageSize);
  m_origShape.RotateForTextDirection(applied, pageSize);
}

void NupaLMultiColumn::Load(const NupaLoadFilter& filter) {
  LoadAttributes();
  // The attributes are read even if the filter turns this type down; only the children depend on
  // it.
  if (FilterAccepts(filter, L_OT_LMULTICOLUMN)) LoadAcceptedChildren(*this, m_childIds, filter);
}

void NupaLMultiColumn::LoadAttributes() {
  m_childIds.clear();
  NUPA_STORE_CALL(L_LMCOLOpenLMultiColumn(m_ownID));
  if (!IsInStore()) return;
  const auto opened = NUPA_CLOSE_AT_EXIT(L_LMCOLCloseLMultiColumn, m_ownID);
  RegisterInStorage();

  // Emptied first, so that no rectangle of an earlier load remains.
  m_shape = m_origShape = {};
  NUPA_LOAD_SHAPE(L_LMCOLGetShape, m_ownID, m_shape);
  NUPA_LOAD_SHAPE(L_LMCOLGetOriginalShape, m_ownID, m_origShape);
  NUPA_STORE_CALL(L_LMCOLGetTextDirection(m_ownID, &m_txtDirection));
  m_childIds = NUPA_STORE_CHILDREN(L_LMCOLInitLArealikeIterator, L_LMCOLNextLArealikeId, m_ownID);
}

void NupaLMultiColumn::WriteTree(LS_OBJID parentId, NodeType parentType) {
  // Both branches leave the store object open, so one closing at exit serves them both. If no
  // object could be created, the children are not written either.
  if (IsInStore()) {
    NUPA_STORE_CALL(L_LMCOLOpenLMultiColumn(m_ownID));
  } else if (!AdoptStoreObject(*this, PlaceInTree(kPlaces, parentType).add(parentId))) {
    return;
  }
  const auto opened = NUPA_CLOSE_AT_EXIT(L_LMCOLCloseLMultiColumn, m_ownID);
  WriteAttributes();
  WriteChildrenOfTypes(*this, {NodeType::Column, NodeType::RuleLine});
}

void NupaLMultiColumn::WriteAttributes() {
  NUPA_STORE_CALL(L_LMCOLSetShape(m_ownID, m_shape.ToStore()));
  NUPA_STORE_CALL(L_LMCOLSetOriginalShape(m_ownID, m_origShape.ToStore()));
  NUPA_STORE_CALL(L_LMCOLSetTextDirection(m_ownID, m_txtDirection));
}

RECERR NupaLMultiColumn::DeleteInStore() { return NUPA_STORE_CALL(L_LMCOLDeleteLMultiColumn(m_ownID)); }

void NupaLMultiColumn::AddToStore(const NupaNodePtr& parent) {
  const StorePlace& place = PlaceUnder(kPlaces, parent);
  AdoptStoreObject(*this, place.add(parent->m_ownID));
  // Adding leaves the new object open, so it is closed here. The attributes are not written.
  L_LMCOLCloseLMultiColumn(m_ownID);
}

void NupaLMultiColumn::InsertInStore(const NupaNodePtr& parent, const NupaNodePtr& sibling) {
  const StorePlace& place = PlaceUnder(kPlaces, parent);
  AdoptStoreObject(*this, place.insert(parent->m_ownID, IdOrNull(sibling)));
  L_LMCOLCloseLMultiColumn(m_ownID);
}

void NupaLMultiColumn::UnsupportedStoreOp() { throw RECERR::NeverSupported; }

RECERR NupaLMultiColumn::SaveAndInsertThis(const NupaNodePtr& parent, const NupaNodePtr& sibling) {
  // `InsertSaved` is not told this node's id, so it relies on the save directly before it.
  NUPA_STORE_CALL(L_LMCOLSave(m_ownID));
  return PlaceUnder(kPlaces, parent).InsertSaved(parent->m_ownID, IdOrNull(sibling));
}
