/*
 * Works out header rows and alignments for the tables of the given areas. FormatTable runs the
 * steps in a fixed order and they share their results through the table and its cells: ScanCells
 * sets m_empty, the header search reads it and sets m_bodyStart, and the alignment steps fill in
 * the cells. The header is found by scoring the top rows and looking for a sudden rise, which
 * marks the first row that no cell spans into or out of. Vertical alignment comes from comparing
 * the room above and below a cell's content.
 */
#include "ParaDetect/lists/TableFormatter.h"

#include <set>

#include "Nupa/base/NodeTree.h"
#include "Nupa/table/NupaLPicture.h"
#include "Nupa/table/NupaLTable.h"
#include "ParaDetect/TextTree.h"
#include "ParaDetect/lists/AlignColumns.h"
#include "ParaDetect/lists/TableDump.h"
#include "ParaDetect/paragraphs/ScanNumericContent.h"

namespace {

constexpr int32_t kMinRowsForHeader = 5;
constexpr int32_t kRowsPerHeaderRow = 4;
constexpr int32_t kBackgroundScore = 10;
constexpr double kHeightScore = 1.25;
constexpr int32_t kClosedRowScore = 99999;  // no cell of the row reaches into another
constexpr int32_t kScorePerOpenRow = 15;

constexpr float kVerticalToleranceInLines = 0.6f;
constexpr int32_t kMaxCentredLines = 3;
constexpr float kMaxRoomImbalance = 0.25f;
constexpr double kMaxInnerSpaceShare = 0.1;

// Twips.
constexpr int32_t kNegligibleSpaceBefore = 30;
constexpr int32_t kPictureTopMargin = 20;
constexpr int32_t kPictureSideMargin = 15;
constexpr int32_t kMinPictureIndent = 55;
constexpr int32_t kMaxCentredPictureShift = 71;
constexpr int32_t kPictureStep = 5;

// Figures for one of the top rows. A cell that spans rows is counted in full in each examined row
// that it covers.
struct HeaderRowStats {
  int32_t flowDown = 0;  // cells that span rows
  int32_t merged = 0;    // cells that span columns
  int32_t paraNum = 0;
  int32_t maxHeight = 0;
  int32_t background = 0;  // coloured cells
  int32_t score = 0;
};

std::vector<HeaderRowStats> ExamineRows(const NupaLTable& table, int32_t lastRow) {
  std::vector<HeaderRowStats> rows(lastRow + 1);
  for (const Ref<NupaLCell>& cell : NodesOf<NupaLCell>(table.m_list)) {
    if (cell->m_row > lastRow) continue;
    const Ref<NupaLArea> area = CellAreaOf(*cell);
    // The range is clipped, because a cell can reach beyond the examined rows.
    for (int32_t index = std::max(cell->m_rowRange.low, 0); index <= std::min(cell->m_rowRange.high, lastRow);
         ++index) {
      HeaderRowStats& row = rows[index];
      if (cell->m_rowRange.low != cell->m_rowRange.high) ++row.flowDown;
      if (cell->m_colRange.low != cell->m_colRange.high) ++row.merged;
      if (cell->m_backgroundColor != L_C_DefBackground) ++row.background;
      if (!area) continue;
      // Relies on m_empty, so ScanCells must have run before.
      if (!cell->m_empty) row.paraNum += static_cast<int32_t>(area->m_list.size());
      row.maxHeight = std::max(row.maxHeight, Height(area->Box()));
    }
  }
  return rows;
}

// The last row only lends its height.
void ScoreRows(std::vector<HeaderRowStats>& rows) {
  int32_t lastClosed = -1;
  for (int32_t index = 0; index + 1 < std::ssize(rows); ++index) {
    HeaderRowStats& row = rows[index];
    row.score = kBackgroundScore * row.background + row.merged + row.paraNum;
    // A next row without height would mean a division by zero. The quotient is cut to a whole
    // number: 300 over 250 gives 1.5 and so 1 point.
    if (const int32_t nextHeight = rows[index + 1].maxHeight; nextHeight != 0) {
      row.score += static_cast<int32_t>(row.maxHeight * kHeightScore / nextHeight);
    }
    if (row.flowDown == 0) {
      // Row 2 below two open rows gets 99999 + 15 * 3 = 100044. The extra points help it stay a
      // full leap ahead of the open row before it, which has points of its own.
      row.score += kClosedRowScore + kScorePerOpenRow * (index - lastClosed);
      lastClosed = index;
    }
  }
}

// Where the score first leaps, if that is upwards and it does not leap again.
std::optional<int32_t> FindBodyStart(std::span<const HeaderRowStats> scored) {
  const auto leapBefore = [&](int32_t row) { return scored[row].score - scored[row - 1].score; };
  // If a cell spans rows 0 and 1 and row 2 is closed, the first two scores are small, the leap
  // comes at row 2, and the body starts there.
  int32_t start = 1;
  while (start < std::ssize(scored) && std::abs(leapBefore(start)) < kClosedRowScore) ++start;
  // Rows that are all closed or all open show no leap, and a first leap downwards means that a
  // closed row stands above an open one. Neither gives a header.
  if (start >= std::ssize(scored) || leapBefore(start) < 0) return std::nullopt;
  for (int32_t row = start + 1; row < std::ssize(scored); ++row) {
    if (std::abs(leapBefore(row)) > kClosedRowScore) return std::nullopt;
  }
  return start;
}

// How the content stands in a cell's area.
struct ContentRoom {
  int32_t above = 0;
  int32_t below = 0;
  int32_t lines = 0;
  int32_t innerSpace = 0;  // between its paragraphs
  Ref<NupaLPara> first;    // null when the content begins, or ends, with something else
  Ref<NupaLPara> last;
  Ref<NupaLPicture> picture;
};

void DropNegligibleSpaceBefore(NupaParaFormat& format) {
  if (!format.Has(L_PF_SPACEBEFORE) || format.spaceBefore > kNegligibleSpaceBefore) return;
  // Flag and value go together, so the space no longer counts as set.
  format.set &= ~L_PF_SPACEBEFORE;
  format.spaceBefore = 0;
}

// The line's top is its baseline less ascent and line gap; the room reaches from the top of the
// box to there.
int32_t RoomAbove(const NupaLTextLine& line, const tagRECT& box) {
  return static_cast<int32_t>(static_cast<float>(line.m_BaseLine) - line.m_metrics.ascent - line.m_metrics.lineGap -
                              static_cast<float>(box.top));
}

// The area must have at least one child, since front() and back() are read. Children are visited
// in order, so a picture overwrites the room measured for the first paragraph, and a last
// paragraph after it overwrites the room below.
ContentRoom MeasureContent(const NupaLArea& area) {
  const tagRECT& box = area.Box();
  ContentRoom room;
  room.first = area.m_list.front().As<NupaLPara>();
  room.last = area.m_list.back().As<NupaLPara>();
  for (const NupaNodePtr& child : area.m_list) {
    if (const Ref<NupaLPara> para = child.As<NupaLPara>()) {
      room.lines += para->m_numLines;
      if (para == room.first) {
        if (para->m_firstLine) room.above = RoomAbove(*para->m_firstLine, box);
      } else if (para->m_Format.Has(L_PF_SPACEBEFORE)) {
        // The first paragraph's space is left out, as it does not lie between paragraphs.
        room.innerSpace += para->m_Format.spaceBefore;
      }
      if (para == room.last && para->m_lastLine) room.below = box.bottom - para->m_lastLine->m_BaseLine;
    } else if ((room.picture = child.As<NupaLPicture>())) {
      room.above = child->Box().top - box.top;
      room.below = box.bottom - child->Box().bottom;
    }
  }
  // Content can stick out of the box, and such negative room counts as none.
  room.above = std::max(room.above, 0);
  room.below = std::max(room.below, 0);
  return room;
}

bool IsShortAndBalanced(const ContentRoom& room, const NupaLCell& cell) {
  // Raising both to at least 1 avoids a division by zero. Room of 100 above and 120 below gives
  // 0.83 and passes; 100 above and 75 below gives 1.33 and fails.
  const float balance = static_cast<float>(std::max(room.above, 1)) / static_cast<float>(std::max(room.below, 1));
  return room.lines <= kMaxCentredLines && std::abs(1.0f - balance) < kMaxRoomImbalance &&
         Height(cell.Box()) * kMaxInnerSpaceShare > room.innerSpace;
}

void AlignVertically(NupaLCell& cell, const NupaLArea& area, std::FILE* dump) {
  const ContentRoom room = area.m_list.empty() ? ContentRoom() : MeasureContent(area);
  if (room.first) DropNegligibleSpaceBefore(room.first->m_Format);
  // Empty cells end here too, since their ContentRoom has no paragraphs. The negligible space of a
  // first paragraph has been dropped by then, even if something else ends the cell.
  if (!room.first || !room.last) {
    cell.m_vertalignment = L_VALIGN_TOP;
    return;
  }

  const int32_t firstPitch = room.first->m_Format.lineSpacing.exact;
  const int32_t lastPitch = room.last->m_Format.lineSpacing.exact;
  // A line spacing of 240 allows a difference of 144. With 400 above and 60 below the difference
  // is 340, and as 400 exceeds 240 and 60 is less than a last spacing of 240, the cell is set to
  // the bottom.
  const auto tolerance = static_cast<int32_t>(static_cast<float>(firstPitch) * kVerticalToleranceInLines);
  if (std::abs(room.below - room.above) > tolerance) {
    cell.m_vertalignment = room.above > firstPitch && room.below < lastPitch ? L_VALIGN_BOTTOM : L_VALIGN_TOP;
  } else if (std::min(room.above, room.below) > firstPitch || room.lines == 1 || IsShortAndBalanced(room, cell)) {
    // If the room is even but none of these three conditions holds, the cell keeps the alignment
    // that it had.
    cell.m_vertalignment = L_VALIGN_CENTER;
  }
  if (room.picture && cell.m_vertalignment == L_VALIGN_TOP) {
    room.picture->m_spaceBefore = std::max(room.above - kPictureTopMargin, 0);
  }
  DumpCellRoom(dump, cell, area, room.above, room.below, tolerance);
}

// Room of 54 gives no indent, room of 55 gives 55 - 15 = 40.
int32_t PictureIndent(int32_t room) { return room < kMinPictureIndent ? 0 : room - kPictureSideMargin; }

void AlignPicture(NupaLPicture& picture, const tagRECT& area) {
  const int32_t left = picture.Box().left - area.left;
  const int32_t right = area.right - picture.Box().right;
  if (std::abs(left - right) <= kMaxCentredPictureShift) {
    picture.m_alignment = L_ALIGN_CENTERED;
  } else if (left / kPictureStep >= right / kPictureStep - 2) {
    // With 300 on the left and 100 on the right, 60 >= 20 - 2 holds, so the picture goes to the
    // right with an indent of 85.
    picture.m_alignment = L_ALIGN_RIGHT;
    picture.m_rightIndent = PictureIndent(right);
  } else {
    picture.m_alignment = L_ALIGN_LEFT;
    picture.m_leftIndent = PictureIndent(left);
  }
}

// Cells without an area are passed over. The table is const, yet the visitor may change its cells,
// because they are reached through Ref.
template <class Visit>
void ForEachCellArea(const NupaLTable& table, Visit visit) {
  for (const Ref<NupaLCell>& cell : NodesOf<NupaLCell>(table.m_list)) {
    if (const Ref<NupaLArea> area = CellAreaOf(*cell)) visit(*cell, *area);
  }
}

bool MayHaveHeader(const NupaLTable& table) { return table.m_grid.rows >= kMinRowsForHeader; }

void FormatTable(NupaLTable& table, const TableDumpFiles& dumps) {
  // Has to come first, as the header search reads m_empty. DumpTable comes last, so it shows the
  // values that all the steps have left.
  ScanCells(table);
  // The temporary file handle lives to the end of the statement, so its raw pointer holds for the
  // whole call.
  if (MayHaveHeader(table)) FindHeaderRows(table, dumps.OpenHeaderFile().get());
  AlignColumns(table);
  SetVerticalAlignment(table, dumps.OpenVerticalFile().get());
  SetContentAlignment(table);
  AlignPictures(table);
  DumpTable(table, dumps.OpenTableFile().get());
}

}  // namespace

Ref<NupaLArea> CellAreaOf(const NupaLCell& cell) { return FindChildOfType(cell, NodeType::Area).As<NupaLArea>(); }

void ScanCells(const NupaLTable& table) {
  for (const Ref<NupaLCell>& cell : NodesOf<NupaLCell>(table.m_list)) {
    const Ref<NupaLArea> area = CellAreaOf(*cell);
    cell->m_empty = !area || area->m_list.empty();
    if (cell->m_empty) continue;
    for (const Ref<NupaLPara>& para : ParasOf(*area)) ScanNumericContent(*para);
  }
}

void FindHeaderRows(NupaLTable& table, std::FILE* dump) {
  if (!MayHaveHeader(table)) return;
  // A table of 5 rows gives 2, so rows 0 and 1 are scored; 13 rows give 4. The row at lastRow is
  // examined just for its height and left out of the search below.
  const int32_t lastRow = (table.m_grid.rows - kMinRowsForHeader) / kRowsPerHeaderRow + 2;
  std::vector<HeaderRowStats> rows = ExamineRows(table, lastRow);
  ScoreRows(rows);
  for (int32_t index = 0; index <= lastRow; ++index) {
    const HeaderRowStats& row = rows[index];
    FilePrint(dump, "%d.    flowDown: %d   merged: %d   paraNum: %d   background: %d     score: %d\n", index,
              row.flowDown, row.merged, row.paraNum, row.background, row.score);
  }
  // Without a recognised header m_bodyStart keeps its earlier value.
  table.m_bodyStart = FindBodyStart(std::span(rows).first(lastRow)).value_or(table.m_bodyStart);
}

void SetVerticalAlignment(const NupaLTable& table, std::FILE* dump) {
  ForEachCellArea(table, [dump](NupaLCell& cell, const NupaLArea& area) { AlignVertically(cell, area, dump); });
}

void SetContentAlignment(const NupaLTable& table) {
  ForEachCellArea(table, [](NupaLCell& cell, const NupaLArea& area) {
    std::set<_LE_ALIGNMENT> alignments;
    for (const Ref<NupaLPara>& para : ParasOf(area)) {
      if (para->m_Format.Has(L_PF_ALIGNMENT)) alignments.insert(para->m_Format.alignment);
    }
    // Paragraphs without a set alignment have no say. If the others disagree, or agree on
    // something other than left, centred or right, the cell keeps its value.
    if (alignments.size() != 1) return;
    const _LE_ALIGNMENT common = *alignments.begin();
    if (common == L_ALIGN_LEFT || common == L_ALIGN_CENTERED || common == L_ALIGN_RIGHT) {
      cell.m_contentAlignment = common;
    }
  });
}

void AlignPictures(const NupaLTable& table) {
  ForEachCellArea(table, [](NupaLCell& cell, const NupaLArea& area) {
    for (const Ref<NupaLPicture>& picture : NodesOf<NupaLPicture>(area.m_list)) {
      AlignPicture(*picture, area.Box());
      // With several pictures in a cell, the last one decides.
      cell.m_alignment = picture->m_alignment;
    }
  });
}

void FormatTables(const NodeList& tableAreas) {
  if (tableAreas.empty()) return;
  const TableDumpFiles dumps;
  for (const Ref<NupaLArea>& area : AreasIn(tableAreas)) {
    for (const Ref<NupaLTable>& table : NodesOf<NupaLTable>(area->m_list)) {
      // Caught for each table, so that a failure in one does not stop the formatting of those
      // after it.
      try {
        FormatTable(*table, dumps);
      } catch (...) {
        // The table keeps its text and the formats that it has so far.
      }
    }
  }
}
