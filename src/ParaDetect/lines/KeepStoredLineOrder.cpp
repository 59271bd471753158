#include "ParaDetect/lines/KeepStoredLineOrder.h"

#include <algorithm>
#include <map>
#include <vector>

#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "ParaDetect/StoredPage.h"

void KeepStoredLineOrder(NupaLArea& area, const StoredPage& stored) {
  std::vector<NodeList::iterator> slots;
  std::vector<std::pair<size_t, NupaNodePtr>> placed;
  // Each stored paragraph goes where its first line stands: the paragraphs keep the order of the area's lines, top to
  // bottom, and the reading order is the groups' concern. Set by their stored places, the lines of a paragraph that the
  // page read before one above it would go up above that one: the area would hold its paragraphs out of the page's
  // order, and a run on what it stored would cut areas that overlap.
  std::map<size_t, size_t> firstLineOf;
  for (auto child = area.m_list.begin(); child != area.m_list.end(); ++child) {
    const NupaLTextLine* line = child->Is(NodeType::TextLine) ? (*child)->As<NupaLTextLine>() : nullptr;
    const std::optional<size_t> place = line ? stored.PlaceOf(line->stored) : std::nullopt;
    if (!place) continue;
    const size_t first = firstLineOf.try_emplace(*place, slots.size()).first->second;
    slots.push_back(child);
    placed.emplace_back(first, *child);
  }
  std::ranges::stable_sort(placed, {}, &std::pair<size_t, NupaNodePtr>::first);
  for (size_t at = 0; at < slots.size(); ++at) *slots[at] = placed[at].second;
}
