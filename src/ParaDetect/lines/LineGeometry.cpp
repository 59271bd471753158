/*
 * Measures a line from its letters and the runs that cover them, then the room its parent leaves
 * around it. RefreshLineExtent and CalcRightVirtual read the line's shape and baseline, so these
 * must be set first. The drop capital's box passes from one RefreshLineExtent call to the next
 * through the caller's variable, which ties those calls to the order of the lines.
 */
#include "ParaDetect/lines/LineGeometry.h"

#include "Nupa/base/NupaTextRun.h"
#include "ParaDetect/TextTree.h"
#include "ParaDetect/lines/LineLetters.h"

namespace {

// The room that type takes beyond its ink is counted twice at the ends of a line.
constexpr int32_t kEndExpansionFactor = 2;

bool StandsOnBaseline(const NupaTextRun& run) {
  return !run.m_charFormat.Has(L_CF_SUBSUPERSCRIPT) || run.m_charFormat.subSuperScript == L_SU_NONE;
}

bool IsSideways(const NupaTextRun& run) {
  return run.m_charFormat.textdirection >= L_TD_UPSIDE_DOWN && run.m_orientation == L_ROT_NONE;
}

// What the letters of a line, and their runs, add up to.
struct LetterSurvey {
  void AddBox(const _LS_LETTER& letter) {
    ink = Union(ink, letter.Rect());
    left = std::min(left, letter.l);
    hasBox = true;
  }

  void AddRun(const _LS_LETTER& letter, const NupaTextRun& run) {
    if (StandsOnBaseline(run) && letter.charCode != u' ') {
      cellHeightSum += run.m_cellHeight;
      ++cellHeightCount;
      maxCellHeight = std::max(maxCellHeight, run.m_cellHeight);
    }
    const _LE_TEXTDIRECTION own = run.m_charFormat.textdirection;
    // The first run sets the direction; a differing one turns it to unknown, and there it stays,
    // since no known direction equals it.
    direction = direction == L_TD_NOSET || direction == own ? own : L_TD_UNKNOWN;

    if (!std::exchange(leftExpanded, true)) {
      // Only the first letter with a run moves the left edge, by twice the run's expansion and not
      // below 0: a left of 100 with an expansion of -10 becomes 80.
      left = std::max(left + kEndExpansionFactor * (IsSideways(run) ? run.m_expand2up : run.m_expand2left), 0);
    }
    endExpansion = IsSideways(run) ? run.m_expand2down : run.m_expand2right;
  }

  tagRECT ink = kEmptyUnion;
  bool hasBox = false;
  int32_t left = kMaxCoordinate;
  bool leftExpanded = false;
  int32_t endExpansion = 0;
  int32_t cellHeightSum = 0;
  int32_t cellHeightCount = 0;
  int32_t maxCellHeight = 0;
  _LE_TEXTDIRECTION direction = L_TD_NOSET;
};

int32_t MeanBaseline(const NupaLTextLine& line, bool horizontal) {
  int64_t sum = 0;
  int32_t count = 0;
  for (const _LS_LETTER& letter : line.m_letters) {
    if (!IsInkedLetter(letter) && letter.firstChoiceIdx == 0) continue;
    const int32_t baseline = (horizontal ? letter.t : letter.l) + letter.baseLine;
    if (!horizontal && (baseline < line.Box().left || baseline > line.Box().right)) continue;
    sum += baseline;
    ++count;
  }
  return count == 0 ? 0 : static_cast<int32_t>(sum / count);
}

int32_t BaselineByRuns(const NupaLTextLine& line, _LE_TEXTDIRECTION direction) {
  if (direction <= L_TD_RIGHT_TO_LEFT || line.m_orientation != L_ROT_NONE) return MeanBaseline(line, true);
  return direction == L_TD_UNKNOWN ? 0 : MeanBaseline(line, false);
}

// Keeps the capital's box for the lines beside it: a line without dropped letters clears it once
// the two no longer touch vertically, and a line with some replaces it.
void FollowDropCapital(const NupaLTextLine& line, tagRECT& dropCapital) {
  if (line.m_NumDropped <= 0 || line.m_letters.empty()) {
    if (!TouchesVertically(line.Box(), dropCapital)) dropCapital = {};
    return;
  }
  dropCapital = DropCapitalBox(line);
  if (const NupaNodePtr run = FindRunAt(line, 0)) {
    dropCapital.left = std::max(line.Box().left, 0);
    dropCapital.right += kEndExpansionFactor * run->m_expand2right;
  }
}

int32_t RoomAtRight(const NupaLTextLine& line, int32_t step) {
  return CalcEdgeRoom(line.Box().right, false, line.m_BaseLine, step, line.m_Parent->m_shape);
}

}  // namespace

void ClearExpansions(NupaNode& node) {
  node.m_expand2up = node.m_expand2left = node.m_expand2down = node.m_expand2right = 0;
}

void TakeInExpansions(NupaNode& node, const NupaNode& part) {
  node.m_expand2up = std::min(node.m_expand2up, part.m_expand2up);
  node.m_expand2left = std::min(node.m_expand2left, part.m_expand2left);
  node.m_expand2down = std::max(node.m_expand2down, part.m_expand2down);
  node.m_expand2right = std::max(node.m_expand2right, part.m_expand2right);
}

void CalcExpansions(NupaLTextLine& line, const NupaNodePtr& defaultRun) {
  ClearExpansions(line);
  for (const NupaNodePtr& child : line.m_list) {
    if (child.Is<NupaTextRun>()) TakeInExpansions(line, *child);
  }
  // The default run stands in only when all four are zero; one nonzero expansion from the line's
  // own runs is enough to keep it out.
  if (!defaultRun || line.m_expand2up || line.m_expand2left || line.m_expand2down || line.m_expand2right) return;
  line.m_expand2up = defaultRun->m_expand2up;
  line.m_expand2left = defaultRun->m_expand2left;
  line.m_expand2down = defaultRun->m_expand2down;
  line.m_expand2right = defaultRun->m_expand2right;
}

void CalcLetterGeometry(NupaLTextLine& line, const NupaNodePtr& defaultRun) {
  LetterSurvey survey;
  const std::vector<const NupaTextRun*> runs = RunsByLetter(line, defaultRun);
  for (int32_t position = 0; position < line.m_letters.Count(); ++position) {
    const _LS_LETTER& letter = line.m_letters[position];
    if (!HasLetterBox(letter)) continue;
    survey.AddBox(letter);
    // Dropped letters widen the box, but their runs stay out of the cell heights, the direction
    // and the end expansions, which describe the text beside them.
    if (position < line.m_NumDropped) continue;
    if (const NupaTextRun* run = runs[position]) survey.AddRun(letter, *run);
  }

  const tagRECT& ink = survey.ink;
  if (survey.hasBox) {
    line.m_shape =
        NupaShape(tagRECT{survey.left, ink.top, ink.right + kEndExpansionFactor * survey.endExpansion, ink.bottom});
  }
  line.m_pdShape = NupaShape(ink);
  line.m_MaxCellHeight = survey.maxCellHeight;
  line.m_CellHeight = survey.cellHeightCount == 0 ? 0 : survey.cellHeightSum / survey.cellHeightCount;
  // Has to follow the shape: in a vertical line, letters whose baseline lies outside the line's
  // box are left out of the mean.
  line.m_BaseLine = BaselineByRuns(line, survey.direction);
}

void CalcBaseline(NupaLTextLine& line) { line.m_BaseLine = MeanBaseline(line, line.Flow().horizontal); }

// With fewer than two rectangles the bounding box is the answer, whatever the height. Otherwise y
// must lie strictly inside one: with rectangles from 0 to 50 and 50 to 90, a y of 50 gives null.
const tagRECT* RectAtHeight(const NupaShape& shape, int32_t y) {
  if (shape.rects.size() < 2) return &shape.boundingRect;
  const auto found =
      std::ranges::find_if(shape.rects, [y](const tagRECT& rect) { return rect.top < y && y < rect.bottom; });
  return found == shape.rects.end() ? nullptr : &*found;
}

int32_t CalcEdgeRoom(int32_t x, bool fromLeft, int32_t y, int32_t step, const NupaShape& shape) {
  const tagRECT* rect = RectAtHeight(shape, y);
  if (!rect) return 0;
  const int32_t room = fromLeft ? x - rect->left : rect->right - x;
  // The grid is a quarter of the step, but at least 1, as a step below 4 would make it 0. An edge
  // past the container counts as no room, not as a negative one.
  return std::max(NearestOnGrid(room, std::max(step / 4, 1)), 0);
}

tagRECT DropCapitalBox(const NupaLTextLine& line) {
  const std::span<const _LS_LETTER> letters = line.m_letters.Slice(0, line.m_NumDropped);
  if (letters.empty()) return {};
  tagRECT around = kEmptyUnion;
  for (const _LS_LETTER& letter : letters) around = Union(around, letter.Rect());
  return {letters.front().l, around.top, letters.back().r, around.bottom};
}

void RefreshLineExtent(NupaLTextLine& line, int32_t step, tagRECT& dropCapital) {
  FollowDropCapital(line, dropCapital);
  if (!line.m_Parent) return;

  const NupaShape& container = line.m_Parent->m_shape;
  // A cleared box has no width, so a width means that an earlier line's capital still reaches down
  // here. The left space then counts from the capital's left edge.
  const bool besideDropCapital = line.m_NumDropped != 0 || Width(dropCapital) != 0;
  const int32_t start = besideDropCapital ? dropCapital.left : line.Box().left;
  line.m_leftSpace = CalcEdgeRoom(start, true, line.m_BaseLine, step, container);
  line.m_rightSpace = RoomAtRight(line, step);

  const tagRECT* band = RectAtHeight(container, line.m_BaseLine);
  // Turns page positions into distances from the container's left edge, in place: a second call
  // for the same line would take the edge off again.
  for (_LS_TAB& tab : line.m_tabs) {
    const int32_t fromEdge = band ? tab.position - band->left : 0;
    tab.position = std::max(fromEdge / kFineGrid * kFineGrid, 0) - Width(dropCapital);
  }
}

void CalcRightVirtual(NupaLTextLine& line, int32_t step) {
  if (line.m_Parent) line.m_rightVirtual = RoomAtRight(line, step);
}
