/*
 * Classifies a paragraph as number or text in one pass over its letters. The paragraph is set to
 * text first, so each early return leaves it as that.
 */
#include "ParaDetect/paragraphs/ScanNumericContent.h"

#include <optional>

#include "ParaDetect/TextTree.h"
#include "zontak/Characters.h"

namespace {

// As in a unit or a currency sign.
constexpr int32_t kMaxLettersInNumber = 2;

// The language codes, both ends included, that are written with a decimal comma.
constexpr _LS_COUNTRANGE kCommaLanguages[] = {
    {1, 11},   // German to Catalan
    {13, 13},  // Italian
    {15, 24},  // Greek to Turkish
    {28, 28},  // Esperanto
    {36, 36},  // Russian
    {45, 45},
};

char16_t DecimalSeparatorOf(const NupaLPara& para) {
  const Ref<NupaLCell> cell = para.FindAncestor<NupaLCell>();
  // The search starts from the cell, so an area inside the cell is not the one asked.
  const Ref<NupaLArea> area = cell ? cell->FindAncestor<NupaLArea>() : nullptr;
  if (!area) return u'.';
  const auto holdsLanguage = [&area](_LS_COUNTRANGE codes) {
    return codes.low <= area->m_language && area->m_language <= codes.high;
  };
  return std::ranges::any_of(kCommaLanguages, holdsLanguage) ? u',' : u'.';
}

}  // namespace

void ScanNumericContent(NupaLPara& para) {
  para.m_contentType = L_CT_TEXT;
  para.m_hasDecimalPos = false;

  const char16_t separator = DecimalSeparatorOf(para);
  std::optional<int32_t> separatorX;
  int32_t alphaCount = 0;
  bool lineHasDigit = false;
  for (const Ref<NupaLTextLine>& line : LinesOf(para)) {
    lineHasDigit = false;
    for (const _LS_LETTER& letter : line->m_letters) {
      if (ChrUIsDigit(letter.charCode)) {
        lineHasDigit = true;
      } else if (letter.charCode == separator) {
        // A second separator, or one with no digit before it on its line, makes the paragraph
        // text: with a point, both 1.2.3 and .5 do.
        if (separatorX || !lineHasDigit) return;
        separatorX = CenterX(letter.Rect());
      } else if (ChrUIsAlpha(letter.charCode) && ++alphaCount > kMaxLettersInNumber) {
        return;
      }
    }
  }
  // The flag starts anew on each line, so the last line must hold a digit.
  if (!lineHasDigit) return;

  para.m_contentType = L_CT_NUMBER;
  para.m_hasDecimalPos = separatorX.has_value();
  // Without a separator the old position stays, so m_hasDecimalPos must be checked first.
  if (separatorX) para.m_decimalPos = *separatorX;
}
