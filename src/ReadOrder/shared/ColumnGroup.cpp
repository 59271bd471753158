#include "ReadOrder/shared/ColumnGroup.h"

#include "Nupa/geometry/BoxGrowth.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "ReadOrder/shared/ColumnWidthSet.h"

namespace {

constexpr int32_t kMaxWidthSpread = 200;  // twips within which widths count as one

void TakeIn(ColumnGroup& group, const NupaNode& node) {
  const bool isFirst = group.seeds.empty() && group.members.empty();
  group.direction = MergedDirection(isFirst ? L_TD_NOSET : group.direction, EffectiveDirection(node));
  group.bounds = UnionFromZero(group.bounds, node.Box());
  group.area += ShapeSurface(node.m_shape);
}

}  // namespace

void ColumnGroup::AddNodesAt(const NupaNodePtr& node, const tagRECT& limits) {
  if (!node) return;
  TakeIn(*this, *node);
  seeds.push_back(node);
  ++columnCount;
  seedBounds = UnionFromZero(seedBounds, node->Box());
  seedLimits = seedLimits == tagRECT{} ? limits : Intersection(seedLimits, limits);
}

void ColumnGroup::AddNodes(const NupaNodePtr& node) {
  TakeIn(*this, *node);
  members.push_back(node);
  otherBounds = UnionFromZero(otherBounds, node->Box());
}

int32_t BuildColumnWidthSet(const std::list<ColumnGroup>& groups) {
  ColumnWidthSet widths;
  for (const ColumnGroup& group : groups) widths.Add(Width(group.bounds), nullptr, group.area);

  int32_t dominantWidth = 0;
  double largestSum = 0.0;
  for (auto entry = widths.begin(); entry != widths.end();) {
    const int32_t narrowest = entry->width;
    auto heaviest = entry;
    double sum = 0.0;
    for (; entry != widths.end() && entry->width - narrowest <= kMaxWidthSpread; ++entry) {
      sum += entry->weight;
      if (entry->weight > heaviest->weight) heaviest = entry;
    }
    if (sum < largestSum) continue;
    largestSum = sum;
    dominantWidth = heaviest->width;
  }
  return dominantWidth;
}
