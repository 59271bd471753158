#include "search/ReplaceText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <ranges>

#include "FontMetrics/FontInfoCache.h"
#include "Nupa/geometry/Units.h"
#include "Nupa/logical/NupaLCharStyle.h"
#include "Nupa/logical/NupaLFont.h"
#include "dorvu/Store.h"
#include "search/FindPageText.h"
#include "search/RedactionFailures.h"

namespace {

constexpr int32_t kFullScale = 1000;
constexpr uint32_t kBarFields = L_CF_ALL & ~(L_CF_FONTSTYLE | L_CF_TEXTDIRECTION);

struct BarMetrics {
  double lead = 0;
  double glyph = 0;
  double trail = 0;
};

int32_t RandomReplacementLength(const RedactItem& word) {
  const int32_t length = std::max(word.range.high - word.range.low, 2);
  return std::rand() % length + 1 + length / 2;
}

Ref<NupaLFont> FontOf(const NupaTextRun& run) {
  const Ref<NupaLCharStyle> style = run.m_charStyle.As<NupaLCharStyle>();
  return style && style->m_Font ? style->m_Font : run.m_font.As<NupaLFont>();
}

std::optional<BarMetrics> GlyphMetrics(const NupaLFont& font, const NupaCharFormat& format, FontInfoCache& fonts) {
  FontInfo& info = *fonts.GetFont(fonts.GetLogFontByName(font.m_fontAttr.name));
  const int32_t size = FontSizeToTwips(format.fontSize);
  const GlyphPage* page = info.GetGlyphPage(size, GlyphPageIndex(ReplacementChar()));
  if (page == nullptr) return std::nullopt;

  const GlyphRecord& bar = (*page)[IndexInGlyphPage(ReplacementChar())];
  BarMetrics metrics{bar.left, std::trunc(std::max(bar.HorizontalExtent(), 1.0)), bar.advanceWidth - bar.right};
  if (!L_GetTextDirectionAttribute(format.textdirection).horizontal) {
    metrics.trail = std::max(info.GetMetrics(size).lineHeight - metrics.lead - metrics.glyph, metrics.trail);
  }
  return metrics;
}

_LS_CHARACTERFORMAT BlackOnBlack(uint32_t fields) {
  _LS_CHARACTERFORMAT format;
  ThrowIfFailed(L_GetDefaultCharFormat(&format));
  format.set = fields;
  format.foregroundColor = format.backgroundColor = L_C_Black;
  format.scale = kFullScale;
  return format;
}

void FormatBars(const RedactItem& word, _LS_COUNTRANGE bars, RedactionFailures& failures) {
  const LS_OBJID paragraph = word.paragraph->m_ownID;
  failures.Attempt([&] {
    _LS_CHARACTERFORMAT format = BlackOnBlack(kBarFields);
    format.scale = word.scale;
    format.charSpacing = static_cast<int32_t>(word.spacing);
    if (word.run) {
      format.fontSize = word.run->m_charFormat.fontSize;
      format.language = word.run->m_charFormat.language;
      if (const Ref<NupaLFont> font = FontOf(*word.run)) failures.Note(L_LPSetFontId(paragraph, bars, font->m_ownID));
    }
    failures.Note(L_LPSetCharFormat(paragraph, bars, format));
  });
}

// Without the metrics of a bar, the bars keep the default spacing.
void ChooseReplacementLength(RedactItem& word, FontInfoCache& fonts) {
  word.replacementLength = RandomReplacementLength(word);
  word.scale = kFullScale;
  word.spacing = 0;
  const Ref<NupaLFont> font = word.run ? FontOf(*word.run) : nullptr;
  if (!font) return;
  if (const std::optional<BarMetrics> bar = GlyphMetrics(*font, StyledFormat(*word.run), fonts)) {
    const int32_t count = word.replacementLength;
    word.spacing = static_cast<float>((bar->lead - count * (bar->lead + bar->glyph + bar->trail) + word.width) / count);
  }
}

// A word that ended a line hands that on to its last bar: without it, the line would run on into the next.
void KeepBreak(LS_OBJID page, LS_OBJID paragraph, int32_t lastBar, uint32_t makeUp) {
  if ((makeUp & kBreakMakeUp) == 0) return;
  _LS_COUNTRANGE region;
  LS_OBJID physicalPage;
  ThrowIfFailed(L_LPGetTextRegion(paragraph, &region));
  ThrowIfFailed(L_PGGetPhysicalPage(page, &physicalPage));
  _LS_LETTER bar = LettersOfPage(page)[region.low + lastBar];
  bar.makeUp |= makeUp & kBreakMakeUp;
  ThrowIfFailed(L_PPGModifyLetters(physicalPage, region.low + lastBar, &bar, 1));
}

// A call that fails does not keep the word's other calls from being made.
void ReplaceWord(LS_OBJID page, const RedactItem& word, const LetterArray& letters, RedactionFailures& failures) {
  const LS_OBJID paragraph = word.paragraph->m_ownID;
  const _LS_COUNTRANGE old = word.InParagraph();
  const int32_t count = word.replacementLength;
  const _LS_COUNTRANGE bars{old.low, old.low + count};

  const RECERR deleted = L_LPDeleteText(paragraph, old);
  const RECERR inserted = L_LPInsertText(paragraph, std::u16string(count, ReplacementChar()).c_str(), old.low - 1);
  failures.Note(deleted);
  failures.Note(inserted);
  failures.Note(L_LPSetRect(paragraph, bars, word.box, word.baselineOffset));
  FormatBars(word, bars, failures);
  // Where the bars have not taken the word's place, the line ends where it did.
  if (Succeeded(deleted) && Succeeded(inserted)) {
    failures.Attempt([&] { KeepBreak(page, paragraph, bars.high - 1, letters[word.range.high - 1].makeUp); });
  }
}

// A gap is as thick as the word before it.
void BlackOutGap(const RedactItem& gap, const std::vector<RedactItem>& words, RedactionFailures& failures) {
  const LS_OBJID paragraph = gap.paragraph->m_ownID;
  failures.Attempt([&] {
    failures.Note(
        L_LPSetCharFormat(paragraph, gap.InParagraph(), BlackOnBlack(L_CF_FOREGROUNDCOLOR | L_CF_BACKGROUNDCOLOR)));
  });
  const auto word = std::ranges::find(words, gap.range.low, [](const RedactItem& item) { return item.range.high; });
  if (word == words.end()) return;
  const tagRECT box = gap.vertical ? tagRECT{word->box.left, gap.box.top, word->box.right, gap.box.bottom}
                                   : tagRECT{gap.box.left, word->box.top, gap.box.right, word->box.bottom};
  failures.Note(L_LPSetRect(paragraph, gap.InParagraph(), box, word->baselineOffset));
}

}  // namespace

void ChooseReplacementLengths(std::vector<RedactItem>& words, FontInfoCache& fonts) {
  for (RedactItem& word : words) ChooseReplacementLength(word, fonts);
}

// The gaps and the words are all tried; the first failure is thrown at the end, so that a redaction that left a word
// readable is not taken for one that succeeded.
void ReplaceText(LS_OBJID page, const RedactItems& items, const LetterArray& letters) {
  RedactionFailures failures;
  for (const RedactItem& gap : items.gaps) BlackOutGap(gap, items.words, failures);
  // From the back, so that the positions of the others stay true.
  for (const RedactItem& word : std::views::reverse(items.words)) ReplaceWord(page, word, letters, failures);
  failures.ThrowFirst();
}
