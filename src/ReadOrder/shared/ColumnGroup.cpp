/*
 * Keeps running totals for the nodes of one future column, and picks the dominant width among
 * several such groups. Both ways of adding a node pass through `TakeIn`, which must run before the
 * node is listed: it recognises the first node by two empty lists.
 */
#include "ReadOrder/shared/ColumnGroup.h"

#include "Nupa/geometry/BoxGrowth.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "ReadOrder/shared/WidthClasses.h"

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
  // The first limits are taken as they are, later ones only narrow them: 0 to 500 and 300 to 800
  // leave 300 to 500.
  seedLimits = seedLimits == tagRECT{} ? limits : Intersection(seedLimits, limits);
}

void ColumnGroup::AddNodes(const NupaNodePtr& node) {
  TakeIn(*this, *node);
  members.push_back(node);
  otherBounds = UnionFromZero(otherBounds, node->Box());
}

int32_t BuildColumnWidthSet(const std::list<ColumnGroup>& groups) {
  ColumnWidthSet widths;
  // The surface is the weight, so one large column can outweigh several small ones.
  for (const ColumnGroup& group : groups) widths.Add(Width(group.bounds), nullptr, group.area);
  const WidthEntries dominant = FindDominantWidthClass(widths, kMaxWidthSpread).members;
  return dominant.empty() ? 0 : dominant.front().width;
}
