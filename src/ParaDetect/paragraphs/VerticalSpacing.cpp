/*
 * Adds up the height that an area's paragraphs, pictures and tables take by their formats, and
 * cuts spaces or line spacing where that exceeds the area's box. The functions that reduce write
 * straight into the nodes and then measure the area afresh, so each result can be handed to the
 * next step as its excess. The heights of paragraphs rest on lineSpacing and m_numLines, so both
 * must be set beforehand.
 */
#include "ParaDetect/paragraphs/VerticalSpacing.h"

#include <map>

#include "Nupa/table/NupaLPicture.h"
#include "Nupa/table/NupaLTable.h"
#include "ParaDetect/TextTree.h"
#include "ParaDetect/Tunables.h"

namespace {

constexpr double kOneAndHalf = 1.5;
constexpr double kBulletAllowance = 0.1;  // of the line spacing
constexpr double kMaxTakenShare = 0.9;    // of one space
constexpr int32_t kMaxCorrectionDivisor = 10;
// Twips.
constexpr int32_t kMinKeptSpace = 20;
constexpr int32_t kLargeSpace = 100;
constexpr int32_t kLineSpacingGrid = 12;

enum class Side { Before, After };

// Refers to the field inside the node, so a change through it alters the area even where the list
// of spaces is const. It must not outlive the node.
struct Space {
  int32_t& size;
  bool onGrid;
};

int32_t LineHeight(const _LS_LINESPACING& spacing, int32_t cellHeight) {
  switch (spacing.type) {
    case L_LST_SINGLE:
      return cellHeight;
    case L_LST_DOUBLE:
      return 2 * cellHeight;
    case L_LST_ONEANDHALF:
      return static_cast<int32_t>(kOneAndHalf * cellHeight);
    case L_LST_ATLEAST:
      return std::max(spacing.exact, cellHeight);
    case L_LST_EXACTLY:
      return spacing.exact;
    default:
      return 0;
  }
}

int32_t HeightOfLines(const NupaLPara& para) {
  int32_t height = 0;
  for (const Ref<NupaLTextLine>& line : LinesOf(para))
    height += LineHeight(para.m_Format.lineSpacing, line->m_CellHeight);
  return height;
}

int32_t HeightOfText(const NupaLPara& para) {
  const NupaParaFormat& format = para.m_Format;
  // Without counted lines the paragraph stands for one line of its exact spacing.
  if (para.m_numLines == 0) return format.lineSpacing.exact;
  const bool hasBullet = format.Has(L_PF_BULLETS) && format.bullets.type == L_BULT_BULLET;
  return HeightOfLines(para) + (hasBullet ? static_cast<int32_t>(kBulletAllowance * format.lineSpacing.exact) : 0);
}

std::vector<Space> SpacesOf(const NupaLArea& area, Side side) {
  const bool before = side == Side::Before;
  std::vector<Space> spaces;
  for (const NupaNodePtr& child : area.m_list) {
    if (NupaLPara* para = child->As<NupaLPara>()) {
      spaces.push_back({before ? para->m_Format.spaceBefore : para->m_Format.spaceAfter, true});
    } else if (NupaLPicture* picture = child->As<NupaLPicture>()) {
      spaces.push_back({before ? picture->m_spaceBefore : picture->m_spaceAfter, true});
    } else if (NupaLTable* table = child->As<NupaLTable>()) {
      spaces.push_back({before ? table->m_spaceBefore : table->m_spaceAfter, !before});
    }
  }
  return spaces;
}

// Clears the tiny spaces, then takes a share from each large one, then what is still needed from any.
int32_t ReduceSpaces(NupaLArea& area, Side side, int32_t excess) {
  const std::vector<Space> spaces = SpacesOf(area, side);
  // Lowers excess as it goes, so each later space is asked only for what remains.
  const auto take = [&excess](const Space& space, int32_t wanted) {
    const int32_t taken = space.onGrid ? FloorToGrid(wanted, kFineGrid) : wanted;
    space.size -= taken;
    excess -= taken;
  };
  const auto isLarge = [](const Space& space) { return space.size > kLargeSpace; };

  for (const Space& space : spaces) {
    if (space.size > 0 && space.size < kMinKeptSpace) excess -= std::exchange(space.size, 0);
  }
  if (excess > 0) {
    const auto largeCount = static_cast<int32_t>(std::ranges::count_if(spaces, isLarge));
    for (const Space& space : spaces) {
      // The divisor stays the same while the excess falls: leaving the grid aside, 150 over two
      // large spaces asks 75 of the first, then 75 / 2 = 37 of the second. A large space exceeds
      // 100 and is asked for at most 100, so this step does not use it up.
      if (isLarge(space)) take(space, std::min(excess / largeCount, kLargeSpace));
    }
    for (const Space& space : spaces) {
      if (space.size > 0) take(space, std::min(excess, static_cast<int32_t>(kMaxTakenShare * space.size)));
    }
  }
  // Measured anew, since the excess passed in may have been capped below the real one.
  return CalcVerticalExcess(area);
}

// Single spacing with a cell of 240 and an exact value of 200 gains 40 by the change to exactly.
// That covers 30 per line, so the value stays; for 50 it also falls to 150.
void TightenLines(_LS_LINESPACING& spacing, int32_t cellHeight, int32_t perLine) {
  int32_t& value = spacing.exact;
  const double oneAndHalf = kOneAndHalf * cellHeight;
  if (spacing.type == L_LST_SINGLE && cellHeight > value) {
    spacing.type = L_LST_EXACTLY;
    if (cellHeight - value < perLine) value -= perLine;
  } else if (spacing.type == L_LST_DOUBLE && 2 * cellHeight > value && value > oneAndHalf) {
    if (2 * cellHeight - value < perLine) value -= perLine;
  } else if (spacing.type == L_LST_ONEANDHALF && cellHeight < value && oneAndHalf > value) {
    spacing.type = L_LST_ATLEAST;
    if (oneAndHalf - value < perLine) value -= perLine;
  } else if (spacing.type == L_LST_ATLEAST || spacing.type == L_LST_EXACTLY) {
    // Flooring can take more than perLine: 250 less 5 is 245, which becomes 240.
    value = FloorToGrid(value - perLine, kLineSpacingGrid);
  }
}

}  // namespace

// Unlike CalcVerticalExcess, this counts a space only when its format flag is set, and adds no
// allowance for bullets.
int32_t CalcParasHeight(const NupaLArea& area) {
  int32_t height = 0;
  for (const Ref<NupaLPara>& para : ParasOf(area)) {
    const NupaParaFormat& format = para->m_Format;
    if (format.Has(L_PF_SPACEBEFORE)) height += format.spaceBefore;
    if (format.Has(L_PF_SPACEAFTER)) height += format.spaceAfter;
    height += HeightOfLines(*para);
  }
  return height;
}

int32_t CalcVerticalExcess(const NupaLArea& area) {
  int32_t height = 0;
  for (const Side side : {Side::Before, Side::After}) {
    for (const Space& space : SpacesOf(area, side)) height += space.size;
  }
  for (const NupaNodePtr& child : area.m_list) {
    if (const NupaLPara* para = child->As<NupaLPara>()) height += HeightOfText(*para);
    if (child.Is<NupaLPicture>() || child.Is<NupaLTable>()) height += Height(child->Box());
  }
  return height - Height(area.Box());
}

int32_t ReduceSpaceAfter(NupaLArea& area, int32_t excess) { return ReduceSpaces(area, Side::After, excess); }

int32_t ReduceSpaceBefore(NupaLArea& area, int32_t excess) { return ReduceSpaces(area, Side::Before, excess); }

int32_t CorrectVerticalSpacing(NupaLArea& area) {
  const int32_t limit = Height(area.Box()) / kMaxCorrectionDivisor;
  int32_t excess = CalcVerticalExcess(area);
  for (const auto reduce : {ReduceSpaceAfter, ReduceSpaceBefore}) {
    // An area 5000 high passes on at most 500 of an excess of 800. The second side starts from
    // what the first one returned and is skipped once that is 0 or less.
    if (excess > 0 && PdCorrectVerticalSpacing.Value()) excess = reduce(area, std::min(excess, limit));
  }
  return excess;
}

int32_t ReduceMainLineSpacing(NupaLArea& area, int32_t excess) {
  std::map<int32_t, int32_t> linesBySpacing;
  for (const Ref<NupaLPara>& para : ParasOf(area)) linesBySpacing[para->m_Format.lineSpacing.exact] += para->m_numLines;
  // Of spacings with equally many lines the smallest wins, as the map is ordered and max_element
  // returns the first.
  const auto main = std::ranges::max_element(linesBySpacing, {}, [](const auto& entry) { return entry.second; });
  // Whole division: 100 over 30 lines takes 3 from each, and an excess smaller than the line count
  // changes nothing.
  const int32_t perLine = main == linesBySpacing.end() || main->second < 1 ? 0 : excess / main->second;
  if (perLine <= 0) return CalcVerticalExcess(area);

  for (const Ref<NupaLPara>& para : ParasOf(area)) {
    if (para->m_Format.lineSpacing.exact != main->first || para->m_numLines == 0 || para->m_list.empty()) continue;
    if (const NupaLTextLine* line = para->m_list.front()->As<NupaLTextLine>()) {
      TightenLines(para->m_Format.lineSpacing, line->m_CellHeight, perLine);
    }
  }
  return CalcVerticalExcess(area);
}
