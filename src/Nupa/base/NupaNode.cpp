#include "Nupa/base/NupaNode.h"

#include <algorithm>

#include "Nupa/base/NodeOwner.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaStorage.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/geometry/Orientation.h"

namespace {

constexpr int32_t kUnsetPosition = -1;
constexpr int32_t kTurnCount = 4;

// The list is emptied first, so that a node which reaches back to it finds nothing to walk.
void Dismantle(NodeList& list) {
  for (const NupaNodePtr& node : std::exchange(list, {})) {
    if (node) node->ReleaseReferences();
  }
}

bool IsOrientationCode(_LE_ROTATION code) { return code > L_ROT_NOSET && code <= L_ROT_MIRRORED; }

_LE_ROTATION OrientationAfter(_LE_ROTATION current, _LE_ROTATION turn) {
  if (current == L_ROT_NONE) return turn;
  if (current == L_ROT_MIRRORED) return L_ROT_NONE;
  return static_cast<_LE_ROTATION>((turn - L_ROT_NONE + current - L_ROT_NONE) % kTurnCount + L_ROT_NONE);
}

// A leaf can be reached twice, through the tree and through a side list; the mode keeps it from being mirrored back.
bool IsSparedFromMirroring(const NupaNode& node) {
  if (!node.m_list.empty() || !node.m_orientationChanged || !node.m_storage) return false;
  const RotationMode mode = node.m_storage->m_rotationMode;
  return (mode == RotationMode::KeepMirrored && node.m_orientation == L_ROT_MIRRORED) ||
         (mode == RotationMode::KeepNormal && node.m_orientation == L_ROT_NONE);
}

// The margins are offsets of the edges, so they turn like a rectangle around the origin. A half turn keeps them.
void RotateExpansion(NupaNode& node, _LE_ROTATION turn) {
  if (turn == L_ROT_DOWN) return;
  tagRECT offsets{node.m_expand2left, node.m_expand2up, node.m_expand2right, node.m_expand2down};
  RotateRect(offsets, turn, {0, 0});
  node.m_expand2left = offsets.left;
  node.m_expand2up = offsets.top;
  node.m_expand2right = offsets.right;
  node.m_expand2down = offsets.bottom;
}

}  // namespace

NupaNode::NupaNode() { NodeOwner::Enrol(*this); }

NupaNode::~NupaNode() { NodeOwner::Withdraw(*this); }

NupaNodePtr NupaNode::FindAncestorOfType(NodeType type) const { return FindAncestorOfTypes({type}); }

NupaNodePtr NupaNode::FindAncestorOfTypes(NodeTypeMask types) const {
  for (const NupaNode* node = this; node; node = node->m_Parent.get()) {
    if (types.Contains(node->GetType())) return node->Self();
  }
  return nullptr;
}

void NupaNode::RemoveChild(NupaNodePtr child) {
  if (!child) return;
  EraseNode(m_list, child);
  child->m_Parent.reset();
}

void NupaNode::ReleaseReferences() {
  // The links that are cut here may be the last ones to this node.
  const NupaNodePtr keepAlive = RefCount() > 0 ? this : nullptr;
  m_Parent.reset();
  m_anchor.reset();
  Dismantle(m_secondList);
  Dismantle(m_list);
}

void NupaNode::ClearLinks() {
  m_anchor.reset();
  m_secondList.clear();
  m_list.clear();
  m_Parent.reset();
}

void NupaNode::SetStorage(NupaStorage* storage) {
  if (storage && storage == m_storage) return;
  m_storage = storage;
  for (const NupaNodePtr& child : m_list) child->SetStorage(storage);
}

void NupaNode::Copy(const NupaNodePtr& source) {
  CopyAttributes(source);
  CloneChildren(source);
}

void NupaNode::CopyAttributes(const NupaNodePtr& source) {
  if (!source) return;
  const NupaNodePtr from = source;
  m_secondList = from->m_secondList;
  m_ownID = from->m_ownID;
  m_shape = from->m_shape;
  m_extShape = from->m_extShape;
  m_expand2up = from->m_expand2up;
  m_expand2left = from->m_expand2left;
  m_expand2down = from->m_expand2down;
  m_expand2right = from->m_expand2right;
  m_orientation = from->m_orientation;
  m_Range = from->m_Range;
  m_charNumber = from->m_charNumber;
  m_sign = from->m_sign;
  m_anchorType = from->m_anchorType;
  m_anchorId = from->m_anchorId;
  m_anchor = from->m_anchor;
  m_placeAfter = from->m_placeAfter;
  m_statistics = from->m_statistics;
}

void NupaNode::CloneChildren(const NupaNodePtr& source) {
  if (!source || source == this) return;
  for (const NupaNodePtr& child : NodesOf(source->m_list)) AppendChildNode(*this, CloneNode(child));
}

void NupaNode::Load(const NupaLoadFilter&) {}

void NupaNode::LoadLinks() {}

void NupaNode::WriteTree(LS_OBJID, NodeType) {}

void NupaNode::WriteAttributes() { throw RECERR::NotSupported; }

void NupaNode::SaveLinks() {}

void NupaNode::DeleteChildrenInStore() { throw RECERR::NotSupported; }

RECERR NupaNode::DeleteInStore() {
  if (IsInStore()) throw RECERR::NotSupported;
  return RECERR::Ok;
}

void NupaNode::AddToStore(const NupaNodePtr&) { throw RECERR::NotSupported; }

void NupaNode::InsertInStore(const NupaNodePtr&, const NupaNodePtr&) { throw RECERR::NotSupported; }

void NupaNode::UnsupportedStoreOp() { throw RECERR::NotSupported; }

RECERR NupaNode::SaveAndInsertThis(const NupaNodePtr&, const NupaNodePtr&) { throw RECERR::NotSupported; }

void NupaNode::ClearStoreIds() {
  m_ownID = L_NULL_ID;
  // The anchor will get a new id too; the loaded one would point into the old page.
  if (m_anchor) m_anchorId = L_NULL_ID;
  for (const NupaNodePtr& child : m_list) child->ClearStoreIds();
}

void NupaNode::RegisterInStorage() {
  if (m_storage) m_storage->RegisterNode(m_ownID, this);
}

void NupaNode::SetStorageRotationMode(RotationMode mode) {
  if (m_storage) m_storage->m_rotationMode = mode;
}

void NupaNode::ExtendLeft(int32_t delta) { m_shape.ExtendLeft(delta); }

void NupaNode::ExtendRight(int32_t delta) { m_shape.ExtendRight(delta); }

void NupaNode::ExtendTop(int32_t delta) { m_shape.ExtendTop(delta); }

void NupaNode::ExtendBottom(int32_t delta) { m_shape.ExtendBottom(delta); }

void NupaNode::RebuildShapeFromChildren() { throw RECERR::NotSupported; }

void NupaNode::ShapeFromChildBoxes() {
  m_shape = {};
  for (const NupaNodePtr& child : m_list) m_shape.AddRect(child->Box());
}

NupaShape NupaNode::GetShapeByKind(ShapeKind kind) const {
  if (kind == ShapeKind::Extended) return m_extShape;
  NupaShape shape = m_shape;
  if (kind == ShapeKind::Expanded) {
    shape.AddRect({Box().left + m_expand2left, Box().top + m_expand2up, Box().right + m_expand2right,
                   Box().bottom + m_expand2down});
    shape.NormalizeRects();
    OptimizeShape(shape);
  }
  return shape;
}

void NupaNode::ChangeOrientation(_LE_ROTATION turn, _LS_SIZE pageSize) {
  if (!IsOrientationCode(turn) || !IsOrientationCode(m_orientation)) return;
  if (turn == L_ROT_MIRRORED && IsSparedFromMirroring(*this)) return;

  const _LE_ROTATION applied = AppliedTurn(turn, m_orientation);
  m_shape.RotateForTextDirection(applied, pageSize);
  m_extShape.RotateForTextDirection(applied, pageSize);
  RotateExpansion(*this, applied);
  m_orientation = OrientationAfter(m_orientation, applied);
  m_orientationChanged = true;
  for (const NupaNodePtr& child : NodesOf(m_list)) child->ChangeOrientation(applied, pageSize);
}

void NupaNode::SetTextDirectionDeep(_LE_ROTATION orientation) {
  m_orientation = orientation;
  for (const NupaNodePtr& child : m_list) child->SetTextDirectionDeep(orientation);
}

_LE_TEXTDIRECTION NupaNode::GetTextDirection() const { return L_TD_NOSET; }

double NupaNode::CalcTextAreaSize() const {
  double size = 0.0;
  for (const NupaNodePtr& child : m_list) size += child->CalcTextAreaSize();
  return size;
}

double NupaNode::CalcTextLineAreaSize() const {
  double size = 0.0;
  for (const NupaNodePtr& child : m_list) size += child->CalcTextLineAreaSize();
  return size;
}

void NupaNode::CalcStatistics(const StatisticsParams& params) {
  if (m_statistics.valid && !params.force) return;
  StatisticsSum sum;
  for (const NupaNodePtr& child : m_list) {
    child->CalcStatistics(params);
    sum.Add(child->m_statistics);
  }
  m_statistics = sum.Result();
}

bool NupaNode::HasDecoration() const { return false; }

_LS_BORDER NupaNode::GetBorders() const { return {}; }

uint32_t NupaNode::GetBackgroundColor() const { return L_C_DefBackground; }

void NupaNode::SetBackgroundColor(uint32_t) {}

void NupaNode::ClearRedundantBackground(const NodeList& covers) {
  const auto liesOverThis = [this](const NupaNodePtr& cover) { return Overlaps(m_shape, cover->m_shape); };
  if (GetBackgroundColor() != L_C_DefBackground && !HasOwnBackground(*this) &&
      std::ranges::none_of(covers, liesOverThis)) {
    SetBackgroundColor(L_C_DefBackground);
  }
  for (const NupaNodePtr& child : m_list) child->ClearRedundantBackground(covers);
}

_LS_COUNTRANGE NupaNode::CalcRange(bool store) {
  constexpr int32_t kNoLow = std::numeric_limits<int32_t>::max();
  const auto widen = [](_LS_COUNTRANGE& range, _LS_COUNTRANGE by) {
    if (by.low != kUnsetPosition) range.low = std::min(range.low, by.low);
    if (by.high != kUnsetPosition && by.high != kNoLow) range.high = std::max(range.high, by.high);
  };
  const _LS_COUNTRANGE own{m_Range.low == kUnsetPosition ? kNoLow : m_Range.low,
                           m_Range.high == kUnsetPosition ? 0 : m_Range.high};
  // A child without letters, such as a picture's (0, 0), names no position: beside children with letters, counted, it
  // would pull the range back to the page's first letter. Where no child has letters, all of them count: the picture's
  // own cell keeps (0, 0).
  _LS_COUNTRANGE everyChild = own;
  _LS_COUNTRANGE childrenWithLetters = own;
  bool anyLetters = false;
  for (const NupaNodePtr& child : m_list) {
    const _LS_COUNTRANGE range = child->CalcRange(store);
    widen(everyChild, range);
    if (range.low == range.high) continue;
    widen(childrenWithLetters, range);
    anyLetters = true;
  }
  _LS_COUNTRANGE range = anyLetters ? childrenWithLetters : everyChild;
  if (range.low == kNoLow) range.low = kUnsetPosition;
  if (range.high == 0 && range.low != 0) range.high = kUnsetPosition;
  if (store) m_Range = range;
  return range;
}

void NupaNode::InvalidateRange(bool recursive) {
  m_Range.low = kUnsetPosition;
  if (!recursive) return;
  for (const NupaNodePtr& child : m_list) child->InvalidateRange(recursive);
}

void NupaNode::CountCharacters() {
  m_charNumber = 0;
  for (const NupaNodePtr& child : m_list) {
    child->CountCharacters();
    m_charNumber += child->m_charNumber;
  }
  if (Is(NodeType::Para)) m_charNumber = m_Range.high - m_Range.low;
}

void NupaNode::AppendText(std::u16string& text, int32_t& remaining) const {
  try {
    for (const NupaNodePtr& child : m_list) {
      if (remaining == 0) break;
      child->AppendText(text, remaining);
    }
  } catch (...) {
    // The text gathered so far still serves.
  }
}

void NupaNode::CollectTextAreas(NodeList& areas) {
  if (Is(NodeType::Area)) return areas.push_back(this);
  for (const NupaNodePtr& child : m_list) child->CollectTextAreas(areas);
}
