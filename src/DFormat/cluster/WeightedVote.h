// The plurality vote by which a cluster's members decide each attribute of their representative.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <utility>
#include <vector>

// A tie goes to the smallest value.
template <class Value, class Order = std::less<>>
class WeightedVote {
 public:
  using Entry = std::pair<Value, uint32_t>;

  // Of values that the order cannot tell apart, the first one cast stands for all.
  void Add(const Value& value, uint32_t weight) {
    const auto place = std::ranges::lower_bound(m_weights, value, Order{},
                                                [](const Entry& entry) -> const Value& { return entry.first; });
    if (place != m_weights.end() && !Order{}(value, place->first)) {
      place->second += weight;
    } else {
      m_weights.insert(place, {value, weight});
    }
  }
  // A member without a value votes against having one.
  void AddIf(bool hasValue, const Value& value, uint32_t weight) {
    if (hasValue) {
      Add(value, weight);
    } else {
      m_unsetWeight += weight;
    }
  }

  // The heaviest value, even when it weighs nothing. There must be one.
  const Value& Heaviest() const { return HeaviestEntry().first; }

  // The heaviest value, when it outweighs the members without one.
  std::optional<Value> Winner() const {
    if (m_weights.empty() || HeaviestEntry().second <= m_unsetWeight) return std::nullopt;
    return Heaviest();
  }

  // In the order of their values.
  std::span<const Entry> Weights() const { return m_weights; }

 private:
  const auto& HeaviestEntry() const {
    return *std::ranges::max_element(m_weights, {}, [](const auto& entry) { return entry.second; });
  }

  // Sorted by value: a vote has few values, and a flat list is cheaper to fill and to drop than a tree.
  std::vector<Entry> m_weights;
  uint32_t m_unsetWeight = 0;
};

// The same vote on a pointer. A tie goes to the link that was cast first, so that no address decides.
template <class Target>
class LinkVote {
 public:
  // A null link votes against having one.
  void Add(Target* link, uint32_t weight) {
    const auto [entry, isNew] = m_numbers.try_emplace(link, m_links.size());
    if (isNew) m_links.push_back(link);
    m_vote.AddIf(link != nullptr, entry->second, weight);
  }

  Target* Winner() const {
    const std::optional<std::size_t> number = m_vote.Winner();
    return number ? m_links[*number] : nullptr;
  }

 private:
  std::map<Target*, std::size_t> m_numbers;
  std::vector<Target*> m_links;
  WeightedVote<std::size_t> m_vote;
};
