/*
 * Collects the list slots of the lines that have a stored place, sorts those lines by place and
 * writes them back into the same slots, which leaves every other child where it was.
 */
#include "ParaDetect/lines/KeepStoredLineOrder.h"

#include <algorithm>
#include <vector>

#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "ParaDetect/StoredPage.h"

void KeepStoredLineOrder(NupaLArea& area, const StoredPage& stored) {
  std::vector<NodeList::iterator> slots;
  std::vector<std::pair<size_t, NupaNodePtr>> placed;
  for (auto child = area.m_list.begin(); child != area.m_list.end(); ++child) {
    const NupaLTextLine* line = child->Is(NodeType::TextLine) ? (*child)->As<NupaLTextLine>() : nullptr;
    const std::optional<size_t> place = line ? stored.PlaceOf(line->stored) : std::nullopt;
    if (!place) continue;
    slots.push_back(child);
    placed.emplace_back(*place, *child);
  }
  // Stable, as lines may share a place: a, b, c with places 2, 1, 2 become b, a, c.
  std::ranges::stable_sort(placed, {}, &std::pair<size_t, NupaNodePtr>::first);
  for (size_t at = 0; at < slots.size(); ++at) *slots[at] = placed[at].second;
}
