#include "ReadOrder/frames/SortFrames.h"

#include "Nupa/layout/NupaLArea.h"
#include "Nupa/table/NodeRows.h"
#include "ReadOrder/detector/CROD.h"
#include "ReadOrder/frames/FrameContent.h"
#include "Util/FormatterSettingImpl.h"

namespace {

constexpr int32_t kEdgeTolerance = 200;  // twips

// The placed objects of a multi-column, as they are read around its columns.
struct PlacedGroups {
  NodeList before;
  NodeList after;
};

// From top to bottom, and within a band from left to right.
void SortInBands(NodeList& nodes) {
  SortNodesByKey(nodes, NodeKey::Top);
  for (NodePosition first = nodes.begin(); first != nodes.end();) {
    const NodePosition end = EndOfBand(first, nodes.end());
    if (end == first) {
      ++first;
      continue;
    }
    SortNodesByMeasure(nodes, first, end, NodeKey::Left);
    first = end;
  }
}

// Moves the nodes whose box is accepted to the end of the group, sorted among themselves.
template <class Accepts>
void MoveToGroup(NodeList& pending, NodeList& group, Accepts accepts) {
  NodeList taken;
  for (NodePosition next = pending.begin(); next != pending.end();) {
    const NodePosition entry = next++;
    if (accepts((*entry)->Box())) taken.splice(taken.end(), pending, entry);
  }
  SortInBands(taken);
  group.splice(group.end(), taken);
}

bool ReachesDownInto(const tagRECT& box, const tagRECT& column) {
  return TouchesHorizontally(box, column) && box.bottom - kEdgeTolerance > column.top;
}

bool KeepsWithin(const tagRECT& box, const tagRECT& column) {
  return TouchesHorizontally(box, column) && box.left + kEdgeTolerance > column.left &&
         box.right - kEdgeTolerance < column.right;
}

// Like a heading across the top, it belongs to no column.
bool LeadsColumns(const tagRECT& box, const NupaLMultiColumn& multiColumn) {
  const tagRECT& band = multiColumn.Box();
  if (box.top < band.top) return true;
  const bool startsInside = box.top > band.top;
  if (startsInside && box.right - kEdgeTolerance > band.right) return false;
  return std::ranges::none_of(multiColumn.m_columns, [&](const Ref<NupaLColumn>& column) {
    return column && (KeepsWithin(box, column->Box()) || (startsInside && ReachesDownInto(box, column->Box())));
  });
}

PlacedGroups GroupPlacedObjects(const NupaLMultiColumn& multiColumn) {
  const std::vector<Ref<NupaLColumn>> columns = NodesOf<NupaLColumn>(multiColumn.m_columns);
  NodeList pending = multiColumn.m_frames;
  PlacedGroups groups;
  MoveToGroup(pending, groups.before, [&](const tagRECT& box) { return LeadsColumns(box, multiColumn); });
  for (const Ref<NupaLColumn>& column : columns) {
    const tagRECT& edges = column->Box();
    MoveToGroup(pending, groups.before, [&](const tagRECT& box) { return box.right - kEdgeTolerance <= edges.left; });
    MoveToGroup(pending, groups.after, [&](const tagRECT& box) { return box.right - kEdgeTolerance <= edges.right; });
  }

  // What is left ends right of all columns; the objects that are clear of them come first.
  MoveToGroup(pending, groups.after, [&](const tagRECT& box) {
    return std::ranges::none_of(columns, [&](const auto& column) { return ReachesDownInto(box, column->Box()); });
  });
  SortInBands(pending);
  groups.after.splice(groups.after.end(), pending);
  return groups;
}

// Rule lines keep their places among the children.
void Relink(NupaLMultiColumn& multiColumn, PlacedGroups groups) {
  NodeList& children = multiColumn.m_list;
  NodeList leading;
  for (const NupaNodePtr& node : groups.before) {
    if (node.Is(NodeType::RuleLine)) continue;
    node->m_placeAfter = false;
    EraseNode(children, node);
    leading.push_back(node);
  }
  children.splice(children.begin(), leading);
  for (const NupaNodePtr& node : groups.after) {
    if (node.Is(NodeType::RuleLine)) continue;
    EraseNode(children, node);
    children.push_back(node);
  }
  multiColumn.m_frames = std::move(groups.before);
  multiColumn.m_frames.splice(multiColumn.m_frames.end(), groups.after);
}

// An irregular picture goes in front of the first sibling that reaches into its box, which is then drawn over it.
void MoveIrregularPicturesForward(NupaNode& container) {
  NodeList& children = container.m_list;
  for (NodePosition next = children.begin(); next != children.end();) {
    const NodePosition picture = next++;
    if (!IsPictureArea(*picture) || (*picture)->m_shape.IsRegular()) continue;
    const NupaShape box((*picture)->Box());
    const auto reachesIn = [&box](const NupaNodePtr& sibling) { return Overlaps(sibling->m_shape, box); };
    children.splice(std::find_if(children.begin(), picture, reachesIn), children, picture);
  }
  for (const Ref<NupaLFramed>& nested : NestedFrames(container)) MoveIrregularPicturesForward(*nested);
}

void SortFramesInMultiColumn(CROD& rod, const Ref<NupaLMultiColumn>& multiColumn) {
  Relink(*multiColumn, GroupPlacedObjects(*multiColumn));
  for (const Ref<NupaLFramed>& nested : NestedFrames(*multiColumn)) SortFrames(rod, nested);
  MoveIrregularPicturesForward(*multiColumn);

  rod.m_setting->m_debug.rod.checkOptions.previousCoverage = 0.0;
  rod.CheckCheckpoint("After_SortFramesInMultiColumn", multiColumn);
}

}  // namespace

void SortFrames(CROD& rod, const Ref<NupaLFramed>& frame) {
  if (!frame || frame->HasFlag(LFT_FormZone)) return;
  NodeCheckSetting& checks = rod.m_setting->m_debug.rod.checkOptions;
  checks.compareCoverage = false;
  for (const Ref<NupaLMultiColumn>& multiColumn : NodesOf<NupaLMultiColumn>(frame->m_multiColumns)) {
    SortFramesInMultiColumn(rod, multiColumn);
  }
  MoveIrregularPicturesForward(*frame);
  rod.CheckCheckpoint("After_SortFrames", frame);
  checks.compareCoverage = true;
}
