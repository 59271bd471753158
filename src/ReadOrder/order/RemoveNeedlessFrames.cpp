/*
 * Decides whether the frames on a page are worth keeping, and dissolves the transparent ones if
 * not. A scan adds up the surface and letters of the areas that flow in the frames and remembers
 * the last frame it visited. That one frame settles the matter for the whole page: if it is marked
 * to stay, or the page is sparse, no frame is dissolved and only its headers and footers are moved
 * out to the page.
 */
#include "ReadOrder/order/RemoveNeedlessFrames.h"

#include <deque>

#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/SideLists.h"
#include "Nupa/logical/NupaLogPage.h"

namespace {

constexpr int32_t kMaxSparseLetters = 50;
constexpr float kMinSparseSurfaceRatio = 10.0f;  // of the frames to their content
constexpr uint32_t kStaysFrame = LFT_HaveToBeFrame | LFT_FormZone;

using Frames = std::vector<Ref<NupaLFramed>>;

// Totals over all frames scanned, not figures for a single frame.
struct FramedContent {
  double surface = 0.0;
  int32_t letters = 0;
  Ref<NupaLFramed> lastFrame;  // that the scan visited
};

NodeList ColumnContent(const NupaLFramed& frame) {
  NodeList content;
  for (const Ref<NupaLMultiColumn>& multiColumn : frame.m_multiColumns) {
    for (const Ref<NupaLColumn>& column : multiColumn->m_columns) {
      content.insert(content.end(), column->m_list.begin(), column->m_list.end());
    }
  }
  return content;
}

// Those in its columns, and those in the columns of the frames that stand there.
NodeList FlowingAreas(const NupaLFramed& frame) {
  NodeList areas;
  for (const NupaNodePtr& node : ColumnContent(frame)) {
    if (node.Is<NupaLArea>()) {
      areas.push_back(node);
    } else if (const NupaLFramed* nested = node->As<NupaLFramed>()) {
      for (const NupaNodePtr& inner : ColumnContent(*nested)) CollectNodesOfType(*inner, NodeType::Area, areas);
    }
  }
  return areas;
}

FramedContent MeasureContent(const Frames& pageFrames) {
  FramedContent content;
  // Breadth first, with the queue growing as nested frames are found. `lastFrame` holds its own
  // reference, so the frame outlives its place in the queue.
  for (std::deque queue(pageFrames.begin(), pageFrames.end()); !queue.empty(); queue.pop_front()) {
    const NupaLFramed& frame = *(content.lastFrame = queue.front());
    const NodeList areas = FlowingAreas(frame);
    for (const NupaNodePtr& area : areas) {
      content.surface += ShapeSurface(area->m_shape);
      content.letters += area->m_charNumber;
    }
    // Only a frame without flowing areas is searched for inner ones. If F holds nothing but the
    // frames G and H, the scan visits F, G, H and ends with H.
    if (areas.empty() && !frame.HasFlag(kStaysFrame)) {
      std::ranges::copy(NodesOf<NupaLFramed>(frame.m_list), std::back_inserter(queue));
    }
  }
  return content;
}

// 30 letters on a surface of 150,000 in frames of 2,000,000 give a ratio of about 13 and count as
// sparse. The tests for zero come first, so the division is never by zero and a page without
// letters is not sparse.
bool IsSparse(const FramedContent& content, const Frames& pageFrames) {
  double framesSurface = 0.0;
  for (const Ref<NupaLFramed>& frame : pageFrames) framesSurface += ShapeSurface(frame->m_shape);
  return content.letters > 0 && content.letters <= kMaxSparseLetters && content.surface > 0.0 &&
         static_cast<float>(framesSurface) / static_cast<float>(content.surface) > kMinSparseSurfaceRatio;
}

void LiftHeadersAndFooters(NupaLFramed& frame, NupaLogPage& page) {
  bool lifted = false;
  for (const Ref<NupaLArea>& area : NodesOf<NupaLArea>(frame.m_frames)) {
    if (!(area->m_sign & SGN_HeaderORFooter)) continue;
    frame.RemoveFrame(area);
    AppendChildNode(page, area);
    frame.RecalcShape();
    lifted = true;
  }
  // A transparent frame that gave something up shrinks to the boxes of the children it still has.
  if (lifted && IsTransparent(frame)) frame.m_shape = NupaShape(UnionOfLayoutBoxes(frame.m_list));
}

}  // namespace

void RemoveNeedlessFrames(NupaLogPage& page) {
  const Frames pageFrames = NodesOf<NupaLFramed>(page.m_list);
  if (pageFrames.empty()) return;

  const FramedContent content = MeasureContent(pageFrames);
  // `lastFrame` is set here, as at least one page frame was scanned. The mark is one of those in
  // `kStaysFrame`, which the next test looks for.
  if (IsSparse(content, pageFrames)) content.lastFrame->m_frameTypeFlags |= LFT_HaveToBeFrame;
  if (content.lastFrame->HasFlag(kStaysFrame)) {
    LiftHeadersAndFooters(*content.lastFrame, page);
    return;
  }

  for (const Ref<NupaLFramed>& frame : pageFrames) {
    if (!IsTransparent(*frame)) continue;
    // The children move out before the frame is discarded, so that they survive it.
    MoveNodesToParent(frame->m_list, page);
    DiscardNode(frame);
  }
}
