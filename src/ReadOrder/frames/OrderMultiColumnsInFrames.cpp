#include "ReadOrder/frames/OrderMultiColumnsInFrames.h"

#include <cstdlib>
#include <optional>

#include "Nupa/base/NodeSort.h"
#include "ReadOrder/frames/FrameContent.h"

namespace {

constexpr int32_t kEdgeTolerance = 200;  // twips

// In front of the first member of the band that starts further right.
std::optional<NodePosition> FindPlaceInBand(NodePosition first, NodePosition end, const tagRECT& box) {
  const NodePosition bandEnd = EndOfBand(first, end);
  if (bandEnd == first) return std::next(first);
  const NodePosition place =
      std::find_if(first, bandEnd, [&box](const NupaNodePtr& node) { return node->Box().left > box.left; });
  return place == bandEnd ? std::nullopt : std::optional(place);
}

// For an object that stands beside, or within, the last multi-column.
bool FollowsMultiColumn(const tagRECT& box, const tagRECT& multiColumn) {
  if (box.top + kEdgeTolerance <= multiColumn.top) return true;
  if (box.bottom - kEdgeTolerance >= multiColumn.bottom) return false;
  return std::abs(box.top - multiColumn.top) < kEdgeTolerance || box.right - kEdgeTolerance <= multiColumn.left ||
         box.left + kEdgeTolerance <= multiColumn.left;
}

// The entry in front of which an object goes.
NodePosition FindPlace(NodeList& order, const tagRECT& box) {
  int spanned = 0;  // the entries that the object has reached through
  for (NodePosition next = order.begin(); next != order.end();) {
    const NodePosition current = next++;
    const tagRECT& entry = (*current)->Box();
    const bool isLast = next == order.end();
    if (box.top >= entry.bottom) {
      if (isLast || box.bottom <= (*next)->Box().top) return next;
      spanned = 0;
    } else if (box.bottom <= entry.top) {
      return current;
    } else if (spanned > 0 && box.bottom <= entry.bottom) {
      return spanned == 1 ? current : next;
    } else if (isLast) {
      if (!current->Is(NodeType::MultiColumn) || FollowsMultiColumn(box, entry)) return next;
      return FindPlaceInBand(order.begin(), order.end(), box).value_or(next);
    } else if (box.bottom >= (*next)->Box().top) {
      ++spanned;
    } else if (const std::optional<NodePosition> place = FindPlaceInBand(next, order.end(), box)) {
      return *place;
    }
  }
  return order.end();
}

void OrderChildren(NupaLFramed& frame) {
  NodeList order = ToNodeList(frame.m_multiColumns);
  for (const NupaNodePtr& placed : frame.m_frames) order.insert(FindPlace(order, placed->Box()), placed);
  frame.m_list = std::move(order);
}

bool IsSeparator(const NupaNodePtr& node, const NupaLMultiColumn& multiColumn) {
  const Ref<NupaLRuleLine> line = node.As<NupaLRuleLine>();
  return line && (line->IsColumnSeparator() || ContainsNode(multiColumn.m_columnSeparators, node));
}

void OrderColumns(NupaLMultiColumn& multiColumn) {
  SortNodesByKey(multiColumn.m_columns, NodeKey::Left);
  SortNodesByKey(multiColumn.m_columnSeparators, NodeKey::Left);
  NodeList order = ToNodeList(multiColumn.m_columns);
  multiColumn.m_shape = NupaShape(UnionOfLayoutBoxes(order));

  order.splice(order.end(), ToNodeList(multiColumn.m_columnSeparators));
  SortNodesByKey(order, NodeKey::Left);
  for (const NupaNodePtr& placed : multiColumn.m_frames) {
    if (!IsSeparator(placed, multiColumn)) order.push_back(placed);
  }
  multiColumn.m_list = std::move(order);
}

void OrderContentOfColumns(const NupaNode& node) {
  for (const Ref<NupaLColumn>& column : CollectNodes<NupaLColumn>(node)) {
    SortNodesByKey(column->m_areas, NodeKey::Top);
    SortNodesByKey(column->m_list, NodeKey::Top);
  }
}

}  // namespace

void OrderMultiColumnsInFrames(const Ref<NupaLFramed>& frame) {
  if (!frame || frame->HasFlag(LFT_FormZone)) return;
  OrderChildren(*frame);
  for (const Ref<NupaLMultiColumn>& multiColumn : frame->m_multiColumns) {
    if (!multiColumn->m_columns.empty()) OrderColumns(*multiColumn);
    OrderContentOfColumns(*multiColumn);
  }
  for (const NupaNodePtr& placed : frame->m_frames) OrderContentOfColumns(*placed);
  for (const Ref<NupaLFramed>& nested : NestedFrames(*frame)) OrderMultiColumnsInFrames(nested);
}
