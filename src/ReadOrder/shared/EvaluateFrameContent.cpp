/*
 * Adds up points for and against framing a group of objects. Nested frames and tables are counted
 * first and can end the scoring; then come the gaps to the neighbours above and below, the edges
 * compared with the column, and the column's own proportions.
 */
#include "ReadOrder/shared/EvaluateFrameContent.h"

#include <cstdlib>

#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLMultiColumn.h"

namespace {

constexpr int32_t kNestedObjectPenalty = 100;
constexpr int32_t kCloseNeighbourPenalty = 20;
constexpr int32_t kHopelessPenalty = 80;
constexpr int32_t kStrongEvidence = 20;
constexpr int32_t kWeakEvidence = 10;

// In twips.
constexpr int32_t kMaxCloseGap = 50;
constexpr int32_t kMinWideGap = 201;
constexpr int32_t kMaxOverhang = 50;
constexpr int32_t kAlignmentLimit = 100;

constexpr int32_t kTallColumnRatio = 3;

struct Neighbour {
  NupaNodePtr node;
  int32_t gap = kMaxCoordinate;
};

void AddEvidence(FrameContentScores& scores, int32_t points, bool holds) {
  if (!holds) return;
  scores.firstLayout += points;
  scores.secondLayout += points;
}

// Gaps from 51 to 200 twips count neither way. A rule line gives its points at any distance, so
// one that is 30 twips away adds both a penalty of 20 and evidence of 10.
void ScoreNeighbour(const Neighbour& neighbour, FrameContentScores& scores) {
  if (!neighbour.node) return;
  if (neighbour.gap <= kMaxCloseGap) scores.penalty += kCloseNeighbourPenalty;
  AddEvidence(scores, kStrongEvidence, neighbour.gap >= kMinWideGap);
  AddEvidence(scores, kWeakEvidence, neighbour.node.Is(NodeType::RuleLine));
}

void ScoreNeighbourhood(const tagRECT& content, const NupaLColumn& column, FrameContentScores& scores) {
  Neighbour above, below;
  for (const NupaNodePtr& node : column.m_areas) {
    const tagRECT& box = node->Box();
    // The last node that ends above the content is kept, with the smallest gap of all such nodes.
    // The break below takes the first node that starts under the content, which relies on the
    // areas being listed from top to bottom.
    if (box.bottom <= content.top) above = {node, std::min(above.gap, content.top - box.bottom)};
    if (box.top >= content.bottom) {
      below = {node, box.top - content.bottom};
      break;
    }
  }
  ScoreNeighbour(above, scores);
  ScoreNeighbour(below, scores);
}

bool IsAligned(int32_t a, int32_t b) { return std::abs(a - b) < kAlignmentLimit; }

// A part without nodes enters the tests with the unset box.
void ScoreEdges(const NodeList& content, const NupaLColumn& column, FrameContentScores& scores) {
  NodeList innerNodes, outerNodes;
  // Splits the content into nodes that belong to the column itself and those that come from
  // elsewhere, such as floating objects. The last two tests reward outer nodes that reach at least
  // 201 twips above or below the inner ones.
  for (const NupaNodePtr& node : content) (node->m_Parent == &column ? innerNodes : outerNodes).push_back(node);
  const tagRECT inner = ShapeFromNodeList(innerNodes).boundingRect;
  const tagRECT outer = ShapeFromNodeList(outerNodes).boundingRect;
  const tagRECT both = Union(inner, outer);
  const tagRECT& box = column.Box();

  AddEvidence(scores, kStrongEvidence, ContainsHorizontally(Inflated(box, kMaxOverhang, 0), outer));
  AddEvidence(scores, kStrongEvidence, IsAligned(both.top, box.top));
  AddEvidence(scores, kWeakEvidence, IsAligned(both.left, box.left));
  AddEvidence(scores, kWeakEvidence, IsAligned(both.right, box.right));
  AddEvidence(scores, kStrongEvidence, inner.top - outer.top >= kMinWideGap);
  AddEvidence(scores, kStrongEvidence, outer.bottom - inner.bottom >= kMinWideGap);
}

}  // namespace

void EvaluateFrameContent(const NodeList& content, const NupaLColumn& column, FrameContentScores& scores) {
  for (const NupaNodePtr& node : content) {
    if (node.Is(NodeType::Frame) || IsTableArea(node)) scores.penalty += kNestedObjectPenalty;
  }
  // One nested object already costs 100 and ends the scoring here. Penalties that the caller
  // brings along count too.
  if (scores.penalty >= kHopelessPenalty) return;

  const tagRECT box = ShapeFromNodeList(content).boundingRect;
  ScoreNeighbourhood(box, column, scores);
  ScoreEdges(content, column, scores);
  const Ref<NupaLMultiColumn> multiColumn = column.m_Parent.As<NupaLMultiColumn>();
  AddEvidence(scores, kStrongEvidence, multiColumn && multiColumn->m_columns.size() == 1);
  // The height test guards the division. The quotient is cut to a whole number, so a column 2999
  // high around content 1000 high gives 2 and gets no points.
  AddEvidence(scores, kStrongEvidence, Height(box) > 0 && Height(column.Box()) / Height(box) >= kTallColumnRatio);
}
