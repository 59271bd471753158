#include "core/BlankLettersOfNoParagraph.h"

#include <algorithm>
#include <vector>

#include "Nupa/base/NodeTree.h"
#include "Nupa/logical/NupaLPara.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "dorvu/Page.h"

namespace {

// A letter that is no word letter: a run of them makes no line. Its line ends stay, so that the runs are cut where
// they were.
void Blank(_LS_LETTER& letter) { letter = {.charCode = u' ', .makeUp = letter.makeUp}; }

std::vector<bool> HeldByParagraphs(const NupaLogPage& logPage, int32_t letterCount) {
  std::vector<bool> held(letterCount, false);
  for (const Ref<NupaLPara>& paragraph : CollectNodes<NupaLPara>(logPage)) {
    const int32_t low = std::clamp(paragraph->m_Range.low, 0, letterCount);
    const int32_t high = std::clamp(paragraph->m_Range.high, low, letterCount);
    std::fill(held.begin() + low, held.begin() + high, true);
  }
  return held;
}

}  // namespace

void BlankLettersOfNoParagraph(NupaPageHeader& page) {
  if (!(page.m_pageState & L_PS_PAGE_FORMATTED) || !page.m_logPage || !page.m_physPage) return;
  LetterArray& letters = page.m_physPage->m_letterArray;
  const std::vector<bool> held = HeldByParagraphs(*page.m_logPage, letters.Count());
  for (int32_t position = 0; position < letters.Count(); ++position) {
    if (!held[position]) Blank(letters[position]);
  }
}
