/*
 * Carries a table cell between memory and the store, and also copies, dumps and checks it.
 * LoadAttributes and WriteTree open the store's cell, stop if the node has no store object, and
 * otherwise close it on leaving. WriteAttributes does not open anything and relies on WriteTree
 * having done so. The row and column ranges pick the grid slots when the node gets its store cell;
 * later writes do not send them again.
 */
#include "Nupa/physical/NupaPCell.h"

#include "Nupa/base/StoreNodes.h"
#include "Nupa/diag/DorvuInfoXMLWriter.h"
#include "Nupa/physical/LetterPlacement.h"
#include "dorvu/PhysicalTable.h"

namespace {

// The store's cell for that part of the grid, open; null when there is none.
LS_OBJID OpenGridCell(LS_OBJID tableId, _LS_COUNTRANGE rows, _LS_COUNTRANGE columns) {
  // Both ends are included, so equal ends mean a single slot: rows {1, 1} with columns {2, 2}
  // fetch one cell, while rows {1, 2} with columns {0, 0} merge two.
  if (rows.low != rows.high || columns.low != columns.high) return L_PTMergeCells(tableId, rows, columns);
  LS_OBJID cellId;
  NUPA_STORE_CALL(L_PTGetPCell(tableId, rows.low, columns.low, &cellId));
  if (cellId) NUPA_STORE_CALL(L_PCOpenPCell(cellId));
  return cellId;
}

}  // namespace

void NupaPCell::LoadAttributes() {
  NUPA_STORE_CALL(L_PCOpenPCell(m_ownID));
  if (!IsInStore()) return;
  const auto opened = NUPA_CLOSE_AT_EXIT(L_PCClosePCell, m_ownID);
  RegisterInStorage();

  NUPA_STORE_CALL(L_PCGetRowRange(m_ownID, &m_rowRange));
  NUPA_STORE_CALL(L_PCGetColRange(m_ownID, &m_colRange));
  // The anchor is the top left slot: rows {2, 4} and columns {1, 3} give row 2, column 1.
  m_row = m_rowRange.low;
  m_col = m_colRange.low;
  NUPA_LOAD_SHAPE(L_PCGetShape, m_ownID, m_shape);
  NUPA_STORE_CALL(L_PCGetBackgroundColor(m_ownID, &m_backgroundColor));
  NUPA_STORE_CALL(L_PCGetTextDirection(m_ownID, &m_txtDirection));
  NUPA_STORE_CALL(L_PCGetRange(m_ownID, &m_Range));
}

void NupaPCell::WriteTree(LS_OBJID parentId, NodeType) {
  if (IsInStore()) {
    NUPA_STORE_CALL(L_PCOpenPCell(m_ownID));
  } else {
    // A cell is not added but taken from the grid, so the parent has to be a table that already
    // has these slots.
    AdoptStoreObject(*this, OpenGridCell(parentId, m_rowRange, m_colRange));
  }
  if (!IsInStore()) return;
  const auto opened = NUPA_CLOSE_AT_EXIT(L_PCClosePCell, m_ownID);
  // Has to run before the guard above goes out of scope and closes the cell.
  WriteAttributes();
}

void NupaPCell::WriteAttributes() {
  NUPA_STORE_CALL(L_PCSetShape(m_ownID, m_shape.ToStore()));
  NUPA_STORE_CALL(L_PCSetBackgroundColor(m_ownID, m_backgroundColor));
  NUPA_STORE_CALL(L_PCSetTextDirection(m_ownID, m_txtDirection));
  NUPA_STORE_CALL(L_PCSetRange(m_ownID, m_Range));
}

void NupaPCell::CopyAttributes(const NupaNodePtr& source) {
  NupaNode::CopyAttributes(source);
  const Ref<NupaPCell> cell = source.As<NupaPCell>();
  // A source of another type passes on only what the base class copies. The link to the logical
  // cell is not copied in either case.
  if (!cell) return;
  m_rowRange = cell->m_rowRange;
  m_colRange = cell->m_colRange;
  m_row = cell->m_row;
  m_col = cell->m_col;
  m_backgroundColor = cell->m_backgroundColor;
  m_txtDirection = cell->m_txtDirection;
}

void NupaPCell::ReleaseReferences() {
  // The base class does not know this link, so it has to be dropped here.
  m_lCell.reset();
  NupaNode::ReleaseReferences();
}

void NupaPCell::ClearLinks() {
  m_lCell.reset();
  NupaNode::ClearLinks();
}

void NupaPCell::DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const {
  if (!setting.enabled) return;
  NupaNode::DumpXmlData(writer, setting);

  const XmlElement data(writer, "DorvuData");
  writer.AddPairAttribute("rowRange", m_rowRange);
  writer.AddPairAttribute("colRange", m_colRange);
  writer.AddAttribute("row", m_row);
  writer.AddAttribute("col", m_col);
  writer.AddHexAttribute("backgroundColor", m_backgroundColor);
  if (m_txtDirection != L_TD_NOSET) writer.WriteTextDirectionAttribute(m_txtDirection);
}

void NupaPCell::Check(NodeCheckSetting& setting, CheckList& findings) {
  constexpr LetterPlacementFindings kTexts{"Wrong PCell Range", "Letter out of PCell, Tolva can't fix it",
                                           /*outsideOnce=*/true};
  NupaNode::Check(setting, findings);
  if (!m_shape.IsSet()) ReportCheckError(findings, "Empty shape", Self());
  // A cell without text or children may have an unset range: {-1, -1} passes here, but is reported
  // once the cell has children. {5, 3} and {-1, 4} are always reported.
  const bool isEmptyCell = m_Range.low == m_Range.high && m_list.empty();
  if (!isEmptyCell && (m_Range.low < 0 || m_Range.low > m_Range.high)) {
    ReportCheckError(findings, kTexts.beyondPage, Self());
  }
  // Returns at once for a negative or reversed range, so the finding above is not repeated.
  CheckLetterPlacement(*this, kTexts, findings);
}
