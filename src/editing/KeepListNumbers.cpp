#include "editing/KeepListNumbers.h"

#include <set>

#include "Nupa/base/NodeTree.h"
#include "Nupa/logical/NupaLPara.h"
#include "Nupa/logical/NupaLogPage.h"
#include "core/ListMarkers.h"
#include "editing/Edits.h"

namespace {

// Counted in the same list: numbers go on by level and type.
bool SameList(const _LS_BULLETS& a, const _LS_BULLETS& b) {
  return a.type == b.type && a.bulletsLevel == b.bulletsLevel;
}

// The first item, in the order of counting, that is still on the page and in its list and shows another number.
const ShownListNumber* FirstRenumbered(const std::vector<ShownListNumber>& before, const ListNumbers& now) {
  for (const ShownListNumber& shown : before) {
    const auto number = now.find(shown.item.get());
    if (number == now.end() || !SameList(shown.item->m_Format.bullets, shown.bullets)) continue;
    if (number->second != shown.number) return &shown;
  }
  return nullptr;
}

}  // namespace

std::vector<ShownListNumber> ShownListNumbers(const NupaLogPage& logPage) {
  const ListNumbers numbers = CountListNumbers(logPage);
  std::vector<ShownListNumber> shown;
  std::set<const NupaLPara*> taken;
  for (const Ref<NupaLPara>& para : ParagraphsInCountOrder(logPage)) {
    const auto number = numbers.find(para.get());
    if (number == numbers.end() || !taken.insert(para.get()).second) continue;
    shown.push_back({para, para->m_Format.bullets, number->second});
  }
  return shown;
}

void KeepListNumbers(CRTPageFormatter& editor, const std::vector<ShownListNumber>& before) {
  if (before.empty() || !editor.m_logPage) return;
  std::set<const NupaLPara*> onPage;
  for (const Ref<NupaLPara>& para : CollectNodes<NupaLPara>(*editor.m_logPage)) onPage.insert(para.get());
  if (std::ranges::all_of(before, [&](const ShownListNumber& shown) { return onPage.contains(shown.item.get()); })) {
    return;
  }
  // Each item set right sets right those counted from it; one at a time, in the order of counting.
  for (size_t round = 0; round < before.size(); ++round) {
    const ShownListNumber* renumbered = FirstRenumbered(before, CountListNumbers(*editor.m_logPage));
    if (!renumbered) return;
    RecordAttributes(editor, renumbered->item);
    renumbered->item->m_Format.bullets.restart = renumbered->number;
    WriteAndReport(editor, renumbered->item);
  }
}
