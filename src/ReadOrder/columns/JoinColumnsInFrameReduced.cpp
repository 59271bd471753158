/*
 * Weighs runs of neighbouring children by surface and turns the heaviest into columns. RunSearch
 * only reads: it yields a half-open index range, which BuildColumns then walks to open or continue
 * columns. The entry function works on a copy of the child list, because building moves nodes
 * between lists, and the indices of the run refer to that copy. With the same indices it anchors
 * the children outside the run to the multi-column.
 */
#include "ReadOrder/columns/JoinColumnsInFrameReduced.h"

#include <span>

#include "Nupa/layout/NupaLMultiColumn.h"
#include "Nupa/layout/SideLists.h"
#include "ReadOrder/shared/OwnColumn.h"

namespace {

constexpr int32_t kMinGutter = 100;  // twips
constexpr size_t kMaxFramedAreas = 1;

using Nodes = std::span<const NupaNodePtr>;

struct Run {
  size_t first = 0;
  size_t end = 0;
  int64_t weight = 0;
};

int64_t WeightOf(const NupaNode& node) {
  const auto surface = static_cast<int64_t>(ShapeSurface(node.m_shape));
  // A column counts double, so it outweighs loose objects of the same surface: 3,000,000 as a
  // column weighs 6,000,000.
  return node.Is(NodeType::Column) ? 2 * surface : surface;
}

class RunSearch {
 public:
  explicit RunSearch(Nodes children) : m_children(children) {}

  // Without weight when there is none.
  Run FindHeaviest() {
    Run best;
    for (size_t first = 0; first < m_children.size() && !ExceedsFramedAreas(m_children[first]); ++first) {
      const Run run = RunFrom(first);
      // Only a greater weight replaces the best, so the first of equal runs wins and one without
      // surface is never taken.
      if (run.weight > best.weight) best = run;
    }
    return best;
  }

 private:
  // Counts the areas of a frame, also of one that is all there is in a column. The count runs on over the whole search.
  bool ExceedsFramedAreas(const NupaNodePtr& node) {
    const NupaLColumn* column = node->As<NupaLColumn>();
    const NupaNodePtr& content = column && column->m_areas.size() == 1 ? column->m_areas.front() : node;
    if (!content.Is(NodeType::Frame)) return false;
    CollectNodesOfType(*content, NodeType::Area, m_framedAreas);
    return m_framedAreas.size() > kMaxFramedAreas;
  }

  // A node that starts above the end of the one before opens a column, which must keep clear of those to its left.
  Run RunFrom(size_t first) {
    Run run{first, first + 1, WeightOf(*m_children[first])};
    int32_t bottom = m_children[first]->Box().bottom;
    int32_t right = m_children[first]->Box().right;
    int32_t leftLimit = 0;
    for (; run.end < m_children.size() && !ExceedsFramedAreas(m_children[run.end]); ++run.end) {
      const tagRECT& box = m_children[run.end]->Box();
      const bool opensColumn = box.top < bottom;
      if (opensColumn) leftLimit = right;
      // With earlier columns ending at 2000, a node at 2100 ends the run and one at 2101 continues
      // it.
      if (leftLimit >= box.left - kMinGutter) break;
      run.weight += WeightOf(*m_children[run.end]);
      // A new column starts with its own bottom; otherwise a deep column to the left would make
      // its followers look like further columns.
      bottom = opensColumn ? box.bottom : std::max(bottom, box.bottom);
      right = std::max(right, box.right);
    }
    return run;
  }

  const Nodes m_children;
  NodeList m_framedAreas;
};

Ref<NupaLColumn> OpenColumn(NupaLMultiColumn& multiColumn, const NupaNodePtr& node) {
  const Ref<NupaLColumn> column = node.As<NupaLColumn>();
  if (!column) return AddOwnColumn(multiColumn, node);
  multiColumn.AddColumn(column);
  return column;
}

void ContinueColumn(NupaLColumn& column, const NupaNodePtr& node) {
  if (node.Is(NodeType::Column)) {
    column.AddAreas(node->m_list);
    DiscardNode(node);
  } else {
    column.AddArea(node);
  }
  column.RecalcShape();
}

void BuildColumns(NupaLMultiColumn& multiColumn, Nodes run) {
  Ref<NupaLColumn> column;
  int32_t right = 0;
  for (const NupaNodePtr& node : run) {
    // Copied because ContinueColumn may discard the node before its right edge is read.
    const tagRECT box = node->Box();
    if (!column || box.left - kMinGutter >= right) {
      column = OpenColumn(multiColumn, node);
      right = box.right;
    } else {
      ContinueColumn(*column, node);
      right = std::max(right, box.right);
    }
  }
  multiColumn.UpdateShape(false);
}

}  // namespace

void JoinColumnsInFrameReduced(NupaLMultiColumn& multiColumn) {
  const std::vector<NupaNodePtr> children = NodesOf(multiColumn.m_list);
  if (children.size() == 1) {
    if (const Ref<NupaLColumn> column = children.front().As<NupaLColumn>()) multiColumn.AddColumn(column);
    return;
  }

  const Run run = RunSearch(children).FindHeaviest();
  // Without a weighty run, or when the run reaches the last child, the multi-column stays as it
  // was.
  if (run.weight == 0 || run.end == children.size()) return;
  BuildColumns(multiColumn, Nodes(children).subspan(run.first, run.end - run.first));
  for (size_t index = 0; index < children.size(); ++index) {
    if (index >= run.first && index < run.end) continue;
    // With a run from 2 up to 5 among seven children, 0 and 1 go before it, 5 and 6 after it.
    children[index]->m_placeAfter = index >= run.end;
    children[index]->m_anchor = &multiColumn;
  }
}
