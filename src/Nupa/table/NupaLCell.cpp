#include "Nupa/table/NupaLCell.h"

#include "Nupa/base/NodeTree.h"
#include "Nupa/base/StoreNodes.h"
#include "Nupa/diag/DorvuInfoXMLWriter.h"
#include "Nupa/geometry/Orientation.h"
#include "Nupa/layout/NupaLArea.h"
#include "Util/NodeSettings.h"
#include "dibrel/Files.h"
#include "dorvu/Names.h"
#include "dorvu/Table.h"

namespace {

constexpr NodeTypeMask kWrittenContent{NodeType::Para, NodeType::Picture};
constexpr NodeTypeMask kMovingContent{NodeType::Para, NodeType::Picture, NodeType::Table};

std::vector<NupaNodePtr> ChildrenOfTypes(const NupaNode& parent, NodeTypeMask types) {
  std::vector<NupaNodePtr> children = NodesOf(parent.m_list);
  std::erase_if(children, [types](const NupaNodePtr& child) { return !types.Contains(child->GetType()); });
  return children;
}

bool IsSet(_LS_COUNTRANGE range) { return range.low != -1 && range.high != -1; }

}  // namespace

void NupaLCell::SetGridRanges(_LS_COUNTRANGE rows, _LS_COUNTRANGE columns) {
  m_rowRange = rows;
  m_colRange = columns;
  m_row = rows.low;
  m_col = columns.low;
}

bool NupaLCell::StartsWithText() const {
  if (m_list.empty()) return false;
  const NupaNodePtr& first = m_list.front();
  const auto area = first.As<NupaLArea>();
  return area ? area->IsText() : first.Is(NodeType::Para) || first.Is(NodeType::TextLine);
}

void NupaLCell::CopyAttributes(const NupaNodePtr& source) {
  NupaNode::CopyAttributes(source);
  const auto cell = source.As<NupaLCell>();
  if (!cell) return;
  m_backgroundColor = cell->m_backgroundColor;
  m_innerMargin = cell->m_innerMargin;
  m_vertalignment = cell->m_vertalignment;
  m_leaderChar = cell->m_leaderChar;
  m_cellType = cell->m_cellType;
  m_format = cell->m_format;
  m_alignment = cell->m_alignment;
  m_txtDirection = cell->m_txtDirection;
}

void NupaLCell::Load(const NupaLoadFilter& filter) {
  NUPA_STORE_CALL(L_LCOpenLCell(m_ownID));
  if (!IsInStore()) return;
  const auto opened = NUPA_CLOSE_AT_EXIT(L_LCCloseLCell, m_ownID);
  RegisterInStorage();
  NUPA_STORE_CALL(L_LCGetRowRange(m_ownID, &m_rowRange));
  NUPA_STORE_CALL(L_LCGetColRange(m_ownID, &m_colRange));
  SetGridRanges(m_rowRange, m_colRange);
  NUPA_STORE_CALL(L_LCGetBackgroundColor(m_ownID, &m_backgroundColor));
  NUPA_STORE_CALL(L_LCGetInnerMargin(m_ownID, &m_innerMargin));
  NUPA_STORE_CALL(L_LCGetVertAlignment(m_ownID, &m_vertalignment));
  NUPA_STORE_CALL(L_LCGetLeftLeader(m_ownID, &m_leaderChar));
  // The right one is where we save ours.
  if (m_leaderChar == L_LEADER_NOT) NUPA_STORE_CALL(L_LCGetRightLeader(m_ownID, &m_leaderChar));
  const char16_t* format = nullptr;
  NUPA_STORE_CALL(L_LCGetType(m_ownID, &m_cellType, &format));
  m_format = TextOrEmpty(format);
  NUPA_STORE_CALL(L_LCGetAlignment(m_ownID, &m_alignment));
  NUPA_STORE_CALL(L_LCGetTextDirection(m_ownID, &m_txtDirection));
  if (!FilterAccepts(filter, L_OT_LCELL)) return;
  LoadAcceptedChildren(*this, NUPA_STORE_CHILDREN(L_LCInitLParalikeIterator, L_LCNextLParalikeId, m_ownID), filter);
}

void NupaLCell::WriteTree(LS_OBJID parentObjId, NodeType /*parentType*/) {
  const bool spans = m_rowRange.low != m_rowRange.high || m_colRange.low != m_colRange.high;
  if (IsInStore()) {
    NUPA_STORE_CALL(L_LCOpenLCell(m_ownID));
  } else {
    if (spans) {
      m_ownID = L_LTMergeLCells(parentObjId, m_rowRange, m_colRange);  // leaves the cell open
    } else {
      NUPA_STORE_CALL(L_LTGetLCell(parentObjId, m_rowRange.low, m_colRange.low, &m_ownID));
      if (IsInStore()) NUPA_STORE_CALL(L_LCOpenLCell(m_ownID));
    }
    if (!IsInStore()) return;
    RegisterInStorage();
  }
  const auto opened = NUPA_CLOSE_AT_EXIT(L_LCCloseLCell, m_ownID);
  WriteAttributes();
  for (const NupaNodePtr& child : ChildrenOfTypes(*this, kWrittenContent)) child->WriteTree(m_ownID, NodeType::None);
}

void NupaLCell::WriteAttributes() {
  NUPA_STORE_CALL(L_LCSetBackgroundColor(m_ownID, m_backgroundColor));
  NUPA_STORE_CALL(L_LCSetInnerMargin(m_ownID, m_innerMargin));
  NUPA_STORE_CALL(L_LCSetVertAlignment(m_ownID, m_vertalignment));
  NUPA_STORE_CALL(L_LCSetRightLeader(m_ownID, m_leaderChar));
  NUPA_STORE_CALL(L_LCSetType(m_ownID, m_cellType, m_format.c_str()));
  NUPA_STORE_CALL(L_LCSetAlignment(m_ownID, m_alignment));
  NUPA_STORE_CALL(L_LCSetTextDirection(m_ownID, m_txtDirection));
}

void NupaLCell::ExtendLeft(int32_t delta) {
  if (delta == 0 || !m_shape.IsSet()) return;
  NupaNode::ExtendLeft(delta);
  for (const NupaNodePtr& child : ChildrenOfTypes(*this, kMovingContent)) {
    const int32_t overhang = Box().left - child->Box().left;
    if (child.Is(NodeType::Table) || overhang <= 0) {
      child->ExtendLeft(delta);
    } else if (!child.Is(NodeType::Picture) || Box().left <= child->Box().right) {
      child->m_shape.ExtendLeft(-overhang);
    }
  }
}

void NupaLCell::ExtendRight(int32_t delta) {
  if (delta == 0) return;
  NupaNode::ExtendRight(delta);
  for (const NupaNodePtr& child : ChildrenOfTypes(*this, kMovingContent)) {
    const int32_t overhang = child->Box().right - Box().right;
    if (child.Is(NodeType::Table) || overhang <= 0) {
      child->ExtendRight(delta);
    } else {
      child->m_shape.ExtendRight(-overhang);
    }
  }
}

void NupaLCell::ExtendTop(int32_t delta) {
  if (delta == 0) return;
  NupaNode::ExtendTop(delta);
  for (const NupaNodePtr& child : ChildrenOfTypes(*this, kMovingContent)) child->ExtendTop(delta);
}

void NupaLCell::ExtendBottom(int32_t delta) {
  if (delta == 0) return;
  NupaNode::ExtendBottom(delta);
  for (const NupaNodePtr& child : ChildrenOfTypes(*this, kMovingContent)) child->ExtendBottom(delta);
}

void NupaLCell::ChangeOrientation(_LE_ROTATION turn, _LS_SIZE pageSize) {
  const _LE_ROTATION applied = AppliedTurn(turn, m_orientation);
  NupaNode::ChangeOrientation(turn, pageSize);
  RotateMargins(m_innerMargin, applied);
  if (IsQuarterTurn(applied)) std::swap(m_row, m_col);
}

void NupaLCell::DumpFields(std::FILE* file) const {
  NupaNode::DumpFields(file);
  FilePrint(file, " NupaLCell\n");
  FilePrint(file, " Cell range: row=(%d, %d) col=(%d,%d)\n", m_rowRange.low, m_rowRange.high, m_colRange.low,
            m_colRange.high);
}

void NupaLCell::DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const {
  if (!setting.enabled) return;
  NupaNode::DumpXmlData(writer, setting);
  writer.StartBeginNode("DorvuData");
  writer.AddAttribute("VertAlignment", L_GetVertAlignmentName(m_vertalignment));
  if (IsSet(m_rowRange)) writer.AddPairAttribute("RowRange", m_rowRange);
  if (IsSet(m_colRange)) writer.AddPairAttribute("ColRange", m_colRange);
  writer.AddAttribute("LeaderChar", L_GetLeadingCharName(m_leaderChar));
  writer.WriteAlignmentAttribute(m_alignment);
  writer.AddAttribute("CellType", L_GetCellTypeName(m_cellType));
  writer.AddRectAttribute("InnerMargin", m_innerMargin);
  writer.AddHexAttribute("backgroundColor", m_backgroundColor);
  writer.AddBoolAttribute("m_gottaleft", m_gottaleft);
  writer.AddStringAttributeIfNoEmpty("Format", m_format);
  writer.AddAttribute("m_lines", m_lines);
  writer.AddAttribute("m_row", m_row);
  writer.AddAttribute("m_col", m_col);
  if (m_txtDirection != L_TD_NOSET) writer.WriteTextDirectionAttribute(m_txtDirection);
  writer.StopEmptyNode("DorvuData");
}
