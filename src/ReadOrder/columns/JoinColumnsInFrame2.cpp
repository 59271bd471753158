/*
 * Merges the members of each column group in a multi-column into one column, going from left to
 * right. A group is first reduced to a stack without overlaps, then loses its misfits and overwide
 * columns, and what remains goes into its topmost column. The shape object is shared by all groups
 * and used for measuring gaps, and each finished column serves as the left neighbour when the next
 * group is judged.
 */
#include "ReadOrder/columns/JoinColumnsInFrame2.h"

#include "Nupa/base/NodeSort.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLMultiColumn.h"
#include "Nupa/layout/NupaLRuleLine.h"
#include "Nupa/layout/SideLists.h"
#include "ReadOrder/columns/ColumnGrouping.h"
#include "ReadOrder/columns/GroupMisfits.h"
#include "ReadOrder/detector/CROD.h"

namespace {

constexpr int32_t kMaxExtraWidth = 400;     // twips beyond the widest column of areas
constexpr int32_t kMaxAttachedGap = 400;    // twips
constexpr int32_t kRuleLineShiftPart = 40;  // of the column's width

// Within the height of the multi-column, across the whole page.
NupaNodeShapeObject ShapesOfChildren(const NupaLMultiColumn& multiColumn, int32_t pageWidth) {
  // Spans the page's width, so that gaps are measured beyond the multi-column's own sides; without
  // shapes or with a void band the bounds are dropped.
  const tagRECT band{0, multiColumn.Box().top, pageWidth, multiColumn.Box().bottom};
  const bool isSet = !multiColumn.m_shape.rects.empty() && !IsVoidRect(band);
  NupaNodeShapeObject shapes(isSet ? band : NupaNodeShapeObject::kUnbounded);
  shapes.AddNodes(multiColumn.m_frames);
  shapes.AddNodes(ToNodeList(multiColumn.m_columns));
  shapes.Build();
  return shapes;
}

// Deals with the loser of two members that stand beside each other; true when that is the upper one.
bool SettleConflict(const NupaNodePtr& upper, const NupaNodePtr& lower, NupaLMultiColumn& multiColumn,
                    NupaNodeShapeObject& shapes) {
  const auto takeOut = [&](bool upperLoses) {
    multiColumn.RemoveColumn(upperLoses ? upper : lower);
    shapes.RemoveNode(upperLoses ? upper : lower);
    return upperLoses;
  };

  if (upper.Is(NodeType::Column) != lower.Is(NodeType::Column)) {
    // Between a column and something else the narrower one loses; at equal width the lower one
    // does.
    return takeOut(Width(upper->Box()) < Width(lower->Box()));
  }
  if (upper.Is(NodeType::Column)) {
    // Of two columns the one with less text is dissolved, and a tie goes against the upper.
    const bool upperLoses = upper->CalcTextLineAreaSize() <= lower->CalcTextLineAreaSize();
    multiColumn.DissolveColumn(upperLoses ? upper : lower);
    return upperLoses;
  }
  // From here on neither is a column. An area beats anything else, and text beats a picture. Apart
  // from the picture case, the loser only misses the stack and stays in the multi-column.
  if (!lower.Is(NodeType::Area)) return false;
  if (!upper.Is(NodeType::Area)) return true;
  if (IsPictureArea(upper) != IsPictureArea(lower)) return takeOut(IsPictureArea(upper));
  return ShapeSurface(upper->m_shape) <= ShapeSurface(lower->m_shape);
}

// From top to bottom, no two beside each other.
NodeList StackMembers(const ColumnGroup& group, NupaLMultiColumn& multiColumn, NupaNodeShapeObject& shapes) {
  NodeList nodes = group.seeds;
  nodes.insert(nodes.end(), group.members.begin(), group.members.end());
  SortNodesByKey(nodes, NodeKey::Top);

  NodeList stack;
  for (const NupaNodePtr& node : nodes) {
    // Boxes that merely touch count as stacked.
    if (stack.empty() || stack.back()->Box().bottom <= node->Box().top) {
      stack.push_back(node);
    } else if (SettleConflict(stack.back(), node, multiColumn, shapes)) {
      // Needs no comparison with the member before: that one ends no lower than the replaced
      // node's top, and by the sort order the new node starts no higher than that.
      stack.back() = node;
    }
  }
  return stack;
}

// A column among them is dissolved. The member above is then judged again, as its neighbour has changed.
template <class Predicate>
void ExpelMembers(NodeList& members, NupaLMultiColumn& multiColumn, Predicate mustGo) {
  for (auto entry = members.begin(); entry != members.end();) {
    const GroupMember member{*entry, entry == members.begin() ? nullptr : *std::prev(entry),
                             std::next(entry) == members.end() ? nullptr : *std::next(entry)};
    if (!mustGo(member)) {
      ++entry;
      continue;
    }
    multiColumn.DissolveColumn(member.node);
    entry = members.erase(entry);
    // With members A, B and C, the loss of B makes C the lower neighbour of A, so the loop returns
    // to A. It still ends, because each return has shortened the list by one.
    if (entry != members.begin()) --entry;
  }
}

// Columns of frames that stand apart and are much wider than any column of areas.
void ExpelOverwideColumns(NodeList& members, NupaLMultiColumn& multiColumn) {
  int32_t widest = 0;
  for (const Ref<NupaLColumn>& column : NodesOf<NupaLColumn>(members)) {
    if (HasChildOfType(*column, NodeType::Area)) widest = std::max(widest, Width(column->Box()));
  }
  // No column holds an area, so there is no width to compare with.
  if (widest == 0) return;

  ExpelMembers(members, multiColumn, [widest](const GroupMember& member) {
    const tagRECT& box = member.node->Box();
    // With a widest column of 4000, one of 4400 stays and one of 4500 goes if its gaps exceed 400
    // on both sides. A column with an area cannot exceed the maximum it took part in, so only
    // others are affected.
    return member.node.Is(NodeType::Column) && Width(box) > widest + kMaxExtraWidth &&
           (!member.above || box.top - member.above->Box().bottom > kMaxAttachedGap) &&
           (!member.below || member.below->Box().top - box.bottom > kMaxAttachedGap);
  });
}

bool IsRuleLineOf(const NupaNode& node, const NupaLColumn& column) {
  const NupaLRuleLine* line = node.As<NupaLRuleLine>();
  if (!line || !line->IsHorizontal() || !ContainsHorizontally(column.m_extShape.boundingRect, line->Box()))
    return false;
  // The column's box is moved left by a fortieth of its width. A column from 1000 to 5000 is
  // tested as 900 to 4900, so a line may start slightly left of the text but must end before the
  // right edge.
  return ContainsHorizontally(Translated(column.Box(), -(Width(column.Box()) / kRuleLineShiftPart), 0), line->Box());
}

// Into the first column among them; null when there is none.
Ref<NupaLColumn> MergeMembers(const NodeList& members, NupaLMultiColumn& multiColumn) {
  const std::vector<Ref<NupaLColumn>> columns = NodesOf<NupaLColumn>(members);
  if (columns.empty()) return nullptr;

  // The members run from top to bottom, so this is the topmost column; nodes above it are added to
  // it as well.
  const Ref<NupaLColumn>& target = columns.front();
  for (const NupaNodePtr& node : members) {
    if (node == target) continue;
    if (const Ref<NupaLColumn> column = node.As<NupaLColumn>()) {
      NupaLMultiColumn::MergeColumns(target, column);
    } else if (node.Is(NodeType::Area) || node.Is(NodeType::Frame) || IsRuleLineOf(*node, *target)) {
      NupaLMultiColumn::AddAreaToColumnGrowShape(*target, node);
      // The node now belongs to the column and must not remain listed as a loose frame too.
      EraseNode(multiColumn.m_frames, node);
    }
  }
  return target;
}

}  // namespace

void JoinColumnsInFrame2(const CROD& rod, NupaLMultiColumn& multiColumn) {
  if (multiColumn.m_columns.empty()) return;
  NupaNodeShapeObject shapes = ShapesOfChildren(multiColumn, rod.m_pageRect.right);
  const std::list<ColumnGroup> groups = GroupColumns(multiColumn, shapes);

  tagRECT leftColumn;
  for (auto group = groups.begin(); group != groups.end(); ++group) {
    // The last group has no right neighbour and gets a void box, which the misfit test treats as
    // absent.
    const tagRECT rightGroup = std::next(group) == groups.end() ? tagRECT{} : std::next(group)->bounds;
    NodeList members = StackMembers(*group, multiColumn, shapes);
    ExpelMembers(members, multiColumn, [&](const GroupMember& member) {
      return IsGroupMisfit(member, {multiColumn.Box(), group->bounds, leftColumn, rightGroup}, shapes);
    });
    // Comes after the misfits have gone, so that they neither set the greatest width nor count as
    // close neighbours.
    ExpelOverwideColumns(members, multiColumn);
    // A group that yields no column leaves the previous one in place as the left neighbour.
    if (const Ref<NupaLColumn> column = MergeMembers(members, multiColumn)) leftColumn = column->Box();
  }
  multiColumn.UpdateShape(false);
}
