/*
 * Carries the wish for more room from the text runs up through lines, areas, columns and tables to
 * the frame. CalcCharExpand works depth first: it merges the boxes its children ask for, stores
 * the difference from the node's own box in the four expansion values, and returns the result for
 * the parent to merge. BalanceColumnExpand works on those stored values, so it has to run
 * afterwards, and takes back growth where two neighbouring columns would come too close.
 */
#include "ReadOrder/grow/CharExpand.h"

#include "Nupa/base/NupaTextRun.h"
#include "Nupa/geometry/BoxGrowth.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/table/NupaLTable.h"

namespace {

constexpr int32_t kMinGutter = 200;  // twips

tagRECT ExpandTo(NupaNode& node, const tagRECT& wanted) {
  // Growth up or left is stored as a negative value, growth down or right as a positive one: a
  // left edge at 100 that should move to 80 gives -20.
  node.m_expand2up = wanted.top - node.Box().top;
  node.m_expand2left = wanted.left - node.Box().left;
  node.m_expand2down = wanted.bottom - node.Box().bottom;
  node.m_expand2right = wanted.right - node.Box().right;
  return wanted;
}

void MergeWish(tagRECT& wanted, const tagRECT& wish) {
  // A void box means that the child asks for nothing; it must not count as a place on the page.
  if (!IsVoidRect(wish)) wanted = UnionFromZero(wanted, wish);
}

// Each child stands for the line's box, a run with what it asks for; the line's own box is added without the zero
// rule, so a line without children reaches up to the page's corner.
tagRECT WishOfLine(const NupaNode& line) {
  tagRECT wanted;
  for (const NupaNodePtr& child : line.m_list) {
    const NupaTextRun* run = child->As<NupaTextRun>();
    // A drop capital does not pass its own expansion on to the line.
    const bool asks = run && (run->m_charFormat.subSuperScript & L_SU_DROPCAP) == 0;
    wanted = UnionFromZero(wanted, asks ? BoxPlusExpansion(line.Box(), *run) : line.Box());
  }
  return Union(wanted, line.Box());
}

// A side with a drawn border needs room for that line alone; the last line along the side decides.
void FitToOuterBorders(const NupaLTable& table, tagRECT& wanted) {
  const CellGrid& grid = table.m_grid;
  const tagRECT& box = table.Box();
  const auto bordersAt = [&](int32_t column, int32_t row) {
    _LS_BORDER borders;
    grid.GetCellBorders(borders, column, row);
    return borders;
  };
  for (int32_t column = 0; column < grid.columns; ++column) {
    const _LS_LINEATTR top = bordersAt(column, 0).top;
    const _LS_LINEATTR bottom = bordersAt(column, grid.rows - 1).bottom;
    if (IsDrawnLine(top)) wanted.top = box.top - top.width;
    if (IsDrawnLine(bottom)) wanted.bottom = box.bottom + bottom.width;
  }
  for (int32_t row = 0; row < grid.rows; ++row) {
    const _LS_LINEATTR left = bordersAt(0, row).left;
    const _LS_LINEATTR right = bordersAt(grid.columns - 1, row).right;
    if (IsDrawnLine(left)) wanted.left = box.left - left.width;
    if (IsDrawnLine(right)) wanted.right = box.right + right.width;
  }
}

tagRECT WishOfTable(const NupaLTable& table, const tagRECT& pageBox) {
  tagRECT wanted = table.Box();
  for (const NupaNodePtr& cell : CollectNodesOfType(table, NodeType::Cell)) {
    MergeWish(wanted, CalcCharExpand(*cell, pageBox));
  }
  // Comes after the cells, because a drawn border replaces what they asked for on that side: with
  // the table's top at 500 and a line of 10, the wish becomes 490 even if a cell wanted 470.
  FitToOuterBorders(table, wanted);
  return wanted;
}

tagRECT WishOfMultiColumn(const NupaLMultiColumn& multiColumn, const tagRECT& pageBox) {
  tagRECT wanted;
  for (const Ref<NupaLColumn>& column : multiColumn.m_columns) MergeWish(wanted, CalcCharExpand(*column, pageBox));
  for (const NupaNodePtr& object : multiColumn.m_frames) MergeWish(wanted, CalcCharExpand(*object, pageBox));
  return wanted;
}

void KeepOffSiblings(const NodeList& siblings, NodeList::const_iterator position) {
  NupaNode& area = **position;
  if (position != siblings.begin()) {
    // With the area's top at 300, a wish of -40 and the previous sibling reaching down to 280, the
    // value becomes -20. If that sibling reaches to 310 the value is +10, and the area gives way.
    area.m_expand2up = std::max(area.m_expand2up, BoxPlusExpansion(**std::prev(position)).bottom - area.Box().top);
  }
  if (const auto next = std::next(position); next != siblings.end()) {
    area.m_expand2down = std::min(area.m_expand2down, BoxPlusExpansion(**next).top - area.Box().bottom);
  }
}

tagRECT WishOfChildren(const NupaNode& node, const tagRECT& pageBox) {
  tagRECT wanted;
  for (auto child = node.m_list.begin(); child != node.m_list.end(); ++child) {
    MergeWish(wanted, CalcCharExpand(**child, pageBox));
    // The area's full wish is already merged at this point, so the limit changes the area's own
    // values and not what the column asks for.
    if (node.Is(NodeType::Column) && child->Is(NodeType::Area)) KeepOffSiblings(node.m_list, child);
  }
  return wanted;
}

// What its content asks for does not pass through it.
bool HasFixedOutline(const NupaNode& node) {
  if (const NupaLFramed* frame = node.As<NupaLFramed>()) return frame->HasFlag(LFT_FormZone) || !IsTransparent(node);
  return node.Is(NodeType::Area) && !IsTransparent(node);
}

// Take expanded boxes that overlap by 100, with widths of 2000 on the left and 1900 on the right.
// With the gutter, 300 must be found: the left column first gives up the surplus of 100, then each
// side gives up half of the remaining 200. If the surplus covers everything, the narrower column
// is not touched.
void BalanceGutter(NupaLColumn& left, NupaLColumn& right) {
  const tagRECT leftBox = BoxPlusExpansion(left);
  const tagRECT rightBox = BoxPlusExpansion(right);
  const int32_t overlap = leftBox.right - rightBox.left + kMinGutter;
  if (overlap <= 0) return;

  const int32_t surplus = std::abs(Width(rightBox) - Width(leftBox));
  if (Width(leftBox) < Width(rightBox)) {
    right.m_expand2left += std::min(overlap, surplus);
  } else {
    left.m_expand2right -= std::min(overlap, surplus);
  }
  if (overlap <= surplus) return;

  const int32_t share = (overlap - surplus) / 2;
  right.m_expand2left = std::min(right.m_expand2left + share, 0);
  left.m_expand2right = std::max(left.m_expand2right - share, 0);
}

}  // namespace

tagRECT CalcCharExpand(NupaNode& node, const tagRECT& pageBox) {
  if (!node.m_shape.IsSet()) return {};
  if (node.Is(NodeType::TextLine)) return ExpandTo(node, WishOfLine(node));
  if (const NupaLTable* table = node.As<NupaLTable>()) return ExpandTo(node, WishOfTable(*table, pageBox));

  const NupaLMultiColumn* multiColumn = node.As<NupaLMultiColumn>();
  const tagRECT wanted = multiColumn ? WishOfMultiColumn(*multiColumn, pageBox) : WishOfChildren(node, pageBox);
  // The children have their values by now, but the node keeps its own unchanged and asks its
  // parent for no more than its box.
  if (HasFixedOutline(node)) return node.Box();
  if (IsVoidRect(wanted)) return wanted;
  // The union keeps the wish from falling short of the node's own box, and the intersection ends
  // it at the page's edges. Lines and tables return earlier and are not cut here.
  return ExpandTo(node, Intersection(Union(wanted, node.Box()), {0, 0, pageBox.right, pageBox.bottom}));
}

void BalanceColumnExpand(const NupaLFramed& frame) {
  for (const Ref<NupaLMultiColumn>& multiColumn : CollectNodes<NupaLMultiColumn>(frame)) {
    Ref<NupaLColumn> previous;
    for (const Ref<NupaLColumn>& column : multiColumn->m_columns) {
      if (previous) BalanceGutter(*previous, *column);
      previous = column;
    }
  }
}
