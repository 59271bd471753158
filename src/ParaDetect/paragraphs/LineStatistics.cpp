/*
 * Reduces an area's lines to one usual baseline distance and one alignment, independently of each
 * other. For the distance, neighbouring baselines are compared across the area's tree, and the
 * result is also stored in the area. For the alignment, the counted lines become parallel lists of
 * edges and steps, and a judge tries the left edge, then the right edge, then the centres.
 */
#include "ParaDetect/paragraphs/LineStatistics.h"

#include <optional>

#include "Nupa/geometry/IntStatistics.h"

namespace {

// --- Line spacing; twips. ---

constexpr int32_t kDistanceWindow = 36;
constexpr int32_t kDistanceGrid = 12;
constexpr int32_t kMaxLinesPerGap = 3;
constexpr double kClearlyBelow = 0.9;
constexpr double kClearlyAbove = 1.1;
constexpr int32_t kMaxStrayDistances = 2;
constexpr int32_t kMinAgreeingDistances = 11;

// Lines and paragraphs form one chain, which anything else breaks.
void CollectDistances(const NupaNode& node, const NupaLTextLine*& previous, std::vector<int32_t>& distances) {
  // `previous` is a reference so that the chain runs on from one paragraph's last line to the next
  // one's first.
  for (const NupaNodePtr& child : node.m_list) {
    if (child.Is<NupaLPara>()) {
      CollectDistances(*child, previous, distances);
      continue;
    }
    const NupaLTextLine* line = child->As<NupaLTextLine>();
    if (line && previous) distances.push_back(line->m_BaseLine - previous->m_BaseLine);
    previous = line;
  }
}

// How many lines at the pitch make up the distance; 0 when it is no such multiple.
int32_t LinesInGap(int32_t distance, int32_t pitch, int32_t fewest) {
  // The tolerance grows with the lines: at a pitch of 240, a distance of 500 is 260 off one line
  // but 20 off two, within 72, so it holds 2.
  for (int32_t lines = fewest; lines <= kMaxLinesPerGap; ++lines) {
    if (std::abs(distance - lines * pitch) < lines * kDistanceWindow) return lines;
  }
  return 0;
}

int32_t PitchWithBlankLines(const std::vector<int32_t>& distances, int32_t smallest) {
  std::vector<int32_t> pitches;
  // Brings the distances down to one line before the vote: over a smallest of 240, distances of
  // 240, 480 and 720 all count as 240, and misfits are left out.
  for (const int32_t distance : distances) {
    if (const int32_t lines = LinesInGap(distance, smallest, 1)) pitches.push_back(distance / lines);
  }
  return VectorMode(pitches, kDistanceGrid);
}

int32_t UsualDistance(const std::vector<int32_t>& distances) {
  if (distances.size() < 2) return distances.empty() ? 0 : distances.front();
  const int32_t common = VectorModeWindow(distances, kDistanceWindow).value;
  const int32_t smallest = NearestOnGrid(VectorMin(distances), kDistanceGrid);
  if (std::abs(smallest - common) <= kDistanceWindow) return common;
  if (smallest >= common) return 0;
  if (LinesInGap(common, smallest, 2) != 0) return PitchWithBlankLines(distances, smallest);

  // A few tight lines must not set the pitch of a long text: with 300 common and 200 smallest, up
  // to two distances below 270 are overlooked if at least 11 exceed 220.
  const bool smallestIsStray =
      CountLess(distances, static_cast<int32_t>(common * kClearlyBelow)) <= kMaxStrayDistances &&
      CountGreater(distances, static_cast<int32_t>(smallest * kClearlyAbove)) >= kMinAgreeingDistances;
  if (smallestIsStray) return VectorMode(distances, kDistanceGrid);
  return smallest >= kDistanceWindow ? smallest : 0;
}

// --- Alignment ---

constexpr int32_t kFewLines = 3;
constexpr int32_t kMinLinesOnTwoEdges = 11;
constexpr int32_t kMinLinesOnLooseRightEdge = 5;
// Letters per line, below which lines are not taken for justified.
constexpr int32_t kMinJustifiedLetters = 20;
constexpr int32_t kMinJustifiedAsianLetters = 5;
// Twips.
constexpr int32_t kSteadySpread = 36;
constexpr int32_t kSteadyStepSpread = 18;
constexpr int32_t kMaxSteadyStep = 36;
constexpr int32_t kMaxRightOverhang = 144;
constexpr int32_t kMinFirstLineShortfall = 666;

class AlignmentJudge {
 public:
  AlignmentJudge(const NupaLArea& area, const TextLines& lines, bool strict)
      : m_area(area), m_edges(lines), m_count(m_edges.Count()), m_window(EdgeWindow(area)), m_strict(strict) {}

  _LE_ALIGNMENT Judge() const {
    if (m_count == 0) return L_ALIGN_NOSET;
    if (m_count <= kFewLines) return JudgeFewLines();

    const WindowMode leftEdge = VectorModeWindow(m_edges.lefts, m_window);
    if (!IsFlushLeft(leftEdge)) {
      if (IsFlushRight(std::nullopt)) return L_ALIGN_RIGHT;
      return VectorStdDev(m_edges.centres) <= kSteadySpread ? L_ALIGN_CENTERED : m_area.m_alignment;
    }
    // Comes before the right edge is tried, as lines of few letters may end alike by chance.
    if (HasShortLines()) return L_ALIGN_LEFT;
    if (IsFlushRight(leftEdge.count)) return L_ALIGN_JUSTIFIED;
    return IsFirstLineApart() ? kFirstLineApart : L_ALIGN_LEFT;
  }

 private:
  _LE_ALIGNMENT JudgeFewLines() const {
    if (m_area.m_alignment == L_ALIGN_JUSTIFIED) return L_ALIGN_JUSTIFIED;
    // Also keeps a single line from `IsFirstLineApart`, which reads the first step and so needs
    // two lines.
    if (m_count == 1 || VectorStdDev(m_edges.centres) < kSteadySpread) return L_ALIGN_NOSET;
    return IsFirstLineApart() ? kFirstLineApart : L_ALIGN_NOSET;
  }

  bool IsFirstLineApart() const {
    std::vector<int32_t> widths;
    for (const Ref<NupaLTextLine>& line : m_edges.lines) widths.push_back(Width(line->Box()));
    // Widths from 900 to 8000 give the smaller of 2000 and 900: the first line must leave over 900
    // more room than the second.
    const int32_t shortfall = std::max(std::min(VectorMax(widths) / 4, VectorMin(widths)), kMinFirstLineShortfall);
    return m_edges.rightSteps.front() > shortfall;
  }

  bool HasShortLines() const {
    int32_t letters = 0;
    for (const Ref<NupaLTextLine>& line : m_edges.lines) letters += line->m_letters.Count();
    // Whole-number division: outside East Asian text, 79 letters on 4 lines average 19 and count
    // as short.
    return letters / m_count < (HasEastAsianText(m_area) ? kMinJustifiedAsianLetters : kMinJustifiedLetters);
  }

  // The first line may be indented, and the last may be short.
  bool HasSteadyLefts() const { return VectorStdDevRange(m_edges.lefts, 1, m_count) <= kSteadySpread; }
  bool HasSteadyRights() const { return VectorStdDevRange(m_edges.rights, 0, m_count - 1) <= kSteadySpread; }

  // Most lines have about the room of the line before them.
  bool MostlyKeepsEdge(const std::vector<int32_t>& steps, int32_t maxStep) const {
    // Steps instead of edges let an edge shift once halfway down: of the 9 steps between 10 lines,
    // 6 must agree.
    const WindowMode step = VectorModeWindow(steps, m_window);
    return std::abs(step.value) <= maxStep && step.count >= std::max(2 * (m_count - 1) / 3, kFewLines);
  }

  bool IsFlushLeft(WindowMode edge) const {
    if (edge.count < std::max(m_count / 2, 2)) {
      return MostlyKeepsEdge(m_edges.leftSteps, 0) && (!m_strict || HasSteadyLefts());
    }
    // Three of four lines are thin proof, so the lefts after the first must be steady too.
    if (edge.count >= m_count - 1) return edge.count != kFewLines || HasSteadyLefts();
    return StandsOnTwoLeftEdges(edge, VectorModeWindow(m_edges.lefts, m_window, edge.value));
  }

  bool StandsOnTwoLeftEdges(WindowMode edge, WindowMode second) const {
    const int32_t onEdges = edge.count + second.count;
    // Indented first lines can do this: 8 lines at the margin and 4 at the indent make all 12.
    if (onEdges == m_count) return true;
    const std::vector<int32_t>& steps = m_edges.leftSteps;
    // Leaves out the first step, which an indented first line makes large.
    if (MostlyKeepsEdge(steps, 0) && VectorStdDevRange(steps, 1, steps.size()) < kSteadyStepSpread) return true;
    if (second.count < 2 && (edge.count < kFewLines || edge.count < m_count - 2)) return false;
    if (!m_strict && onEdges >= std::max(4 * m_count / 5, kMinLinesOnTwoEdges)) return true;

    const auto isOffEdges = [&](int32_t room) { return room != edge.value && room != second.value; };
    return onEdges == m_count - 1 && (isOffEdges(m_edges.lefts.back()) || isOffEdges(m_edges.lefts.front()));
  }

  // With the number of lines on the left edge, when they are flush left.
  bool IsFlushRight(std::optional<int32_t> onLeftEdge) const {
    const WindowMode edge = VectorModeWindow(m_edges.rights, m_window);
    const int32_t leastRoom = VectorMin(m_edges.rights);
    // Beside a flush left edge, as many lines on the right are enough: 7 and 7 of 10, where 8
    // would be needed alone.
    if (edge.count >= std::max(4 * m_count / 5, kFewLines) || (onLeftEdge && *onLeftEdge <= edge.count)) {
      return edge.count == kFewLines ? HasSteadyRights() : edge.value <= leastRoom + kMaxRightOverhang;
    }
    if (MostlyKeepsEdge(m_edges.rightSteps, kMaxSteadyStep)) return !m_strict || HasSteadyRights();
    // The loosest test, so the edge must also be the outermost.
    return !m_strict && edge.count >= std::max(2 * m_count / 3, kMinLinesOnLooseRightEdge) && edge.value == leastRoom;
  }

  const NupaLArea& m_area;
  // Has to stay above `m_count`, which is initialised from it.
  const LineEdges m_edges;
  const int32_t m_count;
  const int32_t m_window;
  const bool m_strict;
};

}  // namespace

LineEdges::LineEdges(const TextLines& all) {
  lines.reserve(all.size());
  for (std::vector<int32_t>* edges : {&lefts, &rights, &centres, &leftSteps, &rightSteps}) edges->reserve(all.size());
  for (const Ref<NupaLTextLine>& line : all) {
    if (!IsCountedLine(*line)) continue;
    // Runs before the line's own values are added, while `back()` is still the counted line
    // before: 700 of room, then 100, gives a step of 600.
    if (!lines.empty()) {
      leftSteps.push_back(lefts.back() - line->m_leftSpace);
      rightSteps.push_back(rights.back() - line->m_rightSpace);
    }
    lines.push_back(line);
    lefts.push_back(line->m_leftSpace);
    rights.push_back(line->m_rightSpace);
    centres.push_back(CenterX(line->Box()));
  }
}

int32_t EdgeWindow(const NupaLArea& area) { return HasEastAsianText(area) ? 2 * kCoarseGrid : kCoarseGrid; }

int32_t CalcLineDistances(NupaLArea& area) {
  std::vector<int32_t> distances;
  const NupaLTextLine* previous = nullptr;
  CollectDistances(area, previous, distances);
  // Written even when it is 0, so no earlier value survives.
  area.m_LSP = UsualDistance(distances);
  return area.m_LSP;
}

_LE_ALIGNMENT CalcLineAlignment(const NupaLArea& area, const TextLines& lines, bool strict) {
  // May return `kFirstLineApart`, which a caller has to handle before storing an alignment.
  return AlignmentJudge(area, lines, strict).Judge();
}
