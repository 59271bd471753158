#include "Nupa/table/NodeRows.h"

namespace {

constexpr int32_t kMaxSidewaysOverlap = 50;  // twips

NodeList::iterator EndOfRow(NodeList::iterator first, NodeList::iterator end, int32_t tolerance) {
  int32_t bottom = (*first)->Box().bottom;
  auto node = std::next(first);
  for (; node != end && bottom > (*node)->Box().top + tolerance; ++node) {
    bottom = std::max(bottom, (*node)->Box().bottom);
  }
  return node;
}

bool StandSideBySide(NodeList::iterator first, NodeList::iterator end) {
  int32_t right = (*first)->Box().right;
  for (auto node = std::next(first); node != end; ++node) {
    if ((*node)->Box().left + kMaxSidewaysOverlap < right) return false;
    right = std::max(right, (*node)->Box().right);
  }
  return true;
}

}  // namespace

bool ArrangeNodeRows(NodeList& nodes, int32_t tolerance) {
  SortNodesByKey(nodes, NodeKey::Top);
  for (auto first = nodes.begin(); first != nodes.end();) {
    const auto end = EndOfRow(first, nodes.end(), tolerance);
    SortNodesByMeasure(nodes, first, end, NodeKey::Left);
    if (!StandSideBySide(first, end)) return false;
    first = end;
  }
  return true;
}

void SortNodesByMeasure(NodeList& nodes, NodeList::iterator& first, NodeList::iterator end, NodeKey key) {
  if (first == end) return;
  NodeList stretch;
  stretch.splice(stretch.end(), nodes, first, end);
  SortNodesByKey(stretch, key);
  first = stretch.begin();
  nodes.splice(end, stretch);
}
