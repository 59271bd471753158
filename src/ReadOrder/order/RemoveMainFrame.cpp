/*
 * Walks the main frame from its sections down to the objects in their columns and gives each
 * object an anchor chosen by distance or position. Sections, columns and areas mostly inherit the
 * anchor of what contains them, so a container has to be settled before its content. Frames and
 * rule lines look for a nearby area or paragraph instead, and fall back on the first text of the
 * section or on the container's anchor. A frame met on the way is processed by the same entry
 * function, which makes the walk recursive.
 */
#include "ReadOrder/order/RemoveMainFrame.h"

#include "Nupa/layout/Anchors.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/NupaLRuleLine.h"

namespace {

// The nearest of the nodes offered; of equally near ones, the first.
struct NearestAnchor {
  // A candidate has to be strictly nearer than the current one, and the starting distance lets any
  // ordinary coordinate distance win the first time.
  void Offer(const NupaNodePtr& candidate, int32_t candidateDistance) {
    if (candidateDistance < distance) *this = {candidate, candidateDistance};
  }

  NupaNodePtr node;
  int32_t distance = kMaxCoordinate;
};

bool IsArea(const NupaNodePtr& node) { return node.Is<NupaLArea>(); }

// Null for a section without columns. `RemoveMainFrame` takes null as the sign that the section
// has no text to hang on.
NupaNodePtr FirstTextArea(const NupaLMultiColumn& multiColumn) {
  return multiColumn.m_columns.empty() ? nullptr : multiColumn.WalkLayout();
}

// Without an anchor the object shares its container's. The content of a frame follows.
void AnchorObject(const NupaNodePtr& object, const NupaNodePtr& anchor, const NupaNode& container) {
  if (anchor) {
    AnchorTo(*object, anchor);
  } else {
    InheritAnchor(*object, container);
  }
  // The object's own anchor is set first because a frame hands it down to its sections. The cast
  // gives null for anything but a frame, and then nothing happens.
  RemoveMainFrame(object.As<NupaLFramed>());
}

// The area below the object, unless a paragraph of the area above starts nearer.
NupaNodePtr FindAnchorInColumn(const NodeList& content, NodeList::const_iterator entry) {
  const tagRECT& box = (*entry)->Box();
  NearestAnchor nearest;
  // The entry itself is never an area, so the search from it finds the next one in the column.
  if (const auto below = std::find_if(entry, content.end(), IsArea); below != content.end()) {
    nearest = {*below, (*below)->Box().top - box.bottom};
  }

  const auto above = std::find_if(std::make_reverse_iterator(entry), content.rend(), IsArea);
  if (above == content.rend()) return nearest.node;
  // With nothing below, the area above sets the distance to beat, and one of its paragraphs
  // replaces it only when it starts nearer to the object.
  if (!nearest.node) nearest = {*above, box.top - (*above)->Box().top};
  // For an object from 500 to 600, an area below at 640 is 40 away; a paragraph above that starts
  // at 480 is 20 away and becomes the anchor.
  for (auto child = (*above)->m_list.rbegin(); child != (*above)->m_list.rend(); ++child) {
    if (child->Is(NodeType::Para)) nearest.Offer(*child, box.top - (*child)->Box().top);
  }
  return nearest.node;
}

void AnchorColumnObjects(const NupaLColumn& column) {
  for (auto entry = column.m_areas.begin(); entry != column.m_areas.end(); ++entry) {
    if (IsArea(*entry)) {
      InheritAnchor(**entry, column);
    } else if (entry->Is<NupaLFramed>() || entry->Is<NupaLRuleLine>()) {
      AnchorObject(*entry, FindAnchorInColumn(column.m_areas, entry), column);
    }
  }
}

// Rule lines ahead of the frame do not count. With `m_placeAfter` cleared, the later placing by
// anchor puts the frame before its section instead of behind it.
void ReadLeadingFrameFirst(const NupaLColumn& column) {
  const auto first = std::ranges::find_if(
      column.m_areas, [](const NupaNodePtr& node) { return IsArea(node) || node.Is<NupaLFramed>(); });
  if (first != column.m_areas.end() && !IsArea(*first)) (*first)->m_placeAfter = false;
}

// Null when the box reaches over several columns or starts in a gutter.
Ref<NupaLColumn> FindOnlyColumnAt(const ColumnList& columns, const tagRECT& box) {
  ColumnList touched;
  Ref<NupaLColumn> previous;
  for (const Ref<NupaLColumn>& column : columns) {
    // With columns 0 to 100 and 120 to 220, a box from 10 to 90 touches the first only, while one
    // from 10 to 150 touches both and gives null.
    if (box.left <= column->Box().right && (!previous || box.right > previous->Box().right)) touched.push_back(column);
    // A box that starts in the gutter and was counted above is counted again here, which makes the
    // result null: 110 to 150 enters the second column twice.
    if (previous && previous->Box().right < box.left && box.left < column->Box().left) touched.push_back(column);
    previous = column;
  }
  // A box wholly to the right of the columns belongs to the last one.
  if (previous && box.left > previous->Box().right) touched.push_back(previous);
  return touched.size() == 1 ? touched.front() : nullptr;
}

// The area that starts nearest to the given height or spans it, or that area's nearest paragraph.
NupaNodePtr FindAnchorAtHeight(const NupaLColumn& column, int32_t y) {
  const auto distanceOf = [y](const NupaNode& node) { return std::abs(node.Box().top - y); };
  NearestAnchor area;
  for (const Ref<NupaLArea>& candidate : NodesOf<NupaLArea>(column.m_areas)) {
    // With areas 100 to 300 and 320 to 400, a height of 290 selects the first at distance 0,
    // although the second starts only 30 away.
    const bool spans = candidate->Box().top < y && y < candidate->Box().bottom;
    area.Offer(candidate, spans ? 0 : distanceOf(*candidate));
  }
  if (!area.node || area.node->m_list.size() < 2) return area.node;

  // Measured anew from the area's top, since the 0 of a spanned area would let no paragraph win.
  NearestAnchor nearest{area.node, distanceOf(*area.node)};
  for (const NupaNodePtr& child : area.node->m_list) {
    if (child.Is(NodeType::Para)) nearest.Offer(child, distanceOf(*child));
  }
  return nearest.node;
}

void AnchorMultiColumnObjects(const NupaLMultiColumn& multiColumn) {
  const NupaNodePtr firstText = FirstTextArea(multiColumn);
  for (const Ref<NupaLColumn>& column : multiColumn.m_columns) {
    // Has to precede the next call, which passes the column's anchor on to its areas.
    InheritAnchor(*column, multiColumn);
    AnchorColumnObjects(*column);
  }
  for (const Ref<NupaLRuleLine>& line : multiColumn.m_columnSeparators) AnchorObject(line, firstText, multiColumn);
  if (!multiColumn.m_columns.empty()) ReadLeadingFrameFirst(*multiColumn.m_columns.front());

  for (const NupaNodePtr& object : multiColumn.m_frames) {
    if (object.Is<NupaLRuleLine>() && object->m_anchor) continue;
    const Ref<NupaLColumn> column = FindOnlyColumnAt(multiColumn.m_columns, object->Box());
    const NupaNodePtr anchor = column ? FindAnchorAtHeight(*column, object->Box().top) : nullptr;
    // An object over several columns, or over a column without areas, hangs on the section's first
    // text; if there is none, it shares the section's anchor.
    AnchorObject(object, anchor ? anchor : firstText, multiColumn);
  }
}

// A multi-column without text of its own hangs on the next one; the last hangs on the one before.
void AnchorToNeighbour(const MultiColumnList& all, MultiColumnList::const_iterator entry) {
  NupaLMultiColumn& multiColumn = **entry;
  multiColumn.m_anchorType = L_FLOW_AROUND;
  multiColumn.m_anchor = nullptr;
  multiColumn.m_placeAfter = true;
  if (const auto next = std::next(entry); next != all.end()) {
    multiColumn.m_anchor = FirstTextArea(**next);
  } else if (entry != all.begin()) {
    multiColumn.m_anchor = FirstTextArea(**std::prev(entry));
    multiColumn.m_placeAfter = false;
  }
}

// The far edges are excluded, so a box that starts exactly at a column's right or bottom edge is
// not in it.
bool HoldsCornerOf(const tagRECT& column, const tagRECT& box) {
  return column.top <= box.top && box.top < column.bottom && column.left <= box.left && box.left < column.right;
}

// The first area of the column in which the box starts, or else the area that opens the last column to start above it.
NupaNodePtr FindAnchorInFrame(const NupaLFramed& frame, const tagRECT& box) {
  NupaNodePtr anchor;
  for (const Ref<NupaLMultiColumn>& multiColumn : frame.m_multiColumns) {
    for (const Ref<NupaLColumn>& column : multiColumn->m_columns) {
      // The `front()` below needs at least one child.
      if (column->m_list.empty()) continue;
      if (HoldsCornerOf(column->Box(), box)) {
        if (NupaNodePtr area = FindChildOfType(*column, NodeType::Area)) return area;
      }
      // Later columns overwrite earlier ones. If columns start at 100, 400 and 800 and none holds
      // the corner of a box at 600, the second one decides.
      if (column->Box().top <= box.top) anchor = column->m_list.front().As<NupaLArea>();
    }
  }
  return anchor;
}

}  // namespace

void RemoveMainFrame(const Ref<NupaLFramed>& frame) {
  if (!frame) return;
  const MultiColumnList& multiColumns = frame->m_multiColumns;
  for (auto entry = multiColumns.begin(); entry != multiColumns.end(); ++entry) {
    InheritAnchor(**entry, *frame);
    // Replaces the anchor just inherited, and must do so before the section's content is visited,
    // because the columns take it over.
    if (!FirstTextArea(**entry)) AnchorToNeighbour(multiColumns, entry);
    AnchorMultiColumnObjects(**entry);
  }
  for (const NupaNodePtr& object : frame->m_frames) {
    AnchorObject(object, FindAnchorInFrame(*frame, object->Box()), *frame);
  }
}
