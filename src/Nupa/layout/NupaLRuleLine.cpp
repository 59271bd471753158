/*
 * Fills a layout rule line from a physical line or from a side of a border, keeps its end points
 * in line with its shape, and moves it to and from the store. The end points also decide whether
 * the line is horizontal, so they have to be set or turned along with the box. Loading goes in two
 * steps: `Load` reads the attributes and the anchor, and `LoadLinks` resolves the anchor
 * afterwards. For saving, `WriteTree` opens or creates the store object and then writes
 * attributes, anchor and physical lines into it.
 */
#include "Nupa/layout/NupaLRuleLine.h"

#include "Nupa/base/StoreNodes.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/geometry/Orientation.h"
#include "Nupa/layout/StoreAnchor.h"
#include "Nupa/layout/StorePlace.h"
#include "Nupa/physical/NupaPRuleLine.h"
#include "dorvu/Column.h"
#include "dorvu/FormGroup.h"
#include "dorvu/Frame.h"
#include "dorvu/LogicalPage.h"
#include "dorvu/MultiColumn.h"
#include "dorvu/RuleLine.h"

namespace {

// The parent types that can hold a rule line in the store. The store methods below pick their
// entry by the parent's type.
constexpr StorePlace kPlaces[] = {
    NUPA_STORE_PLACE(NodeType::LogPage, L_LPGAddLRuleLine, L_LPGInsertLRuleLine, L_LPGInsertThisLRuleLine),
    NUPA_STORE_PLACE(NodeType::Column, L_LCOLAddLRuleLine, L_LCOLInsertLRuleLine, L_LCOLInsertThisLRuleLine),
    NUPA_STORE_PLACE(NodeType::MultiColumn, L_LMCOLAddLRuleLine, L_LMCOLInsertLRuleLine, L_LMCOLInsertThisLRuleLine),
    NUPA_STORE_PLACE(NodeType::Frame, L_LFRAddLRuleLine, L_LFRInsertLRuleLine, L_LFRInsertThisLRuleLine),
    NUPA_STORE_PLACE(NodeType::FormGroup, L_LFGAddLRuleLine, L_LFGInsertLRuleLine, L_LFGInsertThisLRuleLine),
};

// Added to the pen's width for a line that came without thickness, in twips.
constexpr int32_t kThinLinePadding = 3;

}  // namespace

// Also changes the source, whose range is reset, and keeps a reference to it. The physical line is
// appended, so after a second call both are listed, while the attributes are those of the last.
void NupaLRuleLine::SetFromPRuleLine(NupaPRuleLine& source) {
  source.m_Range = {-1, -1};
  m_lineAttr = source.m_LineAttr;
  m_startPosition = source.m_StartPosition;
  m_endPosition = source.m_EndPosition;
  m_statusBits = source.m_StatusBits;
  m_shape = source.m_shape;
  if (IsEmptyRect(Box())) {
    // Widens across the line's direction, so the end points must be copied by now. A width of 10
    // gives (10 + 3) / 2 = 6, and a horizontal line at y = 100 gets a box from 94 to 106. Even
    // width 0 gives 1.
    const int32_t half = (m_lineAttr.width + kThinLinePadding) / 2;
    m_shape = NupaShape(IsHorizontal() ? Inflated(Box(), 0, half) : Inflated(Box(), half, 0));
  }
  m_physRuleLines.push_back(&source);
}

void NupaLRuleLine::SetEndPointsFromBox(bool horizontal) { SetEndPointsAlong(Box(), horizontal); }

// The box {100, 200, 500, 210} gives (100, 205) to (500, 205) when horizontal, and (300, 200) to
// (300, 210) when vertical.
void NupaLRuleLine::SetEndPointsAlong(const tagRECT& box, bool horizontal) {
  m_startPosition = horizontal ? tagPOINT{box.left, CenterY(box)} : tagPOINT{CenterX(box), box.top};
  m_endPosition = horizontal ? tagPOINT{box.right, CenterY(box)} : tagPOINT{CenterX(box), box.bottom};
}

void NupaLRuleLine::ClearLinks() {
  m_physRuleLines.clear();
  NupaNode::ClearLinks();
}

void NupaLRuleLine::CopyAttributes(const NupaNodePtr& source) {
  NupaNode::CopyAttributes(source);
  const Ref<NupaLRuleLine> line = source.As<NupaLRuleLine>();
  if (!line) return;
  m_lineAttr = line->m_lineAttr;
  m_startPosition = line->m_startPosition;
  m_endPosition = line->m_endPosition;
  m_statusBits = line->m_statusBits;
}

void NupaLRuleLine::ChangeOrientation(_LE_ROTATION turn, _LS_SIZE pageSize) {
  // Has to come before the base class turns the node, since it depends on the present orientation.
  // The end points need the same turn as the box: after a quarter turn a horizontal line is a
  // vertical one.
  const _LE_ROTATION applied = AppliedTurn(turn, m_orientation);
  NupaNode::ChangeOrientation(turn, pageSize);
  RotatePoint(m_startPosition, applied, pageSize);
  RotatePoint(m_endPosition, applied, pageSize);
}

void NupaLRuleLine::Load(const NupaLoadFilter&) {
  NUPA_STORE_CALL(L_LRLOpenLRuleLine(m_ownID));
  if (!IsInStore()) return;
  const auto opened = NUPA_CLOSE_AT_EXIT(L_LRLCloseLRuleLine, m_ownID);
  RegisterInStorage();

  _LS_ANCHOR anchor;
  NUPA_STORE_CALL(L_LRLGetLineAttr(m_ownID, &m_lineAttr));
  NUPA_STORE_CALL(L_LRLGetPosition(m_ownID, &m_startPosition, &m_endPosition));
  NUPA_STORE_CALL(L_LRLGetAnchor(m_ownID, &anchor));
  NUPA_STORE_CALL(L_LRLGetStatus(m_ownID, &m_statusBits));
  // The anchor is only taken in here; `LoadLinks` resolves it in a later step.
  LoadAnchor(*this, anchor);
  // The physical lines are looked up and not loaded, so they have to be in the storage already.
  for (const TypedObjId& line : NUPA_STORE_CHILDREN(L_LRLInitPRuleLineIterator, L_LRLNextPRuleLine, m_ownID)) {
    m_physRuleLines.push_back(FindNodeInStorage(*this, line.id));
  }
}

void NupaLRuleLine::LoadLinks() { ResolveAnchor(*this); }

void NupaLRuleLine::WriteTree(LS_OBJID parentId, NodeType parentType) {
  // A line that has its store object already is written into it: a new one would leave the old one behind.
  if (IsInStore()) {
    NUPA_STORE_CALL(L_LRLOpenLRuleLine(m_ownID));
  } else if (!AdoptStoreObject(*this, PlaceInTree(kPlaces, parentType).add(parentId))) {
    return;
  }
  const auto opened = NUPA_CLOSE_AT_EXIT(L_LRLCloseLRuleLine, m_ownID);
  WriteAttributes();  // with the status bits, which a new object would otherwise lose
  // Otherwise the anchor is left to a later `SaveLinks`.
  if (AnchorToSaveNow(*this)) SaveLinks();
  for (const NupaNodePtr& line : m_physRuleLines) {
    // Skips the null entries that loading leaves for lines it did not find.
    if (line) NUPA_STORE_CALL(L_LRLAddPRuleLine(m_ownID, line->m_ownID));
  }
}

void NupaLRuleLine::WriteAttributes() {
  if (!IsInStore()) return;
  // The direction is taken from the old end points before they are replaced, and the node itself
  // changes too. A slanted line counts as vertical and so becomes upright, in the middle of its
  // box.
  if (m_shape.IsSet()) SetEndPointsFromBox(IsHorizontal());
  NUPA_STORE_CALL(L_LRLSetLineAttr(m_ownID, m_lineAttr));
  NUPA_STORE_CALL(L_LRLSetPosition(m_ownID, m_startPosition, m_endPosition));
  NUPA_STORE_CALL(L_LRLSetStatus(m_ownID, m_statusBits));
}

void NupaLRuleLine::SaveLinks() {
  // Without an anchor to save, the store is not touched.
  if (const auto anchor = AnchorToSave(*this)) NUPA_STORE_CALL(L_LRLSetAnchor(m_ownID, *anchor));
}

RECERR NupaLRuleLine::DeleteInStore() { return NUPA_STORE_CALL(L_LRLDeleteLRuleLine(m_ownID)); }

void NupaLRuleLine::AddToStore(const NupaNodePtr& parent) {
  const StorePlace& place = PlaceUnder(kPlaces, parent);
  AdoptStoreObject(*this, place.add(parent->m_ownID));
  L_LRLCloseLRuleLine(m_ownID);
}

void NupaLRuleLine::InsertInStore(const NupaNodePtr& parent, const NupaNodePtr& sibling) {
  const StorePlace& place = PlaceUnder(kPlaces, parent);
  AdoptStoreObject(*this, place.insert(parent->m_ownID, IdOrNull(sibling)));
  // Inserting leaves the new object open, so it is closed here. The attributes are not written.
  L_LRLCloseLRuleLine(m_ownID);
}

void NupaLRuleLine::UnsupportedStoreOp() { throw RECERR::NeverSupported; }

RECERR NupaLRuleLine::SaveAndInsertThis(const NupaNodePtr& parent, const NupaNodePtr& sibling) {
  NUPA_STORE_CALL(L_LRLSave(m_ownID));
  return PlaceUnder(kPlaces, parent).InsertSaved(parent->m_ownID, IdOrNull(sibling));
}

void CreateRuleLinesFromBorder(const _LS_BORDER& border, const NupaShape& shape, NodeList& lines) {
  // The direction is handed in because a new line's end points are both (-1, -1), which would pass
  // for horizontal.
  const auto addLine = [&lines](const _LS_LINEATTR& side, const tagRECT& rect, bool horizontal) {
    if (!IsDrawnLine(side)) return;
    const Ref<NupaLRuleLine> line = MakeNode<NupaLRuleLine>();
    line->m_lineAttr = side;
    line->m_shape.AddRect(rect);
    line->SetEndPointsAlong(rect, horizontal);  // also when the shape did not take the rectangle
    lines.push_back(line);
  };
  const auto [left, top, right, bottom] = shape.boundingRect;
  // For a box {0, 0, 1000, 500} and a width of 20, the top line gets {0, 0, 1000, 20} with its end
  // points at y = 10. Each side runs the full length of the box, so lines that meet overlap in the
  // corner.
  addLine(border.top, {left, top, right, top + border.top.width}, true);
  addLine(border.bottom, {left, bottom - border.bottom.width, right, bottom}, true);
  addLine(border.left, {left, top, left + border.left.width, bottom}, false);
  addLine(border.right, {right - border.right.width, top, right, bottom}, false);
}
