// Places the page's vertical rule lines between the columns that they separate.
#include "Nupa/base/NodeSort.h"
#include "Nupa/layout/NupaLMultiColumn.h"
#include "Nupa/layout/NupaLRuleLine.h"
#include "Nupa/logical/NupaLogPage.h"
#include "ReadOrder/detector/CROD.h"
#include "ReadOrder/shared/RuleLineKinds.h"

namespace {

using RuleLines = std::vector<Ref<NupaLRuleLine>>;

// A separator must be taller than this share of its multi-column, and still shorter than the
// whole: between 800 and 1000 for a height of 1000.
constexpr double kMinHeightShare = 0.8;

// The first line in each gap between the columns.
RuleLines FindLinesInGaps(const NupaLMultiColumn& multiColumn, const RuleLines& lines) {
  // The gaps are those between neighbours in this list, so the columns must stand in it from left
  // to right.
  const std::vector<Ref<NupaLColumn>> columns = NodesOf<NupaLColumn>(multiColumn.m_list);
  RuleLines found;
  for (const Ref<NupaLRuleLine>& line : lines) {
    if (VerticalOverlap(line->Box(), multiColumn.Box()) <= 1) continue;
    for (size_t right = 1; right < columns.size(); ++right) {
      const auto isInGap = [&](const Ref<NupaLRuleLine>& other) {
        return other->Box().left > columns[right - 1]->Box().right && other->Box().right < columns[right]->Box().left;
      };
      if (!isInGap(line)) continue;
      // A second line in a gap is dropped. With at most one line for each gap,
      // `SeparateAllColumns` can tell from the number alone whether every gap is filled.
      if (std::ranges::none_of(found, isInGap)) found.push_back(line);
      break;
    }
  }
  return found;
}

bool SeparateAllColumns(const RuleLines& lines, const NupaLMultiColumn& multiColumn) {
  const int32_t height = Height(multiColumn.Box());
  // Three columns need two lines. The whole child list is counted, so a multi-column that already
  // holds its separators has five children and is passed over.
  return lines.size() + 1 == multiColumn.m_list.size() && std::ranges::all_of(lines, [height](const auto& line) {
           return Height(line->Box()) < height && Height(line->Box()) > kMinHeightShare * height;
         });
}

}  // namespace

void CROD::InsertColumnSeparatorRuleLines() {
  RuleLines vertical = NodesOf<NupaLRuleLine>(m_logPage->m_list);
  std::erase_if(vertical, [](const auto& line) { return !IsUprightRuleLine(line); });

  for (const Ref<NupaLMultiColumn>& multiColumn : NodesOf<NupaLMultiColumn>(m_logPage->m_list)) {
    // Sorted from left to right, the lines match the gaps one by one in the loop below.
    const RuleLines separators = SortedByKey(FindLinesInGaps(*multiColumn, vertical), NodeKey::Left);
    if (!SeparateAllColumns(separators, *multiColumn)) continue;
    NodePosition column = multiColumn->m_list.begin();
    for (const Ref<NupaLRuleLine>& line : separators) {
      // The position moves on to the next column first, and the line goes in before that column.
      // Three columns and two lines end up alternating, with a column at either end.
      InsertChildNodeBefore(*multiColumn, ++column, line);
      // A line that has been placed is not offered to the multi-columns that follow.
      EraseNode(vertical, line);
    }
  }
}
