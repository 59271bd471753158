// Turns the detected structure into what a word processor can hold: columns of plain areas, with the frames that must
// stay frames beside them in the page.
#include "Nupa/base/NodeSort.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/SideLists.h"

namespace {

constexpr int32_t kSeparatorTolerance = 99;  // twips

// What becomes of a frame that stands in a column.
enum class FrameFate {
  KeepsItsSide,  // moves out; when it opens the column, in front of the position
  MovesOut,
  MovesOutForGood,  // it can be seen, and must not be opened later
  MovesOutFlat,
  BecomesItsArea,
  GivesUpItsAreas,
};

bool IsPreDocFrame(const NupaNodePtr& node) {
  const NupaLFramed* frame = node->As<NupaLFramed>();
  return frame && frame->HasFlag(LFT_PreDocFrame);
}

bool CanTakeOverLooks(const NupaNode& area, const NupaLFramed& frame) {
  const uint32_t color = area.GetBackgroundColor();
  return !area.HasDecoration() && (color == L_C_DefBackground || color == frame.m_backgroundColor);
}

FrameFate DecideFate(const NupaLFramed& frame, const NodeList& areas) {
  if (frame.HasFlag(LFT_FormZone | LFT_PreDocFrame)) return FrameFate::KeepsItsSide;
  if (std::ranges::all_of(frame.m_list, IsPreDocFrame)) return FrameFate::MovesOut;

  const bool isSplitPicture = frame.HasFlag(LFT_SplitedPic);
  if (areas.size() == 1 && !isSplitPicture && CanTakeOverLooks(*areas.front(), frame)) return FrameFate::BecomesItsArea;
  if (HasDistinctBackground(frame) || (frame.HasDecoration() && areas.size() > 1)) return FrameFate::MovesOutForGood;
  if (isSplitPicture || areas.empty() || !IsStacked(areas)) return FrameFate::MovesOutFlat;
  return FrameFate::GivesUpItsAreas;
}

// True when the column got new areas, which leaves it out of order.
bool ConvertFrameInColumn(NupaLColumn& column, Ref<NupaLFramed> frame, NupaNode& container, NodePosition& position) {
  const NodeList areas = CollectContent(*frame, {NodeType::Area});
  const FrameFate fate = DecideFate(*frame, areas);
  if (fate == FrameFate::BecomesItsArea) {
    column.DissolveFrame(frame,
                         PositionBefore(column.m_list, std::find(column.m_list.begin(), column.m_list.end(), frame)));
    return true;
  }
  if (fate == FrameFate::GivesUpItsAreas) {
    column.AddAreasGrowShape(areas);
    DiscardNode(frame);
    return true;
  }

  const bool inFront = fate == FrameFate::KeepsItsSide && frame == column.m_areas.front();
  position =
      inFront ? InsertChildNodeBefore(container, position, frame) : InsertChildNodeAfter(container, position, frame);
  EraseNode(column.m_areas, frame);
  if (fate == FrameFate::MovesOutForGood) frame->m_frameTypeFlags |= LFT_HaveToBeFrame;
  if (fate == FrameFate::MovesOutFlat) frame->FlattenNestedFrames();
  return false;
}

// Its children take its place in both lists. Returns the entry of the first of them.
NodePosition OpenNestedColumn(NupaLColumn& column, NodePosition entry) {
  const NupaNodePtr nested = *entry;
  const NodePosition first = column.m_areas.insert(std::next(entry), nested->m_list.begin(), nested->m_list.end());
  column.m_areas.erase(entry);
  InsertChildNodesAfter(column, std::find(column.m_list.begin(), column.m_list.end(), nested), nested->m_list);
  UnlinkNode(nested);
  return first;
}

bool HoldsOneFrame(const Ref<NupaLColumn>& column) {
  const NodeList content = CollectContent(*column, {NodeType::Area, NodeType::Frame});
  return content.size() == 1 && content.front().Is<NupaLFramed>();
}

// Of the gap in front of the first column that starts right of the line; without one, the last column's right edge.
int32_t GapMiddleAt(const NupaLMultiColumn& multiColumn, const tagRECT& line) {
  int32_t previousRight = 0;
  for (const Ref<NupaLColumn>& column : NodesOf<NupaLColumn>(multiColumn.m_list)) {
    if (column->Box().left > line.right) return (previousRight + column->Box().left) / 2;
    previousRight = column->Box().right;
  }
  return previousRight;
}

bool SeparatesColumns(const NupaLMultiColumn& multiColumn, const tagRECT& line) {
  const auto isNear = [](int32_t a, int32_t b) { return std::abs(a - b) <= kSeparatorTolerance; };
  return isNear(line.top, multiColumn.Box().top) && isNear(line.bottom, multiColumn.Box().bottom) &&
         isNear(CenterX(line), GapMiddleAt(multiColumn, line));
}

// Returns the position for the next child of a frame that is being opened.
NodePosition PlaceInContainer(NupaNode& container, NodePosition position, const NupaNodePtr& node) {
  const bool atFront = position == container.m_list.end();
  if (node->m_placeAfter || (!atFront && position->Is<NupaLMultiColumn>())) {
    return InsertChildNodeAfter(container, position, node);
  }
  return PositionBefore(container.m_list,
                        atFront ? PrependChildNode(container, node) : InsertChildNodeBefore(container, position, node));
}

// Text cannot flow around an irregular picture in a column, so that is anchored; and the frame's colour needs no
// repeat.
void AdjustAreasOfOpenedFrame(const NupaLMultiColumn& multiColumn, uint32_t frameColor, const NupaNodePtr& anchor) {
  for (const Ref<NupaLArea>& area : CollectNodes<NupaLArea>(multiColumn)) {
    if (!area->IsPicture()) {
      if (area->m_backgroundColor == frameColor) area->m_backgroundColor = L_C_DefBackground;
    } else if (!area->m_list.empty()) {
      const NupaNodePtr& picture = area->m_list.front();
      if (picture.Is(NodeType::Picture) && !picture->m_shape.IsRegular()) area->m_anchor = picture->m_anchor = anchor;
    }
  }
}

}  // namespace

void NupaLColumn::ConvertToWordLike(NupaNode& container, NodePosition& position) {
  bool gotAreas = false;
  for (NodePosition entry = m_areas.begin(); entry != m_areas.end();) {
    if (entry->Is<NupaLColumn>()) {
      entry = OpenNestedColumn(*this, entry);
    } else if (const Ref<NupaLFramed> frame = (entry++)->As<NupaLFramed>()) {
      gotAreas |= ConvertFrameInColumn(*this, frame, container, position);
    }
  }
  if (gotAreas) {
    SortNodesByKey(m_areas, NodeKey::Top);
    SortNodesByKey(m_list, NodeKey::Top);
  }
}

void NupaLMultiColumn::ConvertToWordLike(NupaNode& container, NodePosition& position) {
  const bool onlyFrames = std::ranges::all_of(m_columns, HoldsOneFrame);
  const bool isRowOfFrames = onlyFrames && m_columns.size() > 1;
  NodePosition running = position;

  for (const Ref<NupaLColumn>& column : NodesOf<NupaLColumn>(m_columns)) {
    const bool isJustAFrame = column->m_list.size() == 1 && column->m_list.front().Is<NupaLFramed>();
    if (isRowOfFrames || (!onlyFrames && isJustAFrame)) {
      running = InsertChildNodesAfter(container, running, column->m_list);
    } else {
      column->ConvertToWordLike(container, running);
    }
    if (column->m_list.empty()) {
      EraseNode(m_columns, column);
      UnlinkNode(column);
    }
  }

  for (const NupaNodePtr& node : std::exchange(m_frames, {})) {
    if (node.Is(NodeType::RuleLine)) continue;
    if (node->m_placeAfter) {
      running = InsertChildNodeAfter(container, running, node);
    } else {
      InsertChildNodeBefore(container, position, node);
    }
  }
  MoveStrayRuleLinesOut(container, position);

  if (m_columns.size() == 1) m_columns.front()->m_shape = NupaShape(UnionOfLayoutBoxes(m_columns.front()->m_list));
  UpdateShape(false);
  m_shape = NupaShape(UnionOfLayoutBoxes(m_list));
}

void NupaLMultiColumn::MoveStrayRuleLinesOut(NupaNode& container, NodePosition& position) {
  const auto moveOutRuleLine = [&](NupaNodePtr node) {
    if (node.Is(NodeType::RuleLine)) position = InsertChildNodeAfter(container, position, node);
  };
  for (const NupaNodePtr& child : NodesOf(m_list)) {
    if (child.Is(NodeType::RuleLine) && !SeparatesColumns(*this, child->Box())) moveOutRuleLine(child);
  }
  // A separator needs a column on either side.
  if (!m_list.empty()) moveOutRuleLine(m_list.front());
  if (!m_list.empty()) moveOutRuleLine(m_list.back());
}

void NupaLFramed::ConvertToWordLike(NupaNode& container, NodePosition position) {
  const NupaNodePtr self = this;
  const bool survives = !IsTransparent(*this);
  Ref<NupaLArea> firstTextArea;

  for (const NupaNodePtr& child : NodesOf(m_list)) {
    RemoveChild(child);
    position = PlaceInContainer(container, position, child);
    if (const NupaLMultiColumn* multiColumn = child->As<NupaLMultiColumn>()) {
      if (!firstTextArea && !multiColumn->m_columns.empty()) firstTextArea = multiColumn->WalkLayout();
      AdjustAreasOfOpenedFrame(*multiColumn, m_backgroundColor, firstTextArea);
    }
  }

  if (!survives) {
    UnlinkNode(self);
    return;
  }
  if (position == container.m_list.end() || *position != self) {
    UnlinkNode(self);  // a node that is a child already would not move to the end of the list
    InsertChildNodeAfter(container, position, self);
  }
  m_anchor = firstTextArea;
  m_extraFrame = true;
}
