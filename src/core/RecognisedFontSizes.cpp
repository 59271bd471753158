/*
 * Walks the text runs of the logical page's paragraphs and uses each run's range to reach into the
 * physical page's letters. One pass writes font ids into letters that have no known font. The
 * other counts, font by font, how many letters hold the size recognition's measure gives, and
 * marks fonts as trusted by majority. That count skips letters without a known font, so letters
 * filled beforehand take part in it.
 */
#include "core/RecognisedFontSizes.h"

#include <algorithm>
#include <map>
#include <span>

#include "FontMapper/RecognisedSize.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/logical/NupaLPara.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPFont.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "Util/FillFromKnown.h"

namespace {

struct LetterSizes {
  int32_t sized = 0;       // letters that their run gives a size
  int32_t recognised = 0;  // of these, those that hold the size recognition's measure gives
};

void CountLetterSizes(const NupaTextRun& run, const NupaPhysPage& page, std::map<int32_t, LetterSizes>& byFont) {
  if (!(run.m_charFormat.set & L_CF_FONTSIZE)) return;
  const LetterArray& letters = page.m_letterArray;
  // Both ends are clamped to the letters that exist, the upper one never below the lower. With 10
  // letters, a range of 8 to 15 counts letters 8 and 9, and an unset range of -1 to -1 counts
  // none.
  const int32_t low = std::clamp(run.m_Range.low, 0, letters.Count());
  const int32_t high = std::clamp(run.m_Range.high, low, letters.Count());
  for (int32_t position = low; position < high; ++position) {
    const Ref<NupaPFont> font = page.FindPFont(letters[position].pFontLocalId);
    if (!font) continue;
    LetterSizes& sizes = byFont[font->localID];
    ++sizes.sized;
    if (RunSizeFromRecognition(font->m_pFont.highLetterSize) == run.m_charFormat.fontSize) ++sizes.recognised;
  }
}

}  // namespace

void GiveLettersTheFontOfTheirRun(NupaPageHeader& page) {
  const NupaPhysPage& physPage = *page.m_physPage;
  LetterArray& letters = page.m_physPage->m_letterArray;
  // Decided by lookup, so an id that names no font of this page counts as unknown too.
  const auto isKnown = [&](const _LS_LETTER& letter) { return physPage.FindPFont(letter.pFontLocalId) != nullptr; };
  for (const Ref<NupaLPara>& paragraph : CollectNodes<NupaLPara>(*page.m_logPage)) {
    for (const Ref<NupaTextRun>& run : NodesOf<NupaTextRun>(paragraph->m_list)) {
      const int32_t low = std::clamp(run->m_Range.low, 0, letters.Count());
      const int32_t high = std::clamp(run->m_Range.high, low, letters.Count());
      const std::span<_LS_LETTER> runLetters = letters.Slice(low, high);
      // Those before the first letter of a known font take its font, the others that of the last one before them.
      FillFromKnown(runLetters, isKnown, [](_LS_LETTER& letter) -> int32_t& { return letter.pFontLocalId; });
    }
  }
}

void TrustFontSizesTheLettersKeep(NupaPageHeader& page) {
  const NupaPhysPage& physPage = *page.m_physPage;
  std::map<int32_t, LetterSizes> byFont;
  for (const Ref<NupaLPara>& paragraph : CollectNodes<NupaLPara>(*page.m_logPage)) {
    for (const Ref<NupaTextRun>& run : NodesOf<NupaTextRun>(paragraph->m_list))
      CountLetterSizes(*run, physPage, byFont);
  }
  for (const auto& [localId, sizes] : byFont) {
    // More than half is needed: 3 of 5 gives 6 > 5 and trusts the font, 2 of 4 gives 4 > 4 and
    // leaves its flag as it was.
    if (2 * sizes.recognised > sizes.sized) physPage.FindPFont(localId)->m_trustedFontSize = true;
  }
}
