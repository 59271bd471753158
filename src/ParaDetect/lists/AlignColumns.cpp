/*
 * Chooses alignment and indents for the paragraphs in a table's cells by comparing where they
 * stand in their columns. Header cells are settled one by one, while body paragraphs are first
 * collected by column, since a column can be judged only as a whole. A column then tries a decimal
 * tab for its numbers, then centring for all the rest, and at last groups of like indents. The
 * results go into the paragraph formats through one setter, which leaves some formats alone. Empty
 * cells are aligned by a separate call that reads the content alignment of the filled cells around
 * them.
 */
#include "ParaDetect/lists/AlignColumns.h"

#include <algorithm>

#include "Nupa/geometry/IntStatistics.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/table/NupaLTable.h"
#include "ParaDetect/TextTree.h"
#include "ParaDetect/lists/TableFormatter.h"

namespace {

using Records = std::vector<const CellParaRecord*>;
using Cells = std::vector<Ref<NupaLCell>>;

// Twips.
constexpr double kMinTextRoom = 547.2;  // what a right indent must leave of the cell
constexpr int32_t kMaxCentredBaseShift = 140;
constexpr int32_t kMaxCentredShift = 40;
constexpr int32_t kMaxDecimalShift = 40;
constexpr int32_t kLevelWidth = 90;
constexpr int32_t kLevelPlay = 15;  // around a level's end, where a gap between the indents may end it instead
constexpr int32_t kLoneHeaderSlack = 28;
constexpr int32_t kHeaderSlack = 36;
constexpr int32_t kIndentMatchReach = 80;

constexpr int32_t kMinDecimalNumbers = 3;
constexpr int32_t kMaxParasPerDecimalNumber = 3;

// The paragraphs of one column, and the least room that they leave on either side.
struct ColumnRecord {
  std::vector<CellParaRecord> records;
  int32_t baseLeft = 0;
  int32_t baseRight = 0;
};

// The paragraphs of a column that are indented alike on one side.
struct IndentGroup {
  _LE_ALIGNMENT side = L_ALIGN_LEFT;
  int32_t level = 0;
  int32_t key = 0;  // of two groups of one size, that with the smaller key goes first
  Records members{};
};

// The zero indent makes the setter clear the indents of both sides and of the first line.
void Centre(NupaLPara& para) { SetCellParaAlignment(para, L_ALIGN_CENTERED, L_PF_LEFTINDENT, 0); }

void SetFlush(NupaLPara& para, _LE_ALIGNMENT side, int32_t indent) {
  SetCellParaAlignment(para, side, side == L_ALIGN_RIGHT ? L_PF_RIGHTINDENT : L_PF_LEFTINDENT, indent);
}

int32_t IndentOn(_LE_ALIGNMENT side, const CellParaRecord& record) {
  return side == L_ALIGN_RIGHT ? record.rightIndent : record.leftIndent;
}

std::vector<int32_t> IndentsOn(_LE_ALIGNMENT side, const Records& records) {
  std::vector<int32_t> indents;
  for (const CellParaRecord* record : records) indents.push_back(IndentOn(side, *record));
  return indents;
}

// The pointers lead into the column's vector, so no record may be added while they are in use.
Records AllOf(const ColumnRecord& column) {
  Records all;
  for (const CellParaRecord& record : column.records) all.push_back(&record);
  return all;
}

void AddRecords(ColumnRecord& column, const Ref<NupaLCell>& cell) {
  const Ref<NupaLArea> area = CellAreaOf(*cell);
  const tagRECT& box = area->Box();
  // In a cell 2000 wide the right indent is held to 1452. In one narrower than the least text room
  // it becomes 0.
  const double maxRight = Width(box) - kMinTextRoom;
  for (const Ref<NupaLPara>& para : ParasOf(*area)) {
    // Later steps take the first child of a recorded paragraph without asking whether there is
    // one.
    if (para->m_list.empty()) continue;
    const int32_t left = std::max(0, para->Box().left + para->m_expand2left - box.left);
    int32_t right = std::max(0, box.right - para->Box().right - para->m_expand2right);
    if (right > maxRight) right = static_cast<int32_t>(std::max(0.0, maxRight));
    column.records.push_back({cell->m_row, cell->m_col, left, right, cell, para});
  }
}

// Takes the least room off every indent, so that indents count from the column's outermost
// paragraph: 50, 140 and 230 become 0, 90 and 180 with a base of 50. The centring tests and the
// groups rely on this.
void Normalise(ColumnRecord& column) {
  const Records all = AllOf(column);
  column.baseLeft = VectorMin(IndentsOn(L_ALIGN_LEFT, all));
  column.baseRight = VectorMin(IndentsOn(L_ALIGN_RIGHT, all));
  for (CellParaRecord& record : column.records) {
    record.leftIndent -= column.baseLeft;
    record.rightIndent -= column.baseRight;
  }
}

Ref<NupaLTextLine> LeadingLine(const NupaLPara& para) { return para.m_list.front().As<NupaLTextLine>(); }

// The line must have no stops yet, because the decimal stop is added as its only one.
bool IsDecimalNumber(const CellParaRecord* record) {
  const NupaLPara& para = *record->paragraph;
  const bool numeric = para.m_contentType == L_CT_NUMBER || para.m_contentType == L_CT_CURRENCY;
  const Ref<NupaLTextLine> line = LeadingLine(para);
  return numeric && para.m_hasDecimalPos && line && line->m_tabs.empty();
}

void SetDecimalTab(const CellParaRecord& record, int32_t x) {
  NupaLPara& para = *record.paragraph;
  SetFlush(para, L_ALIGN_LEFT, 0);
  // A paragraph with stops of its own is set flush left but gets no decimal stop, and its cell
  // keeps its alignment.
  if (!para.m_Format.Tabs().empty()) return;
  record.cell->m_alignment = L_ALIGN_DECIMAL;
  std::vector<_LS_TAB>& stops = LeadingLine(para)->m_tabs;
  // `x` is a position in the same measure as the boxes, while a stop counts from the cell's left
  // edge. The line and the paragraph get the same stops.
  stops.push_back({x - record.cell->Box().left, L_ALIGN_DECIMAL, L_LEADER_NOT});
  para.m_Format.SetTabs(stops);
}

// The numbers that it sets on a decimal tab leave the list.
void FindDecimalColumn(Records& members) {
  Records numbers;
  Records others;
  std::ranges::partition_copy(members, std::back_inserter(numbers), std::back_inserter(others), IsDecimalNumber);
  // At least three numbers, and about a third of the members: a column of 12 paragraphs needs 4.
  if (std::ssize(numbers) < std::max<ptrdiff_t>(kMinDecimalNumbers, std::ssize(members) / kMaxParasPerDecimalNumber)) {
    return;
  }
  std::vector<int32_t> separators;
  for (const CellParaRecord* number : numbers) separators.push_back(number->paragraph->m_decimalPos);
  const int32_t mean = VectorMean(separators);
  // A single separator more than 40 twips from the mean gives up the decimal tab for all numbers.
  if (std::ranges::any_of(separators, [mean](int32_t x) { return std::abs(x - mean) > kMaxDecimalShift; })) return;
  for (const CellParaRecord* number : numbers) SetDecimalTab(*number, mean);
  members = std::move(others);
}

// Twice the distance from the middle, positive for a paragraph that stands to the right: indents
// of 30 and 10 give 20, though the paragraph is only 10 off.
int32_t ShiftOf(const CellParaRecord* record) { return record->leftIndent - record->rightIndent; }

int32_t TotalShift(const Records& records) {
  int32_t total = 0;
  for (const CellParaRecord* record : records) total += ShiftOf(record);
  return total;
}

// Centres the members if all of them stand in the middle of the column.
bool CenterMembers(const ColumnRecord& column, const Records& members, int32_t totalShift) {
  // The column's bases may differ by 140 twips at most, no member may be off by more than 40, and
  // the total must stay below 40 for each member, such as 160 for four. Without members the total
  // cannot pass, so an empty list is never centred.
  const bool centred = std::abs(column.baseLeft - column.baseRight) <= kMaxCentredBaseShift &&
                       std::abs(totalShift) < kMaxCentredShift * std::ssize(members) &&
                       std::ranges::all_of(members, [](auto* m) { return std::abs(ShiftOf(m)) <= kMaxCentredShift; });
  if (!centred) return false;
  for (const CellParaRecord* member : members) Centre(*member->paragraph);
  return true;
}

// The numbers on a decimal tab count for the balance of the whole column too.
bool CenterColumn(const ColumnRecord& column, const Records& members) {
  // The total runs over all records, but its limit counts only the members, so strongly shifted
  // numbers can keep the others from being centred.
  return CenterMembers(column, members, TotalShift(AllOf(column)));
}

bool CenterGroup(const ColumnRecord& column, const IndentGroup& group) {
  return CenterMembers(column, group.members, TotalShift(group.members));
}

// The first indent that is too deep for the level.
int32_t LevelBoundary(const std::vector<int32_t>& sorted, int32_t level) {
  // Level 0 nominally ends at 90, and the widest gap before an indent from 75 to 104 moves that
  // end. For 0, 70, 80 and 100 the gap before 100 is the widest, so the boundary is 81: 80 stays
  // in the level and 100 goes to the next. Without an indent in that span the boundary is 90.
  const int32_t nominal = (level + 1) * kLevelWidth;
  const size_t first = std::ranges::lower_bound(sorted, nominal - kLevelPlay) - sorted.begin();
  int32_t boundary = nominal;
  int32_t widestGap = 0;
  // Starts at 1 at the earliest, since each indent is compared with the one before it.
  for (size_t i = std::max<size_t>(first, 1); i < sorted.size() && sorted[i] < nominal + kLevelPlay; ++i) {
    if (sorted[i] - sorted[i - 1] <= widestGap) continue;
    widestGap = sorted[i] - sorted[i - 1];
    boundary = sorted[i - 1] + 1;
  }
  return boundary;
}

std::vector<IndentGroup> BuildIndentGroups(const ColumnRecord& column, const Records& members, _LE_ALIGNMENT side) {
  // Counted over the whole column, numbers on a decimal tab included: a deepest indent of 200
  // gives three levels.
  const int32_t levels = VectorMax(IndentsOn(side, AllOf(column))) / kLevelWidth + 1;
  std::vector<int32_t> sorted = IndentsOn(side, members);
  std::ranges::sort(sorted);
  std::vector<IndentGroup> groups;
  std::vector<int32_t> boundaries;
  for (int32_t level = 0; level < levels; ++level) {
    groups.push_back({side, level});
    boundaries.push_back(LevelBoundary(sorted, level));
  }
  for (const CellParaRecord* member : members) {
    // Such a cell's paragraphs enter no right group, so the groups cannot set them flush right.
    if (side == L_ALIGN_RIGHT && member->cell->m_gottaleft) continue;
    const int32_t indent = IndentOn(side, *member);
    // Climbs until the indent lies below a boundary; the last level takes whatever is deeper.
    int32_t level = 0;
    while (level < levels - 1 && boundaries[level] <= indent) ++level;
    groups[level].members.push_back(member);
    // The opposite signs let the right side win a tie.
    groups[level].key += side == L_ALIGN_RIGHT ? indent - boundaries[level] : boundaries[level] - indent;
  }
  return groups;
}

// Every paragraph is in a group on either side, and the larger groups choose first.
void AlignByGroups(const ColumnRecord& column, const Records& members) {
  std::vector<IndentGroup> groups = BuildIndentGroups(column, members, L_ALIGN_LEFT);
  std::ranges::move(BuildIndentGroups(column, members, L_ALIGN_RIGHT), std::back_inserter(groups));
  // The count is negated so that the least rank belongs to the largest group.
  const auto rank = [](const IndentGroup& group) { return std::pair(-std::ssize(group.members), group.key); };
  while (!groups.empty()) {
    const auto position = std::ranges::min_element(groups, {}, rank);
    // Moved out before the erase, which would otherwise destroy it.
    const IndentGroup best = std::move(*position);
    groups.erase(position);
    // The largest group comes first, so an empty one means that all those left are empty.
    if (best.members.empty()) return;
    // Paragraphs that are centred here stay in their other group, which may set them again.
    if (CenterGroup(column, best)) continue;

    // Adds the base that Normalise took off: level 1 with a left base of 50 gives an indent of
    // 140. Members of one group thus get the same indent, whatever their small differences.
    const int32_t indent = best.level * kLevelWidth + (best.side == L_ALIGN_RIGHT ? column.baseRight : column.baseLeft);
    for (const CellParaRecord* member : best.members) {
      SetFlush(*member->paragraph, best.side, indent);
      // A paragraph that has been set leaves its group on the other side, so it is not set again
      // there and that group ranks by what it has left.
      for (IndentGroup& other : groups) std::erase(other.members, member);
    }
  }
}

void AlignColumn(ColumnRecord& column) {
  // An empty column has no least indent to measure from.
  if (column.records.empty()) return;
  Normalise(column);
  Records members = AllOf(column);
  FindDecimalColumn(members);
  if (!CenterColumn(column, members)) AlignByGroups(column, members);
}

// All paragraphs of a header cell get one alignment and one indent, judged from their boxes and
// without regard to the column below.
void AlignHeaderCell(NupaLCell& cell) {
  const Ref<NupaLArea> area = CellAreaOf(cell);
  const std::vector<Ref<NupaLPara>> paras = ParasOf(*area);
  if (paras.empty()) return;
  std::vector<int32_t> lefts;
  std::vector<int32_t> rights;
  int32_t shifts = 0;
  for (const Ref<NupaLPara>& para : paras) {
    lefts.push_back(para->Box().left - area->Box().left);
    rights.push_back(area->Box().right - para->Box().right);
    shifts += std::abs(lefts.back() - rights.back());
  }
  const auto count = static_cast<int32_t>(paras.size());
  const int32_t leastLeft = std::abs(VectorMin(lefts));
  const int32_t leastRight = std::abs(VectorMin(rights));
  const int32_t meanLeft = VectorMean(lefts);
  const int32_t meanRight = VectorMean(rights);

  // A lone paragraph may be off by its smaller room plus 28: with 300 on the left and 320 on the
  // right, 20 is within 328 and it is centred, while 50 and 400 differ by 350 against 78 and it
  // goes left. Several paragraphs are judged by the sum of their differences.
  const bool centred = count == 1 ? shifts <= std::min(meanLeft, meanRight) + kLoneHeaderSlack
                                  : shifts < (leastLeft + leastRight + kHeaderSlack) * count;
  cell.m_alignment = centred ? L_ALIGN_CENTERED : meanRight < meanLeft ? L_ALIGN_RIGHT : L_ALIGN_LEFT;
  const int32_t indent = cell.m_alignment == L_ALIGN_RIGHT ? meanRight + leastRight : meanLeft + leastLeft;
  for (const Ref<NupaLPara>& para : paras) centred ? Centre(*para) : SetFlush(*para, cell.m_alignment, indent);
}

_LE_ALIGNMENT MajorityAlignment(const Cells& filled) {
  const auto count = [&](_LE_ALIGNMENT alignment) {
    return std::ranges::count_if(filled,
                                 [alignment](const auto& cell) { return cell->m_contentAlignment == alignment; });
  };
  // A tie between left and right goes to the right, and centred wins only when it is more frequent
  // than the better side. Without filled cells the result is right, which then matches neither
  // neighbour of an empty cell.
  const _LE_ALIGNMENT side = count(L_ALIGN_LEFT) > count(L_ALIGN_RIGHT) ? L_ALIGN_LEFT : L_ALIGN_RIGHT;
  return count(side) < count(L_ALIGN_CENTERED) ? L_ALIGN_CENTERED : side;
}

Ref<NupaLPara> LeadingPara(const NupaLCell& cell) {
  return cell.m_list.empty() ? nullptr : cell.m_list.front().As<NupaLPara>();
}

void CopySideIndents(const NupaParaFormat& from, NupaParaFormat& to) {
  // Value and flag go over together, so an indent that the source has not set leaves the target's
  // own in place.
  if (from.Has(L_PF_LEFTINDENT)) to.leftIndent = from.leftIndent;
  if (from.Has(L_PF_RIGHTINDENT)) to.rightIndent = from.rightIndent;
  to.set |= from.set & (L_PF_LEFTINDENT | L_PF_RIGHTINDENT);
}

void AlignEmptyCell(const NupaLCell& cell, const Cells& filled) {
  const Ref<NupaLPara> para = LeadingPara(cell);
  if (!para) return;
  Ref<NupaLCell> above;
  Ref<NupaLCell> below;
  // Finds the nearest filled cell on either side by row number, so the order of the list does not
  // matter.
  for (const Ref<NupaLCell>& other : filled) {
    if (other->m_row < cell.m_row && (!above || other->m_row > above->m_row)) above = other;
    if (other->m_row > cell.m_row && (!below || other->m_row < below->m_row)) below = other;
  }
  const _LE_ALIGNMENT upper = above ? above->m_contentAlignment : L_ALIGN_NOSET;
  const _LE_ALIGNMENT lower = below ? below->m_contentAlignment : L_ALIGN_NOSET;

  NupaParaFormat& format = para->m_Format;
  // Neighbours that agree decide at once, and the upper one also lends its side indents.
  if (upper != L_ALIGN_NOSET && upper == lower) {
    const Ref<NupaLPara> model = LeadingPara(*above);
    if (!model) return;
    format.alignment = upper;
    CopySideIndents(model->m_Format, format);
  } else {
    const _LE_ALIGNMENT majority = MajorityAlignment(filled);
    // Where they differ, the column's majority is taken only if one neighbour shares it: left
    // above, centred below and a left majority give left. Otherwise the cell keeps its format.
    if (upper != majority && lower != majority) return;
    format.alignment = majority;
  }
  format.set |= L_PF_ALIGNMENT;
}

}  // namespace

void AlignColumns(const NupaLTable& table) {
  const CellGrid& grid = table.m_grid;
  if (grid.columns < 1 || grid.rows < 1) return;
  std::vector<ColumnRecord> columns(grid.columns);
  for (const Ref<NupaLCell>& cell : NodesOf<NupaLCell>(table.m_list)) {
    // The column number is used as an index below, so cells outside the grid must be gone by then.
    if (cell->m_empty || cell->m_col < 0 || cell->m_col >= grid.columns) continue;
    if (EffectiveDirection(*cell) != L_TD_LEFT_TO_RIGHT) continue;
    if (cell->m_row < table.m_bodyStart) {
      AlignHeaderCell(*cell);
    } else if (cell->m_row < grid.rows) {
      AddRecords(columns[cell->m_col], cell);
    }
  }
  for (ColumnRecord& column : columns) AlignColumn(column);
}

void SetCellParaAlignment(NupaLPara& para, _LE_ALIGNMENT alignment, uint32_t indentField, int32_t indent) {
  NupaParaFormat& format = para.m_Format;
  // A paragraph of several lines keeps the first alignment that it gets, whereas one of a single
  // line can be set again. In AlignByGroups, therefore, only the latter can change after being
  // centred.
  if (para.m_numLines > 1 && format.Has(L_PF_ALIGNMENT)) return;
  format.set |= L_PF_ALIGNMENT | indentField;
  format.alignment = alignment;
  if (indentField != L_PF_LEFTINDENT && indentField != L_PF_RIGHTINDENT) return;
  format.firstLineIndent = 0;
  // The side that is not named goes to 0, but only the named one is marked as set.
  format.leftIndent = indentField == L_PF_LEFTINDENT ? indent : 0;
  format.rightIndent = indentField == L_PF_RIGHTINDENT ? indent : 0;
}

bool MatchesIndent(const CellParaRecord& record, IndentMatch mode, int32_t value) {
  switch (mode) {
    case IndentMatch::Centred:
      // Centred compares the two indents with each other and ignores `value`.
      return std::abs(ShiftOf(&record)) < kLevelWidth;
    case IndentMatch::Left:
      return std::abs(value - record.leftIndent) <= kIndentMatchReach;
    case IndentMatch::Right:
      return std::abs(value - record.rightIndent) <= kIndentMatchReach;
  }
  return false;
}

// Each paragraph is placed by itself from its box in the cell; the indents in the record are not
// used. Rooms of 200 on the left and 1200 on the right give flush left with an indent of 200,
// while a difference below 90 centres it.
void AlignColumnByPosition(std::span<const CellParaRecord> records, int32_t column) {
  for (const CellParaRecord& record : records) {
    if (record.column != column) continue;
    NupaLPara& para = *record.paragraph;
    const int32_t left = para.Box().left - record.cell->Box().left;
    const int32_t right = record.cell->Box().right - para.Box().right;
    if (std::abs(left - right) < kLevelWidth) {
      Centre(para);
    } else {
      SetFlush(para, left < right ? L_ALIGN_LEFT : L_ALIGN_RIGHT, std::min(left, right));
    }
  }
}

void AlignEmptyCells(const NupaLTable& table) {
  const Cells cells = NodesOf<NupaLCell>(table.m_list);
  for (int32_t column = 0; column < table.m_grid.columns; ++column) {
    // Both lists are made anew for each column, so an empty cell is compared only with cells of
    // its own column.
    Cells empty;
    Cells filled;
    for (const Ref<NupaLCell>& cell : cells) {
      if (cell->m_col == column) (cell->m_empty ? empty : filled).push_back(cell);
    }
    for (const Ref<NupaLCell>& cell : empty) AlignEmptyCell(*cell, filled);
  }
}
