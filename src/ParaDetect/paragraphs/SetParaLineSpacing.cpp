/*
 * Derives each paragraph's line spacing from the distances of its baselines. A paragraph of two or
 * more lines is measured between them, a lone line by its distances to its neighbours, and either
 * distance is pulled to the area's m_LSP when close. The ratio to the cell height then picks the
 * spacing type, while the distance itself is stored as the exact value whatever the type.
 */
#include "ParaDetect/paragraphs/SetParaLineSpacing.h"

#include "Nupa/geometry/IntStatistics.h"
#include "ParaDetect/TextTree.h"
#include "ParaDetect/Tunables.h"

namespace {

// Twips.
constexpr int32_t kSpacingGrid = 12;
constexpr int32_t kMeasuredTolerance = 20;
constexpr int32_t kGuessedTolerance = 36;
constexpr int32_t kLargeType = 400;

constexpr int32_t kMaxDistanceInCells = 3;
constexpr double kLoneLineSpacing = 1.1;

// The distance of the baselines in per cent of the cell height.
constexpr int32_t kSingleRatio = 100;
struct StandardSpacing {
  _LE_LINESPACINGTYPE type;
  int32_t ratio;
  int32_t maxRatio;
};
constexpr StandardSpacing kStandardSpacings[] = {
    {L_LST_SINGLE, kSingleRatio, 114}, {L_LST_ONEANDHALF, 150, 159}, {L_LST_DOUBLE, 200, 239}};

struct MeasuredSpacing {
  int32_t distance = 0;
  int32_t ratio = kSingleRatio;
};

// A cell height of 0 gives 0, which BetweenLines leaves out of its mean. The distance is floored
// first: 250 over a cell of 240 counts as 240, so 100 per cent.
int32_t RatioOf(int32_t distance, int32_t cellHeight) {
  return cellHeight == 0 ? 0 : FloorToGrid(distance, kSpacingGrid) * kSingleRatio / cellHeight;
}

int32_t Snapped(int32_t distance, int32_t areaSpacing, int32_t tolerance) {
  const int32_t own = FloorToGrid(distance, kSpacingGrid);
  const int32_t common = FloorToGrid(areaSpacing, kSpacingGrid);
  return std::abs(own - common) < tolerance ? common : own;
}

MeasuredSpacing BetweenLines(const TextLines& lines, int32_t areaSpacing) {
  int32_t smallest = kMaxCoordinate;
  std::vector<int32_t> ratios;
  for (size_t index = 1; index < lines.size(); ++index) {
    const int32_t distance = lines[index]->m_BaseLine - lines[index - 1]->m_BaseLine;
    smallest = std::min(smallest, distance);
    if (const int32_t ratio = RatioOf(distance, lines[index - 1]->m_CellHeight)) ratios.push_back(ratio);
  }
  const int32_t mean = VectorMean(ratios);
  return {Snapped(smallest, areaSpacing, kMeasuredTolerance), mean == 0 ? kSingleRatio : mean};
}

MeasuredSpacing AroundLine(const NupaLTextLine& line, int32_t areaSpacing) {
  const int32_t height = line.m_CellHeight;
  // A DistFromPrev of 0 takes no part in the minimum. For a cell of 240, a distance of 900 exceeds
  // 720 and becomes 264, while 100 is raised to 240.
  int32_t distance = line.DistFromPrev == 0 ? line.DistToNext : std::min(line.DistFromPrev, line.DistToNext);
  if (distance > kMaxDistanceInCells * height) distance = static_cast<int32_t>(kLoneLineSpacing * height);
  if (distance < height && distance < kLargeType) distance = height;
  return {Snapped(distance, areaSpacing, kGuessedTolerance), RatioOf(distance, height)};
}

_LE_LINESPACINGTYPE TypeFor(int32_t ratio) {
  const int32_t roundUp = PdLSPRoundUpMax.Value();
  if (ratio < kSingleRatio - roundUp) return L_LST_EXACTLY;
  // The ranges leave gaps, which fall through to at least: with a round-up of 5, 110 is single,
  // 130 at least and 150 one and a half.
  for (const StandardSpacing& standard : kStandardSpacings) {
    if (ratio >= standard.ratio - roundUp && ratio <= standard.maxRatio) return standard.type;
  }
  return L_LST_ATLEAST;
}

}  // namespace

void SetParaLineSpacing(NupaLArea& area) {
  for (const Ref<NupaLPara>& para : ParasOf(area)) {
    const TextLines lines = LinesOf(*para);
    const Ref<NupaLTextLine>& first = para->m_firstLine;
    // A paragraph without lines keeps these defaults, a distance of 0 and a ratio of 100.
    MeasuredSpacing measured;
    if (lines.size() > 1) {
      measured = BetweenLines(lines, area.m_LSP);
    } else if (first) {
      measured = AroundLine(*first, area.m_LSP);
    }

    const bool mustBeExact = (first && first->m_CellHeight > kLargeType) || PdForceExactLineSpacing.Value();
    para->m_numLines = static_cast<int32_t>(lines.size());
    para->m_Format.lineSpacing.type = mustBeExact ? L_LST_EXACTLY : TypeFor(measured.ratio);
    para->m_Format.lineSpacing.exact = measured.distance;
    para->m_Format.set |= L_PF_LINESPACING;
  }
}
