/*
 * Readies the lines of an area for paragraph detection by measuring the room beside them and the
 * distances between them. The rooms are measured first, then snapped to the values that many lines
 * share, and only then summed up in the area, so that the area's common rooms equal those of its
 * lines. Each side keeps its own peaks and leftover rooms while both go through the same passes.
 * The ties at drop capitals, the distances to the column and those between baselines are set by
 * separate functions.
 */
#include "ParaDetect/lines/PrepareLines.h"

#include <array>

#include "Nupa/geometry/IntStatistics.h"
#include "Nupa/geometry/Orientation.h"
#include "Nupa/layout/NupaLColumn.h"
#include "Nupa/logical/NupaLogPage.h"
#include "ParaDetect/CPD.h"
#include "ParaDetect/TextTree.h"
#include "ParaDetect/lines/LineGeometry.h"

namespace {

// The room left or right of a line.
using LineRoom = int32_t NupaLTextLine::*;

constexpr int32_t kExactStep = 4;  // a quarter of it is one twip
constexpr int32_t kSnapPasses = 2;
constexpr int32_t kSnapReach = 36;     // twips
constexpr int32_t kNearlyFlush = 55;   // twips
constexpr int32_t kNoCommonRoom = -3;  // equals no line's room
// Half the range of int32_t: far from any usual room, so nothing snaps to it, and low enough that
// the difference to a room does not overflow.
constexpr int32_t kUnsetPeak = 1073741823;

std::vector<int32_t> RoomsOf(const TextLines& lines, LineRoom room) {
  std::vector<int32_t> rooms;
  for (const Ref<NupaLTextLine>& line : lines) rooms.push_back((*line).*room);
  return rooms;
}

// Visits the children in list order, because the box of a drop capital is handed from each line to
// the next, through table cells too.
void Remeasure(NupaLArea& area, const CPD& detector, tagRECT& dropCapital) {
  for (const NupaNodePtr& child : area.m_list) {
    if (NupaLTextLine* line = child->As<NupaLTextLine>()) {
      if (IsQuarterTurn(area.m_orientation)) detector.Refresh(*line);
      RefreshLineExtent(*line, kExactStep, dropCapital);
    } else if (child.Is(NodeType::Table)) {
      for (const Ref<NupaLCell>& cell : NodesOf<NupaLCell>(child->m_list)) {
        for (const Ref<NupaLTextLine>& cellLine : LinesOf(*cell)) {
          if (area.m_orientation == L_ROT_LEFT) detector.Refresh(*cellLine);
          RefreshLineExtent(*cellLine, kFineGrid, dropCapital);
        }
      }
    }
  }
}

// A peak in the first window is the right edge itself when most of its lines nearly reach that edge.
bool IsFlushPeak(const std::vector<int32_t>& rooms, WindowMode peak) {
  // For a peak of 8 lines, more than 6 rooms must lie below 55 twips. The rooms are those of the
  // whole side, not only the peak's own.
  return peak.value == kFineGrid && CountLess(rooms, kNearlyFlush) > 3 * peak.count / 4;
}

// The rooms of one side that found no peak yet, and the peaks found last.
struct RoomSnap {
  LineRoom room;
  std::vector<int32_t> rest;
  // The count of 2 stands for no found peak. It only lets `Counts` hold before the first search,
  // and the unset value keeps rooms from snapping to it.
  WindowMode peak{kUnsetPeak, 2};
  WindowMode second{kUnsetPeak, 0};

  bool Counts() const { return peak.count >= 2 && rest.size() >= 2; }
};

// Only a side with rooms enough to count finds its peaks anew; a side that snapped before snaps to its old peaks
// again while the other side still counts.
void FindPeaks(RoomSnap& side) {
  if (!side.Counts()) return;
  side.peak = VectorModeWindow(side.rest, kCoarseGrid);
  side.second = {kUnsetPeak, 0};
  // A second peak needs at least two rooms outside the first: of 10 rooms, a peak of 8 leads to a
  // second search and one of 9 does not. The first peak's value is passed so that the search
  // leaves it out.
  if (side.peak.count > 1 && side.peak.count < std::ssize(side.rest) - 1) {
    side.second = VectorModeWindow(side.rest, kCoarseGrid, side.peak.value);
  }
}

void SnapToPeaks(RoomSnap& side, const TextLines& lines, bool firstPass) {
  if (side.peak.count < 2) return;
  // Must be worked out before `rest` is cleared. Only in the first pass does `rest` hold the rooms
  // of all lines.
  const bool flush = firstPass && side.room == &NupaLTextLine::m_rightSpace && IsFlushPeak(side.rest, side.peak);
  side.rest.clear();
  // Goes over all lines again, not just the leftovers, so a room snapped in the first pass can
  // still move to a new peak within reach. With a peak of 300, rooms from 264 to 336 become 300,
  // or 0 on a flush right side.
  for (const Ref<NupaLTextLine>& line : lines) {
    int32_t& value = (*line).*side.room;
    if (std::abs(value - side.peak.value) <= kSnapReach) {
      value = flush ? 0 : side.peak.value;
    } else if (side.second.count > 1 && std::abs(value - side.second.value) <= kSnapReach) {
      value = side.second.value;
    } else {
      side.rest.push_back(value);
    }
  }
}

// Snaps to the two commonest rooms, and then once more to the commonest among the rest, both sides in the same
// passes.
void SnapRooms(const TextLines& lines) {
  std::array sides{RoomSnap{&NupaLTextLine::m_leftSpace, RoomsOf(lines, &NupaLTextLine::m_leftSpace)},
                   RoomSnap{&NupaLTextLine::m_rightSpace, RoomsOf(lines, &NupaLTextLine::m_rightSpace)}};
  for (int32_t pass = 0; pass < kSnapPasses; ++pass) {
    for (RoomSnap& side : sides) FindPeaks(side);
    // Stops only when neither side has enough rooms left; one side alone keeps both in the pass.
    if (std::ranges::none_of(sides, &RoomSnap::Counts)) break;
    for (RoomSnap& side : sides) SnapToPeaks(side, lines, pass == 0);
  }
  for (const Ref<NupaLTextLine>& line : lines) {
    // Runs even when no pass did, so rooms that found no peak end on the grid as well.
    for (const RoomSnap& side : sides) (*line).*side.room = NearestOnGrid((*line).*side.room, kFineGrid);
  }
}

int32_t CommonRoom(const std::vector<int32_t>& rooms, int32_t excluded = kNoStatistic) {
  const WindowMode mode = VectorModeWindow(rooms, kCoarseGrid, excluded);
  // A count of 1 means that no two rooms fell together, which makes the value no common one.
  return mode.count == 1 ? kNoCommonRoom : mode.value;
}

}  // namespace

void ReFreshLines(NupaLArea& area, const CPD& detector, tagRECT& dropCapital) {
  Remeasure(area, detector, dropCapital);
  const TextLines lines = LinesOf(area);
  // A lone line has too few rooms for a peak, so it is only rounded to the grid, and only if it is
  // the area's first child.
  if (lines.size() > 1 || (lines.size() == 1 && area.m_list.front() == lines.front())) {
    SnapRooms(lines);
  }

  // Read again from the lines, since snapping has changed their rooms.
  const std::vector<int32_t> lefts = RoomsOf(lines, &NupaLTextLine::m_leftSpace);
  const std::vector<int32_t> rights = RoomsOf(lines, &NupaLTextLine::m_rightSpace);
  area.m_mainLeftSpace = CommonRoom(lefts);
  area.m_secondLeftSpace = CommonRoom(lefts, area.m_mainLeftSpace);
  area.m_mainRightSpace = CommonRoom(rights);
  area.m_secondRightSpace = CommonRoom(rights, area.m_mainRightSpace);
  area.m_minRightSpace = VectorMin(rights);
}

void ProtectDropCapLines(NupaLArea& area) {
  tagRECT dropCapital;
  bool afterTiedLine = false;
  for (const Ref<NupaLTextLine>& line : LinesOf(area)) {
    if (line->m_NumDropped > 0) {
      dropCapital = DropCapitalBox(*line);
    } else if (!TouchesVertically(line->Box(), dropCapital)) {
      // The first line that no longer reaches the capital's height clears the box, which ends the
      // ties for the lines after it.
      dropCapital = {};
    } else if (dropCapital != tagRECT{}) {
      line->KWP = true;
    }
    if (std::exchange(afterTiedLine, line->KWP)) line->KWP = true;
  }
}

void SetPushedValues(NupaLArea& area) {
  const Ref<NupaLogPage> page = area.FindAncestor<NupaLogPage>();
  const Ref<NupaLColumn> column = area.FindAncestor<NupaLColumn>();
  if (!page || !column) return;

  // A copy, because it is turned to the area's direction and the column must keep its own shape.
  NupaShape columnShape = column->m_shape;
  if (area.m_orientation != column->m_orientation) {
    columnShape.RotateForTextDirection(area.m_orientation, page->m_PageSize);
  }
  for (const Ref<NupaLTextLine>& line : LinesOf(area)) {
    // A line at whose baseline the area has no box keeps its former values.
    if (const tagRECT* band = RectAtHeight(area.m_shape, line->m_BaseLine)) {
      line->PushedFromLeft = band->left - columnShape.boundingRect.left;
      line->PushedFromRight = columnShape.boundingRect.right - band->right;
    }
  }
}

void SetDistForLines(NupaNode& node) {
  const TextLines lines = LinesOf(node);
  // The first line's distance upwards and the last line's distance downwards are not touched.
  for (size_t index = 1; index < lines.size(); ++index) {
    NupaLTextLine& previous = *lines[index - 1];
    previous.DistToNext = lines[index]->DistFromPrev = lines[index]->m_BaseLine - previous.m_BaseLine;
  }
}
