#include "ReadOrder/order/KeepStoredReadingOrder.h"

#include <algorithm>
#include <vector>

#include "Nupa/base/NodeTree.h"
#include "Nupa/logical/NupaLGroup.h"
#include "Nupa/logical/NupaLPara.h"

namespace {

// Where the page read the paragraphs of the member, those of a table's cells included, in that order.
std::vector<size_t> StoredPlaces(const NupaNodePtr& member, const StoredReadingPlace& storedPlace) {
  NodeList content;
  if (const Ref<NupaLGroup> group = member.As<NupaLGroup>()) {
    group->CollectContent(content);
  } else {
    content.push_back(member);
  }
  std::vector<size_t> places;
  const auto take = [&](const NupaLPara& para) {
    if (const std::optional<size_t> place = storedPlace(para)) places.push_back(*place);
  };
  for (const NupaNodePtr& node : content) {
    if (!node) continue;
    if (const NupaLPara* para = node->As<NupaLPara>()) {
      take(*para);
    } else {
      for (const Ref<NupaLPara>& inner : CollectNodes<NupaLPara>(*node)) take(*inner);
    }
  }
  std::ranges::sort(places);
  return places;
}

// The page read a paragraph of another member between the first and the last of the group's: it did not read them as
// one. A group of areas that this run's layout set together, such as the notes in one margin beside the text, would
// then take its members through the reading order as one block.
bool IsReadApart(const std::vector<std::vector<size_t>>& places, size_t group) {
  const std::vector<size_t>& own = places[group];
  if (own.size() < 2) return false;
  for (size_t other = 0; other < places.size(); ++other) {
    if (other == group) continue;
    const auto between = [&](size_t place) { return own.front() < place && place < own.back(); };
    if (std::ranges::any_of(places[other], between)) return true;
  }
  return false;
}

// The group's members take its place among those of the group around it, and its nested groups become that group's
// children.
void TakeApart(NupaLGroup& outer, const Ref<NupaLGroup>& group) {
  std::vector<NupaNodePtr> members;
  for (const NupaNodePtr& member : outer.m_groupLikeList) {
    if (member != group) {
      members.push_back(member);
    } else {
      members.insert(members.end(), group->m_groupLikeList.begin(), group->m_groupLikeList.end());
    }
  }
  outer.m_groupLikeList.assign(members.begin(), members.end());
  MoveNodesToParent(NodeList(group->m_list.begin(), group->m_list.end()), outer);
  UnlinkNode(group);
  group->ClearLists();
}

// An area group stands for its area, whose paragraphs stay together; any other group that the page did not read as one
// is taken apart.
void TakeApartGroupsReadApart(NupaLGroup& outer, const StoredReadingPlace& storedPlace) {
  for (bool tookApart = true; tookApart;) {
    tookApart = false;
    std::vector<std::vector<size_t>> places;
    for (const NupaNodePtr& member : outer.m_groupLikeList) places.push_back(StoredPlaces(member, storedPlace));
    size_t index = 0;
    for (const NupaNodePtr& member : outer.m_groupLikeList) {
      const Ref<NupaLGroup> group = member.As<NupaLGroup>();
      if (group && group->m_groupType != L_GT_AREA && IsReadApart(places, index)) {
        TakeApart(outer, group);
        tookApart = true;
        break;
      }
      ++index;
    }
  }
}

// The nested groups are also the group's children, and the store makes them in the order of the children.
void OrderChildGroupsAsMembers(NupaLGroup& group) {
  std::vector<NupaNodePtr> groups;
  for (const NupaNodePtr& member : group.m_groupLikeList) {
    if (member.Is(NodeType::Group)) groups.push_back(member);
  }
  auto next = groups.begin();
  for (NupaNodePtr& child : group.m_list) {
    if (child.Is(NodeType::Group) && next != groups.end()) child = *next++;
  }
}

}  // namespace

void KeepStoredReadingOrder(NupaLGroup& group, const StoredReadingPlace& storedPlace) {
  for (const NupaNodePtr& member : NodeList(group.m_groupLikeList.begin(), group.m_groupLikeList.end())) {
    if (const Ref<NupaLGroup> inner = member.As<NupaLGroup>()) KeepStoredReadingOrder(*inner, storedPlace);
  }
  TakeApartGroupsReadApart(group, storedPlace);
  std::vector<size_t> slots;
  std::vector<std::pair<size_t, NupaNodePtr>> placed;
  size_t index = 0;
  for (const NupaNodePtr& member : group.m_groupLikeList) {
    const std::vector<size_t> places = StoredPlaces(member, storedPlace);
    if (!places.empty()) {
      slots.push_back(index);
      placed.emplace_back(places.front(), member);
    }
    ++index;
  }
  std::ranges::stable_sort(placed, {}, &std::pair<size_t, NupaNodePtr>::first);
  std::vector<NupaNodePtr> members(group.m_groupLikeList.begin(), group.m_groupLikeList.end());
  for (size_t at = 0; at < slots.size(); ++at) members[slots[at]] = placed[at].second;
  group.m_groupLikeList.assign(members.begin(), members.end());
  OrderChildGroupsAsMembers(group);
}
