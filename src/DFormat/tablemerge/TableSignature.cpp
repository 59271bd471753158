/*
 * Builds a fingerprint of a table and decides from two of them whether the second table continues
 * the first. Loading reads the column widths and row heights, then rows from the top for as long
 * as they look like header rows. Comparing adds up the distances of columns, rows and headers and
 * accepts a total below the limit. The distances rely on what loading stored, so both signatures
 * must be loaded before they are compared.
 */
#include "DFormat/tablemerge/TableSignature.h"

#include <algorithm>
#include <span>

#include "DFormat/core/CheckedChildren.h"
#include "DFormat/core/CheckedOpen.h"
#include "DFormat/tablemerge/MergeStats.h"
#include "dorvu/Paragraph.h"
#include "dorvu/Table.h"

namespace {

constexpr const TraceLog& kTrace = kTableMergeTrace;
constexpr DFReporter kReporter(kTableMergeSource);
constexpr int32_t kMinHeaderPercent = 81;
// Edits allowed in all header texts together, as a share of their mean length.
constexpr double kMaxLevErrRatio = 0.05;
constexpr double kMaxSizeErrRatio = 0.05;

struct RunCounts {
  int32_t styled = 0;
  int32_t bold = 0;
};

// Whole percents are compared, with the fraction dropped: 4 of 5 is 80 and fails, 5 of 6 is 83 and
// passes. A whole of zero is not a majority, which also avoids the division.
bool IsMost(int32_t part, int32_t whole) { return whole != 0 && part * 100 / whole >= kMinHeaderPercent; }

void CountRuns(LS_OBJID paraId, RunCounts& counts) {
  L_LPInitTextRunIterator(paraId);
  _LS_COUNTRANGE run;
  // Ends at the last run or at the first call that does not return Ok; the runs counted until then
  // stay in the totals.
  for (bool isRun = false; L_LPNextTextRun(paraId, &run, &isRun) == RECERR::Ok && isRun;) {
    _LS_CHARACTERFORMAT format;
    L_LPGetTextRunFormat(paraId, &format, L_FALSE);
    // A run that does not state its font style says nothing about bold, so it is left out of both
    // counts.
    if (!(format.set & L_CF_FONTSTYLE)) continue;
    ++counts.styled;
    if (format.fontStyle & L_FS_BOLD) ++counts.bold;
  }
}

// The text of the last paragraph; the runs of all are counted.
std::u16string ReadCellText(LS_OBJID cellId, RunCounts& counts) {
  std::u16string cellText;
  for (const auto& [type, id] :
       CheckedChildren(kReporter, cellId, L_LCInitLParalikeIterator, "L_LCInitLParalikeIterator(cellId, NULL, L_FALSE)",
                       L_LCNextLParalikeId, "L_LCNextLParalikeId(cellId, &parPicId, &objType, NULL)")) {
    if (type != L_OT_LPARA) continue;
    CheckedOpen para(kReporter, id, L_LPOpenLPara, L_LPCloseLPara, "L_LPOpenLPara(parPicId)");
    const char16_t* text = nullptr;
    L_LPGetText(id, &text);
    if (text) {
      // Copied while the paragraph is open. The assignment replaces the text of an earlier
      // paragraph, whereas a paragraph without text leaves it in place.
      cellText = text;
      CountRuns(id, counts);
    }
    para.Close("L_LPCloseLPara(parPicId)");
  }
  return cellText;
}

// Over the first `count` sizes, which both have.
int32_t SizeDistance(std::span<const int32_t> own, std::span<const int32_t> other, std::size_t count) {
  double sum = 0;
  double difference = 0;
  for (std::size_t i = 0; i < count; ++i) {
    sum += own[i];
    difference += std::abs(static_cast<double>(other[i]) - own[i]);
  }
  // Covers a count of zero too, and keeps the division below from having a zero divisor.
  if (sum <= 0) return TableSignature::kMaxDistance;
  // The difference is taken relative to the own sizes, and one percent makes one step. Sizes 100
  // and 200 against 104 and 206 differ by 10 of 300, which gives 3; a difference of 18 gives 6 and
  // is too much. Swapping the two tables can change the result.
  return static_cast<int32_t>(difference / sum / kMaxSizeErrRatio * TableSignature::kMaxDistance);
}

void DumpSizes(int level, const char* label, std::span<const int32_t> sizes) {
  kTrace.Piece(level, label);
  for (const int32_t size : sizes) kTrace.Piece(level, "%d ", size);
  kTrace.Line(level, "");
}

}  // namespace

void TableSignature::Load(LS_OBJID tableId) {
  *this = {};
  CheckedOpen table(kReporter, tableId, L_LTOpenLTable, L_LTCloseLTable, "L_LTOpenLTable(idLTable)");
  // Must be set before the sizes and rows are loaded, since both read the table through this
  // member.
  m_tableId = tableId;
  L_LTGetTableType(tableId, &m_type);
  const bool hasGrid = LoadSizes();
  // Goes on while the rows read so far are all header rows. If row 0 is bold and row 1 is plain,
  // the header count stays 1 after row 1, and the loop ends at row 2 with the cells of both rows
  // stored.
  for (int32_t row = 0; hasGrid && row < m_rows && row == m_headerRows; ++row) LoadRow(row);
  table.Close("L_LTCloseLTable(idLTable)");
  // Set last: a table without a grid keeps its id but is refused by the comparison.
  m_valid = hasGrid;
}

bool TableSignature::LoadSizes() {
  const int32_t* sizes = nullptr;
  kReporter.Check(L_LTGetCols(m_tableId, &m_cols, &sizes), "L_LTGetCols(idLTable, &m_cols, &lSizes)");
  if (!sizes) return false;
  // The array comes from the store, so the sizes are copied into the signature before the pointer
  // is used for the rows.
  m_colWidths.assign(sizes, sizes + m_cols);
  kReporter.Check(L_LTGetRows(m_tableId, &m_rows, &sizes), "L_LTGetRows(idLTable, &m_rows, &lSizes)");
  if (!sizes) return false;
  m_rowHeights.assign(sizes, sizes + m_rows);
  return true;
}

void TableSignature::LoadRow(int32_t row) {
  RunCounts runs;
  int32_t coloredCells = 0;
  for (int32_t col = 0; col < m_cols; ++col) {
    // The reference holds for this round of the loop, because no further cell is added before the
    // next one.
    TableCellInfo& cell = m_cells.emplace_back();
    cell.row = row;
    cell.col = col;
    kReporter.Check(L_LTGetLCell(m_tableId, row, col, &cell.cellId),
                    "L_LTGetLCell(idLTable, iRow, iCol, &hcell.cellId)");
    CheckedOpen opened(kReporter, cell.cellId, L_LCOpenLCell, L_LCCloseLCell, "L_LCOpenLCell(hcell.cellId)");
    kReporter.Check(L_LCGetBackgroundColor(cell.cellId, &cell.cellColor),
                    "L_LCGetBackgroundColor(hcell.cellId, &hcell.cellColor)");
    kReporter.Check(L_LCGetTextDirection(cell.cellId, &cell.dir), "L_LCGetTextDirection(hcell.cellId, &hcell.dir)");
    cell.text = NormalizeCellText(ReadCellText(cell.cellId, runs));
    opened.Close("L_LCCloseLCell(hcell.cellId)");
    if (cell.cellColor != L_C_DefBackground) ++coloredCells;
  }
  // The test against the row index makes each count an unbroken run from the top. If row 0 is bold
  // and row 1 is merely coloured, the coloured count is still 0 at row 1 and cannot grow, so there
  // is one header row.
  if (m_boldRows == row && IsMost(runs.bold, runs.styled)) ++m_boldRows;
  if (m_coloredRows == row && IsMost(coloredCells, m_cols)) ++m_coloredRows;
  m_headerRows = std::max(m_boldRows, m_coloredRows);
}

void TableSignature::SaveHeaderRows(LS_OBJID tableId) const {
  CheckedOpen table(kReporter, tableId, L_LTOpenLTable, L_LTCloseLTable, "L_LTOpenLTable(idLTable)");
  kReporter.Check(L_LTSetHeaderRowsCount(tableId, m_headerRows), "L_LTSetHeaderRowsCount(idLTable, m_headerRows)");
  table.Close("L_LTCloseLTable(idLTable)");
}

bool TableSignature::Compare(const TableSignature& other, MergeStats& stats) const {
  kTrace.Line(1, "=== Comparing: (%d,%d,%d) <=> (%d, %d, %d)", m_tableId.sectionId, m_tableId.pageId, m_tableId.localId,
              other.m_tableId.sectionId, other.m_tableId.pageId, other.m_tableId.localId);
  if (!m_valid || !other.m_valid) {
    kTrace.Line(1, "INVALID");
    return false;
  }
  // Pairs refused here or above do not reach the statistics, as no total exists for them.
  if (m_headerRows != other.m_headerRows) {
    kTrace.Line(1, "m_headerRows != other.m_headerRows: %d != %d", m_headerRows, other.m_headerRows);
    return false;
  }

  int32_t total = 0;
  const auto add = [&total](const char* format, int32_t distance) {
    kTrace.Line(1, format, distance);
    total += distance;
  };
  add("ColsDist = %d", ColsDistance(other));
  add("RowsDist = %d", RowsDistance(other));
  // Matching headers return the column distance, so with a header the columns weigh double. Column
  // distance 2 and row distance 0 give 4 and match; column distance 3 gives 6 and does not.
  if (m_headerRows != 0) add("Header dist = %d", HeaderDistance(other));
  stats.AddComparison(total, m_tableId, other.m_tableId);
  kTrace.Line(1, total < kMaxDistance ? "MATCH" : "MISMATCH");
  return total < kMaxDistance;
}

int32_t TableSignature::ColsDistance(const TableSignature& other) const {
  if (m_colWidths.size() != other.m_colWidths.size()) return kMaxDistance;
  return SizeDistance(m_colWidths, other.m_colWidths, m_colWidths.size());
}

int32_t TableSignature::RowsDistance(const TableSignature& other) const {
  if (m_headerRows != other.m_headerRows) return kMaxDistance;
  // One row beyond the header is compared, and at least two rows in total: 0 or 1 header rows ask
  // for 2, and 2 ask for 3. The minimum below cuts this to the rows both tables have.
  const std::size_t wanted = std::max(m_headerRows, 1) + 1;
  return SizeDistance(m_rowHeights, other.m_rowHeights,
                      std::min({wanted, m_rowHeights.size(), other.m_rowHeights.size()}));
}

int32_t TableSignature::HeaderDistance(const TableSignature& other) const {
  if (m_type != L_TT_RECOGNISED || other.m_type != L_TT_RECOGNISED) {
    kTrace.Line(1, "wrong table type: %d, %d", m_type, other.m_type);
    return kMaxDistance;
  }

  kTrace.Line(2, "cellDists: ");
  std::size_t lengths = 0;
  int32_t levSum = 0;
  // Cells lie row by row, so equal indexes mean equal places while the column counts agree;
  // otherwise the cell comparison notices the shifted position. The row test leaves out the stored
  // row after the header.
  for (std::size_t i = 0; i < std::min(m_cells.size(), other.m_cells.size()) && m_cells[i].row < m_headerRows; ++i) {
    const TableCellInfo& cell = m_cells[i];
    const TableCellInfo& otherCell = other.m_cells[i];
    int32_t lev = 0;
    if (const int32_t distance = cell.Distance(otherCell, lev); distance >= TableCellInfo::kMaxCellDistance) {
      kTrace.Line(1, "cellDist > maxCellDistance: %d", distance);
      cell.Dump(1, "---1:");
      otherCell.Dump(2, "---2:");
      return kMaxDistance;
    }
    lengths += cell.text.size() + otherCell.text.size();
    levSum += lev;
  }

  const std::size_t meanLength = lengths / 2;
  // Headers without text give nothing to recognise a repeated header by, so they count as
  // different.
  if (meanLength == 0) {
    kTrace.Line(1, "textLenSum = 0");
    return kMaxDistance;
  }
  // Small edits that pass in single cells must not pile up. Texts of 40 and 42 units have a mean
  // of 41: two edits give 0.049 and pass, three give 0.073 and fail.
  if (const double ratio = levSum / static_cast<double>(meanLength); ratio > kMaxLevErrRatio) {
    kTrace.Line(1, "levErrRatio > maxLevErrRatio: %.2f", ratio);
    return kMaxDistance;
  }
  return ColsDistance(other);
}

void TableSignature::Dump(int level) const {
  // Leaves before any text is escaped for a trace that is switched off.
  if (!kTrace.IsOn(level)) return;
  kTrace.Line(level, "#Table(%d,%d,%d) type: %d, bold: %d, colored: %d, cols: %d, h-rows: %d, %s", m_tableId.sectionId,
              m_tableId.pageId, m_tableId.localId, m_type, m_boldRows, m_coloredRows, m_cols, m_headerRows,
              m_valid ? "valid" : "invalid");
  DumpSizes(level, "col sizes: ", m_colWidths);
  DumpSizes(level, "row sizes: ", m_rowHeights);
  if (m_headerRows == 0) return kTrace.Line(level, "<empty header>");
  for (const TableCellInfo& cell : m_cells) {
    // Rows are stored in ascending order, so the first cell past the header ends the output.
    if (cell.row >= m_headerRows) break;
    kTrace.Piece(level, "%S|", EscapeForLog(cell.text));
    if (cell.col == m_cols - 1) kTrace.Line(level, "");
  }
}
