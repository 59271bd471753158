/*
 * Looks at a multi-column with exactly one column and at most 50 letters. The areas, frames and
 * rule lines in it go into one shape index together with the objects of the frame, so that the
 * free space beside each piece can be measured. When each piece stays narrow even with that space,
 * and nothing foreign overlaps the multi-column, its content is wrapped in a frame.
 */
#include "ReadOrder/multicolumn/DropLittleMultiColumn.h"

#include "Nupa/geometry/NupaNodeShapeObject.h"
#include "Nupa/layout/NupaLFramed.h"
#include "ReadOrder/multicolumn/MultiFrame.h"

namespace {

constexpr int32_t kMaxLetters = 50;
constexpr int32_t kMaxWidth = 5760;  // twips
constexpr float kMaxFrameShare = 0.25f;

int32_t CountLetters(const NupaLColumn& column) {
  int32_t letters = 0;
  for (const NupaNodePtr& area : CollectNodesOfType(column, NodeType::Area)) letters += area->m_charNumber;
  return letters;
}

// With the free space on both sides, as far as the frame goes.
int32_t WidenedWidth(const NupaNodePtr& node, NupaNodeShapeObject& shapes, const tagRECT& frame) {
  if (shapes.Records().empty()) return Width(frame);
  const tagRECT& box = node->Box();
  const NeighbourGaps gaps = shapes.GapsAround(*shapes.Find(node));
  if (gaps.HasOverlap()) return Width(box);
  // Each side adds the smaller of the way to the frame's edge and the gap to the neighbour. A box
  // from 1000 to 3000 in a frame from 0 to 12000, with gaps of 500 and 4000, gives 2000 + 500 +
  // 4000 = 6500.
  return Width(box) + std::min(box.left - frame.left, gaps.left) + std::min(frame.right - box.right, gaps.right);
}

// The content of its own column counts too, which keeps a short heading in the flow.
bool IsBlocked(const NupaLMultiColumn& multiColumn, NupaNodeShapeObject& shapes) {
  const auto hits = shapes.FindOverlapping(multiColumn.m_shape, NupaNodeShapeObject::OverlapTest::Boxes);
  return std::any_of(hits.begin(), hits.end(), [&](NupaNodeShapeObject::Position hit) {
    return !hit->node.Is(NodeType::RuleLine) && hit->node->m_Parent != &multiColumn;
  });
}

}  // namespace

void DropLittleMultiColumn(NupaLMultiColumn& multiColumn, const NupaLFramed& frame) {
  if (multiColumn.m_columns.size() != 1) return;
  const NupaLColumn& column = *multiColumn.m_columns.front();
  if (CountLetters(column) > kMaxLetters) return;

  NodeList objects;
  frame.CollectFrames(objects);
  const NodeList content = CollectNodesOfTypes(column, {NodeType::Area, NodeType::Frame, NodeType::RuleLine});
  NupaNodeShapeObject shapes;
  shapes.AddNodes(objects);
  shapes.AddNodes(content);
  shapes.Build();

  const bool isNarrow = std::all_of(content.begin(), content.end(), [&](const NupaNodePtr& node) {
    const int32_t width = WidenedWidth(node, shapes, frame.Box());
    // Both limits must hold: in a frame 12000 wide the quarter, 3000, is the tighter one.
    return width <= kMaxWidth && static_cast<float>(width) <= kMaxFrameShare * static_cast<float>(Width(frame.Box()));
  });
  if (isNarrow && !IsBlocked(multiColumn, shapes)) WrapContentInMultiFrame(multiColumn, multiColumn.Box());
}
