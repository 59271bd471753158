// Cuts a piece where its left or right edge jumps.
//
// The edges are those of the counted lines, but the marks go by position among all lines.
#include "Nupa/geometry/IntStatistics.h"
#include "ParaDetect/lines/LineLetters.h"
#include "ParaDetect/paragraphs/CutRules.h"
#include "ParaDetect/paragraphs/LineStatistics.h"

namespace {

constexpr int32_t kMinLinesForBlocks = 6;
constexpr int32_t kMinBlockLines = 4;
// Twips.
constexpr int32_t kEdgeJump = 504;
constexpr int32_t kNearLeftEdge = 144;

// A line that is far short on one side, before one that is far short on the other:
//
//   |      xxxxx|      |xxxxx      |
//   |xxxxx      |      |      xxxxx|
void CutMirroredLines(const TextLines& lines, const LineEdges& edges, int32_t areaWidth) {
  const int32_t far = areaWidth / 3;
  for (size_t index = 0; index < edges.leftSteps.size(); ++index) {
    const int32_t left = edges.lefts[index];
    const int32_t right = edges.rights[index];
    const int32_t leftStep = edges.leftSteps[index];
    const int32_t rightStep = std::abs(edges.rightSteps[index]);
    if ((right == 0 && left > far && leftStep == left && rightStep > far) ||
        (left == 0 && right > far && rightStep == right && std::abs(leftStep) > far)) {
      lines[index]->MustCutAfter = true;
    }
  }
}

// One side of the counted lines.
struct Edge {
  Edge(IntSpan rooms, IntSpan steps, int32_t window)
      : rooms(rooms), steps(steps), reach(window / 2), usual(VectorModeWindow(rooms, window)) {}

  // Most lines keep to it, and some jump far away from it.
  bool IsBrokenByJump() const {
    return usual.count > std::max<int64_t>(std::ssize(rooms) / 2, kMinBlockLines - 1) &&
           (VectorMax(steps) > kEdgeJump || VectorMin(steps) < -kEdgeJump);
  }
  bool LeavesLinesForBlock() const { return std::ssize(rooms) - usual.count >= kMinBlockLines; }

  IntSpan rooms;
  IntSpan steps;
  int32_t reach;
  WindowMode usual;
};

// Sets apart each block of lines that share a room off the usual edge. True when there was one.
bool CutBlocks(const NupaLArea& piece, const TextLines& lines, const Edge& edge) {
  bool found = false;
  for (size_t first = 0; first < edge.steps.size(); ++first) {
    if (std::abs(edge.rooms[first] - edge.usual.value) <= edge.reach) continue;
    size_t end = first + 1;
    while (end < edge.rooms.size() && edge.rooms[end] == edge.rooms[first]) ++end;
    if (end - first < kMinBlockLines) continue;

    found = true;
    if (lines[first] != piece.m_list.front()) lines[first]->MustCut = true;
    if (end < edge.steps.size()) lines[end]->MustCut = true;
    first = end;
  }
  return found;
}

// Behind lines that are flush right and far in from the left, as a sender's address is.
void CutAfterRightFlushLines(const TextLines& lines, const LineEdges& edges) {
  int32_t indentedLines = 0;
  for (size_t index = 0; index < edges.rights.size(); ++index) {
    if (edges.rights[index] == 0) {
      indentedLines = edges.lefts[index] < kEdgeJump ? 0 : indentedLines + 1;
    } else if (indentedLines >= 2 && !StartsInLowerCase(*lines[index]) && edges.lefts[index] < kNearLeftEdge) {
      lines[index]->MustCut = true;
      return;
    }
  }
}

}  // namespace

void CutByLineWidth(NupaLArea& piece, const NupaLArea& area) {
  const TextLines lines = LinesOf(piece);
  const LineEdges edges(lines);
  CutMirroredLines(lines, edges, Width(area.Box()));
  if (edges.Count() < kMinLinesForBlocks) return;

  const Edge left(edges.lefts, edges.leftSteps, EdgeWindow(area));
  if (left.IsBrokenByJump() && left.LeavesLinesForBlock() && CutBlocks(piece, lines, left)) return;

  const Edge right(edges.rights, edges.rightSteps, EdgeWindow(area));
  if (right.IsBrokenByJump()) {
    if (right.LeavesLinesForBlock()) CutBlocks(piece, lines, right);
  } else if (right.usual.value == 0 && right.usual.count >= 2) {
    CutAfterRightFlushLines(lines, edges);
  }
}
