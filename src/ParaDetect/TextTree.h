// The walks and grids that the steps of paragraph detection share. The walks give copies, so a loop may change the
// tree.
#pragma once

#include <cmath>
#include <vector>

#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaLPara.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "Nupa/table/NupaLCell.h"

using TextLines = std::vector<Ref<NupaLTextLine>>;

// Twips. The room beside lines and the tab stops lie on the fine grid, indents on the coarse one.
inline constexpr int32_t kFineGrid = 36;
inline constexpr int32_t kCoarseGrid = 72;

inline int32_t FloorToGrid(int32_t value, int32_t grid) {
  return static_cast<int32_t>(std::floor(static_cast<double>(value) / grid) * grid);
}
constexpr int32_t NearestOnGrid(int32_t value, int32_t grid) { return (value + grid / 2) / grid * grid; }

inline std::vector<Ref<NupaLArea>> AreasIn(const NodeList& nodes) { return NodesOf<NupaLArea>(nodes); }
// Among the direct children.
inline std::vector<Ref<NupaLPara>> ParasOf(const NupaNode& node) { return NodesOf<NupaLPara>(node.m_list); }
inline TextLines LinesOf(const NupaNode& node) { return NodesOf<NupaLTextLine>(node.m_list); }

// The cells of the tables that stand directly in the area, or in the areas of the list.
std::vector<Ref<NupaLCell>> TableCellsOf(const NupaNode& area);
std::vector<Ref<NupaLCell>> TableCellsIn(const NodeList& areas);

// Its letters are wide, so its edges are compared more loosely.
bool HasEastAsianText(const NupaLArea& area);
// Its zone holds codes or marks rather than running text.
bool IsFilledArea(const NupaLArea& area);
// Its first list-marker candidate has not been rejected.
inline bool HasValidBullet(const NupaLTextLine& line) {
  return !line.m_bullets.empty() && !line.m_bullets.front().isInvalid;
}
