/*
 * Wraps loose rule lines and pictures of a frame in new bands, judging their place by vertical
 * position alone. Both entry functions walk a separate list, sorted by top, of the matching
 * children and the existing bands, so bands appended on the way are not visited. Lines are
 * gathered until the next band closes the gap; a picture is tested against its neighbours in the
 * list.
 */
#include "ReadOrder/columns/LooseObjectBands.h"

#include "Nupa/base/NodeSort.h"
#include "Nupa/geometry/BoxGrowth.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/NupaLRuleLine.h"
#include "ReadOrder/shared/OwnColumn.h"

namespace {

// From top to bottom.
NodeList ChildrenAmongBands(const NupaLFramed& frame, NodeType type) {
  NodeList nodes;
  for (const NupaNodePtr& child : frame.m_list) {
    if (child.Is(type)) nodes.push_back(child);
  }
  nodes.insert(nodes.end(), frame.m_multiColumns.begin(), frame.m_multiColumns.end());
  SortNodesByKey(nodes, NodeKey::Top);
  return nodes;
}

Ref<NupaLMultiColumn> AppendBand(NupaLFramed& frame) {
  const Ref<NupaLMultiColumn> band = MakeNode<NupaLMultiColumn>();
  frame.AddMultiColumn(band);
  return band;
}

void AddRuleLineBand(NupaLFramed& frame, const NodeList& lines) {
  if (lines.empty()) return;
  const Ref<NupaLMultiColumn> band = AppendBand(frame);
  tagRECT box;
  for (const NupaNodePtr& line : lines) {
    frame.RemoveFrame(line);
    box = UnionFromZero(box, band->AddNewColumnForArea(line)->Box());
  }
  band->m_shape = NupaShape(box);
}

}  // namespace

void CreateRuleLineMultiColumns(NupaLFramed& frame) {
  NodeList linesInGap;
  int32_t gapTop = 0;
  for (const NupaNodePtr& node : ChildrenAmongBands(frame, NodeType::RuleLine)) {
    if (const NupaLRuleLine* line = node->As<NupaLRuleLine>()) {
      if (line->IsHorizontal() && line->Box().top > gapTop) linesInGap.push_back(node);
      continue;
    }
    // Lines were gathered by their top alone, so one that reaches below the top of this band is
    // dropped here. Before a band at 3000, a line ending at 2990 stays and one ending at 3010
    // goes.
    linesInGap.remove_if([&](const NupaNodePtr& line) { return line->Box().bottom > node->Box().top; });
    AddRuleLineBand(frame, std::exchange(linesInGap, {}));
    gapTop = node->Box().bottom;
  }
  // Below the last band there is no lower limit.
  AddRuleLineBand(frame, linesInGap);
}

void CreatePictureMultiColumns(NupaLFramed& frame) {
  const NodeList nodes = ChildrenAmongBands(frame, NodeType::Area);
  int32_t lowestBottom = 0;
  for (auto entry = nodes.begin(); entry != nodes.end(); ++entry) {
    const tagRECT box = (*entry)->Box();
    const auto next = std::next(entry);
    // The list is sorted by top, so the next node stands for all that follow, while those before
    // need the lowest bottom of them all.
    const bool standsAlone = box.top >= lowestBottom && (next == nodes.end() || (*next)->Box().top >= box.bottom);
    if (standsAlone && IsPictureArea(*entry)) {
      const Ref<NupaLMultiColumn> band = AppendBand(frame);
      band->m_shape = NupaShape(AddOwnColumn(*band, *entry)->Box());
    }
    lowestBottom = std::max(lowestBottom, box.bottom);
  }
}
