#include "ReadOrder/order/KeepStoredReadingOrder.h"

#include <algorithm>
#include <vector>

#include "Nupa/base/NodeTree.h"
#include "Nupa/logical/NupaLGroup.h"
#include "Nupa/logical/NupaLPara.h"

namespace {

// The earliest among the paragraphs of the member, those of a table's cells included.
std::optional<size_t> FirstStoredPlace(const NupaNodePtr& member, const StoredReadingPlace& storedPlace) {
  NodeList content;
  if (const Ref<NupaLGroup> group = member.As<NupaLGroup>()) {
    group->CollectContent(content);
  } else {
    content.push_back(member);
  }
  std::optional<size_t> first;
  const auto take = [&](const NupaLPara& para) {
    const std::optional<size_t> place = storedPlace(para);
    if (place && (!first || *place < *first)) first = place;
  };
  for (const NupaNodePtr& node : content) {
    if (!node) continue;
    if (const NupaLPara* para = node->As<NupaLPara>()) {
      take(*para);
    } else {
      for (const Ref<NupaLPara>& inner : CollectNodes<NupaLPara>(*node)) take(*inner);
    }
  }
  return first;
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
  std::vector<size_t> slots;
  std::vector<std::pair<size_t, NupaNodePtr>> placed;
  size_t index = 0;
  for (const NupaNodePtr& member : group.m_groupLikeList) {
    if (const Ref<NupaLGroup> inner = member.As<NupaLGroup>()) KeepStoredReadingOrder(*inner, storedPlace);
    if (const std::optional<size_t> place = FirstStoredPlace(member, storedPlace)) {
      slots.push_back(index);
      placed.emplace_back(*place, member);
    }
    ++index;
  }
  std::ranges::stable_sort(placed, {}, &std::pair<size_t, NupaNodePtr>::first);
  std::vector<NupaNodePtr> members(group.m_groupLikeList.begin(), group.m_groupLikeList.end());
  for (size_t at = 0; at < slots.size(); ++at) members[slots[at]] = placed[at].second;
  group.m_groupLikeList.assign(members.begin(), members.end());
  OrderChildGroupsAsMembers(group);
}
