// The cut rules that look at single lines and their neighbours.
#include "ParaDetect/paragraphs/CutRules.h"

#include "Nupa/base/NupaTextRun.h"
#include "Nupa/geometry/IntStatistics.h"
#include "Nupa/geometry/Units.h"
#include "ParaDetect/lines/LineGeometry.h"
#include "ParaDetect/paragraphs/LineStatistics.h"

namespace {

constexpr int32_t kMaxOrdinaryCellHeight = 400;  // twips
constexpr double kLargeLineFactor = 1.2;
constexpr int32_t kMaxSizeDiffPercent = 15;
constexpr int32_t kMaxSizeDiffAfterBulletPercent = 20;
constexpr int32_t kDropCapEdgeWindow = 64;  // twips

// Both limits must be passed. Where the usual size comes to 300 twips, the factor gives 360 and
// the fixed 400 decides; where it comes to 400, the line must exceed 480.
bool IsLargeLine(const NupaLTextLine& line, const NupaLArea& piece) {
  return line.m_CellHeight > kMaxOrdinaryCellHeight &&
         line.m_CellHeight > kLargeLineFactor * FontSizeToTwips(piece.m_mostFontSize);
}

bool HasOneSize(const NupaLTextLine& line) { return line.m_CellHeight == line.m_MaxCellHeight; }

bool ShareARunSize(const NupaLTextLine& a, const NupaLTextLine& b) {
  const std::vector<Ref<NupaTextRun>> runs = NodesOf<NupaTextRun>(a.m_list);
  const auto size = [](const Ref<NupaTextRun>& run) { return run->m_cellHeight; };
  return std::ranges::find_first_of(runs, NodesOf<NupaTextRun>(b.m_list), {}, size, size) != runs.end();
}

// A difference of 18 percent is accepted after a bullet line but not after another one. Where
// either line mixes sizes, its height alone proves little, so a single run height found in both
// keeps them together.
bool DifferInSize(const NupaLTextLine& previous, const NupaLTextLine& line) {
  const int32_t limit = previous.HasBullet != 0 ? kMaxSizeDiffAfterBulletPercent : kMaxSizeDiffPercent;
  if (PercentDiff(previous.m_CellHeight, line.m_CellHeight) <= limit) return false;
  return (HasOneSize(previous) && HasOneSize(line)) || !ShareARunSize(previous, line);
}

bool HasOneTab(const NupaLTextLine& line, _LE_ALIGNMENT alignment) {
  return line.m_tabs.size() == 1 && line.m_tabs.front().alignment == alignment;
}

bool OnlyPushesEndRight(const NupaLTextLine& line, const NupaLArea& piece) {
  // Tab positions count from the piece's left edge: a line that ends at 9000 in a piece starting
  // at 1000 needs its stop at exactly 8000.
  return HasOneTab(line, L_ALIGN_RIGHT) && line.m_tabs.front().position == line.Box().right - piece.Box().left;
}

}  // namespace

void CutByLinesSize(NupaLArea& piece) {
  const TextLines lines = LinesOf(piece);
  for (size_t index = 0; index < lines.size(); ++index) {
    NupaLTextLine& line = *lines[index];
    if (!IsCountedLine(line) || line.KWP) continue;
    // A large line is marked whatever stands before it, so two large lines of equal size are
    // parted too.
    if (IsLargeLine(line, piece) || (index > 0 && DifferInSize(*lines[index - 1], line))) line.MustCut = true;
  }
}

void CutByTabulators(NupaLArea& piece) {
  const TextLines lines = LinesOf(piece);
  for (size_t index = 1; index < lines.size(); ++index) {
    NupaLTextLine& previous = *lines[index - 1];
    NupaLTextLine& line = *lines[index];
    if (IsCountedLine(line) && !line.m_tabs.empty() && line.m_tabs == previous.m_tabs) {
      // Marking both sets the first line of such a run apart from the text above it; each further
      // line with the same stops then becomes a piece of its own.
      previous.MustCut = line.MustCut = true;
    }
  }
}

void CutByBulletTabsDropped(NupaLArea& piece) {
  const TextLines lines = LinesOf(piece);
  for (const Ref<NupaLTextLine>& line : lines) {
    const bool opensParagraph = line->WasBulletOrNumbering || !line->m_bullets.empty() || line->m_NumDropped != 0;
    if (opensParagraph && IsCountedLine(*line)) line->MustCut = true;
    if (line->m_tabs.empty()) continue;
    // Unlike the marker test above, this one also applies to lines that are not counted.
    if (!OnlyPushesEndRight(*line, piece)) line->MustCut = true;
    // An opening line with stops but no bullet is cut off from the text below as well, unless a
    // single left tab is all it has.
    if (line == lines.front() && line->m_bullets.empty() && !HasOneTab(*line, L_ALIGN_LEFT)) line->MustCutAfter = true;
  }
}

void SetLeftSizeDropCap(NupaLArea& piece) {
  const TextLines lines = LinesOf(piece);
  tagRECT dropCapital;
  bool hasDropCapital = false;
  std::vector<int32_t> otherRooms;
  for (const Ref<NupaLTextLine>& line : lines) {
    if (line->m_NumDropped > 0) {
      dropCapital = DropCapitalBox(*line);
      hasDropCapital = true;
    } else if (!TouchesVertically(line->Box(), dropCapital)) {
      otherRooms.push_back(line->m_leftSpace);
    }
  }
  const WindowMode edge = VectorModeWindow(otherRooms, kDropCapEdgeWindow);
  if (!hasDropCapital || edge.count == std::ssize(otherRooms)) return;

  for (const Ref<NupaLTextLine>& line : lines) {
    // Relies on the lines running from top to bottom: the first one wholly below the capital ends
    // the walk.
    if (line->Box().top > dropCapital.bottom) break;
    if (line->Box().bottom < dropCapital.top) continue;
    // Room and box change together so that they keep agreeing: a piece at 1000 with a usual room
    // of 200 puts the line's left at 1200. Left as it was, the indent beside the capital could
    // look to CutAtFirstLines like the start of a paragraph.
    line->m_leftSpace = edge.value;
    line->m_shape.boundingRect.left = piece.Box().left + edge.value;
  }
}
