/*
 * Finds columns by comparing the widths of a frame's loose objects: those of similar width support
 * each other. WidthWalk sorts and visits them, carrying the previous object and a new-group flag
 * along, and calls back when an object is to get a column. WidthDetect collects these columns in
 * one new multi-column, WidthDetectReduced puts each at its object's place in the frame. Both
 * return what the walk noted as a change, which is not the same as a column made.
 */
#include "ReadOrder/columns/WidthDetect.h"

#include <cstdlib>

#include "Nupa/base/NodeSort.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/SideLists.h"
#include "Nupa/logical/NupaLogPage.h"
#include "ReadOrder/detector/CROD.h"
#include "ReadOrder/shared/HorizontalSlices.h"
#include "ReadOrder/shared/OwnColumn.h"
#include "Util/FormatterSettingImpl.h"

namespace {

constexpr int32_t kMinAreaWidth = 500;    // twips
constexpr int32_t kGroupWidthStep = 300;  // twips: this much wider than the object before starts a new group
constexpr float kMaxPictureAspect = 6.0f;

// The text that runs from left to right on a page that is turned like this; unset when any will do.
_LE_TEXTDIRECTION FlowingDirection(_LE_ROTATION turn) {
  switch (turn) {
    case L_ROT_NONE:
      return L_TD_LEFT_TO_RIGHT;
    case L_ROT_LEFT:
      return L_TD_VERTICAL;
    case L_ROT_MIRRORED:
      return L_TD_RIGHT_TO_LEFT;
    default:
      return L_TD_NOSET;
  }
}

bool IsInColumn(const NupaNode& node) { return node.m_Parent.Is(NodeType::Column); }

bool IsAreaWithout(const NupaNode& node, AreaMark mark) {
  const NupaLArea* area = node.As<NupaLArea>();
  return area && !area->HasMark(mark);
}

bool IsCompactPicture(const NupaLArea& picture) {
  const int32_t longer = std::max(Width(picture.Box()), Height(picture.Box()));
  const int32_t shorter = std::min(Width(picture.Box()), Height(picture.Box()));
  // A picture of 6000 by 1000 still passes, 6100 by 1000 does not. A side of zero fails, since the
  // division gives infinity or no number.
  return static_cast<float>(longer) / static_cast<float>(shorter) <= kMaxPictureAspect && picture.m_shape.IsRegular();
}

// Serves a single Run, as the members carry state from object to object and are not reset. An
// object that gets no column at its turn may get it with the next one of like width, or at the end
// as the largest area.
class WidthWalk {
 public:
  using MakeColumn = std::function<void(const NupaNodePtr&)>;

  // Areas with one of the `AreaMark` bits stay loose.
  WidthWalk(const CROD& rod, NupaLFramed& frame, uint32_t looseMarks, MakeColumn makeColumn)
      : m_rod(rod),
        m_frame(frame),
        m_direction(FlowingDirection(rod.m_detectDirection)),
        m_looseMarks(looseMarks),
        m_makeColumn(std::move(makeColumn)) {}

  // The list may be the frame's own, which the objects leave as they get their columns.
  bool Run(NodeList& objects) {
    SortNodesByKey(objects, NodeKey::Width);
    // A copy, because makeColumn and AdoptColumn can take nodes out of the list during the walk.
    for (const NupaNodePtr& node : NodesOf(objects)) {
      if (node.Is(NodeType::RuleLine) || !RunsWithPage(EffectiveDirection(*node))) continue;
      // Asked of the live list: when objects leave it for their columns, a later one can be first
      // too.
      const bool wasFirst = node == objects.front();
      if (const Ref<NupaLColumn> column = node.As<NupaLColumn>()) {
        AdoptColumn(column, wasFirst);
        EraseNode(objects, column);
      } else if (IsLargeEnough(*node)) {
        // Set even if the object then stays loose, so the result can be true without a new column.
        m_changed = true;
        if (StaysLoose(*node)) continue;
        NoteLargestArea(node);
        Place(node, wasFirst);
        m_previous = node;
      }
    }
    // The largest text or table area that was not held back gets a column even if no other object
    // shares its width.
    if (m_largestArea && !IsInColumn(*m_largestArea)) m_makeColumn(m_largestArea);
    return m_changed;
  }

 private:
  bool RunsWithPage(_LE_TEXTDIRECTION direction) const { return m_direction == L_TD_NOSET || direction == m_direction; }
  bool IsStrip(const NupaNode& node) const { return IsPageHighStrip(node.Box(), m_rod.m_logPage->Box()); }

  bool IsLargeEnough(const NupaNode& node) const {
    if (node.Is(NodeType::Frame) && node.m_list.empty()) return false;
    return RectSurface(node.Box()) >= m_rod.m_setting->m_rod.minColumnObjectArea;
  }

  bool IsTall(const NupaNode& node) const {
    return Height(node.Box()) > m_rod.m_setting->m_rod.tallObjectPageShare * m_rod.m_pageRect.bottom;
  }

  bool StaysLoose(const NupaNode& node) const {
    const NupaLArea* area = node.As<NupaLArea>();
    if (!area) return node.Is(NodeType::Frame) && IsStrip(node);
    // Only on a mirrored page is an inherited direction enough.
    if (m_rod.m_detectDirection != L_ROT_MIRRORED && !RunsWithPage(area->m_txtDirection)) return true;
    if (area->HasMark(m_looseMarks) || Width(area->Box()) < kMinAreaWidth) return true;
    if (area->m_zoneType != L_ZONE_GRAPHIC) return false;
    return IsStrip(*area) || !IsCompactPicture(*area) || area->m_areaType == LAT_Inset;
  }

  // A column at the head of the list only opens a group; one further on counts as a change.
  void AdoptColumn(const Ref<NupaLColumn>& column, bool wasFirst) {
    if (!m_frame.m_multiColumns.empty()) {
      m_frame.AddColumnToFirstMultiColumn(column);
      EraseNode(m_frame.m_frames, column);
    }
    (wasFirst ? m_newGroup : m_changed) = true;
    m_previous = column;
  }

  void NoteLargestArea(const NupaNodePtr& node) {
    const NupaLArea* area = node->As<NupaLArea>();
    if (!area || (area->m_zoneType != L_ZONE_TEXT && area->m_zoneType != L_ZONE_TABLE)) return;
    if (!m_largestArea || RectSurface(area->Box()) > RectSurface(m_largestArea->Box())) m_largestArea = node;
  }

  void Place(const NupaNodePtr& node, bool wasFirst) {
    if (m_previous) {
      // Compared with the object just before, not with the first of the group: 3000, 3250 and 3500
      // hang together, 3900 starts anew.
      if (std::abs(Width(node->Box()) - Width(m_previous->Box())) >= kGroupWidthStep) {
        m_newGroup = true;
      } else if (PlaceInGroup(node, wasFirst)) {
        return;
      }
    }
    // Frames and insets wait here without a column, with m_newGroup still set after a jump in
    // width.
    if (!IsAreaWithout(*node, LAT_Inset)) return;
    m_makeColumn(node);
    m_newGroup = wasFirst && IsTall(*node);
  }

  // An object that was left loose as the only one of its width gets its column with the second.
  bool PlaceInGroup(const NupaNodePtr& node, bool wasFirst) {
    // Say a frame 4000 wide was left waiting: an object 4100 wide now gives both a column and ends
    // the wait.
    const bool previousWaits = m_newGroup && !IsInColumn(*m_previous) &&
                               (m_previous.Is(NodeType::Frame) || IsAreaWithout(*m_previous, LAT_Knocked));
    if (previousWaits) {
      m_makeColumn(node);
      m_makeColumn(m_previous);
      m_newGroup = false;
      return true;
    }
    if (IsInColumn(*node)) return false;
    if (node.Is(NodeType::Frame) || IsAreaWithout(*node, LAT_Inset)) {
      m_makeColumn(node);
      if (wasFirst) m_newGroup = true;
    }
    return true;
  }

  const CROD& m_rod;
  NupaLFramed& m_frame;
  const _LE_TEXTDIRECTION m_direction;
  const uint32_t m_looseMarks;
  const MakeColumn m_makeColumn;

  NupaNodePtr m_previous;
  NupaNodePtr m_largestArea;
  bool m_newGroup = true;  // the previous object is the first of its width
  bool m_changed = false;
};

}  // namespace

bool WidthDetect(const CROD& rod, NupaLFramed& frame) {
  // Added before the walk, so that AdoptColumn finds a multi-column to put existing columns in.
  const Ref<NupaLMultiColumn> multiColumn = frame.AddNewMultiColumn();
  const auto makeColumn = [&](const NupaNodePtr& node) { AddOwnColumn(*multiColumn, node); };
  const bool changed = WidthWalk(rod, frame, LAT_LineNumbers, makeColumn).Run(frame.m_frames);
  if (multiColumn->m_list.empty()) {
    DiscardNode(multiColumn);
  } else {
    multiColumn->UpdateShape(false);
  }
  return changed;
}

bool WidthDetectReduced(const CROD& rod, NupaLFramed& frame) {
  const auto makeColumn = [&](const NupaNodePtr& node) {
    const Ref<NupaLColumn> column = MakeNode<NupaLColumn>();
    // The column takes its place in the frame while the node is still there to mark it.
    frame.InsertFrameBefore(column, node);
    column->AddArea(node);
    column->RecalcShape();
  };
  // The copy is sorted by width; the frame keeps its own order.
  NodeList objects = frame.m_frames;
  return WidthWalk(rod, frame, 0, makeColumn).Run(objects);
}
