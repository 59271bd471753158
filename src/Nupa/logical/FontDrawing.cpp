// The debug drawing of a logical font: how font mapping came to its choice, and how each candidate fits the letters.
#include "FontMetrics/FontInfo.h"
#include "Nupa/base/LetterArray.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/diag/NodeDraw.h"
#include "Nupa/logical/NupaLFont.h"
#include "Nupa/physical/NupaPFont.h"
#include "dibrel/Format.h"
#include "dorvu/Names.h"
#include "zontak/Characters.h"
#include "zontak/Languages.h"

namespace {

constexpr float kLetterLabelSize = 10;

// Writes rows of text down the top left corner of a window.
class TextRows {
 public:
  explicit TextRows(MANWIN& window, int firstRow = 0) : m_window(window), m_y(kTop + kRowHeight * firstRow) {}

  void Add(const std::string& text) {
    DrawLabelText(m_window, kLeft, m_y, NodeDrawColor(NodeType::Font), text);
    m_y += kRowHeight;
  }

 private:
  static constexpr int32_t kLeft = 100;
  static constexpr int32_t kTop = 250;
  static constexpr int32_t kRowHeight = 150;

  MANWIN& m_window;
  int32_t m_y;
};

const char* DecisionText(SizeDecision decision) {
  switch (decision) {
    case SizeDecision::SizesAgree:
      return "Xsize & Ysize OK";
    case SizeDecision::SizesAgreeRoundedDown:
      return "Xsize & Ysize OK, orig.bl2bl kicsi -> lefele kerekitve";
    case SizeDecision::SizesAgreeHalfPointLess:
      return "Xsize & Ysize OK, orig.bl2bl kicsi -> -0.5pont";
    case SizeDecision::Average:
      return "AVG(X, Ysize)";
    case SizeDecision::AverageRoundedUp:
      return "AVG(X, Ysize)->felfele kerekitve. nagy a bl2bl";
    case SizeDecision::Minimum:
      return "MIN(X, Ysize), bl2bl tul kicsi....";
    case SizeDecision::BelowMinimum:
      return "MIN(X, Ysize)-0.5pt (-1pt). bl2bl tul kicsi....";
    case SizeDecision::AverageAfterFailedShrink:
      return "AVG(X, Ysize) (kissebbites nem sikerult) bl2bl tul kicsi....";
    case SizeDecision::BetweenAverageAndMinimum:
      return "(AVG(X, Ysize)+MIN(...))/2. bl2bl tul kicsi....";
    case SizeDecision::BigFontScaled:
      return "BIG FONT -> scale";
    case SizeDecision::RoundedTowardsWidth:
      return "Xscale tul kicsi az Yhoz -> Xscale fele kerekitve";
    default:
      return "nincs adat";
  }
}

const char* AgreementText(const FontChoice& choice) {
  if (choice.m_movedToFront) return choice.m_servedAsReference ? "Copied  & New 1st --- " : "New 1st --- ";
  return choice.m_servedAsReference ? "Copied --- " : "";
}

std::string CompactText(const NupaLFont& font) {
  const std::vector<int> ranked = font.RankedChoiceIndices();
  const FontChoice& best = font.m_choices.at(ranked.empty() ? 0 : ranked.front());
  std::string text = StrFormat("\"%S\" size: %d ", best.m_name, best.m_fontSize);
  text += StrFormat("ntextrun: %d nchar: %d", font.m_textRuns.size(), font.m_numOfChars);
  if (best.m_servedAsReference) text += " ---->";
  if (best.m_agreedInPlace) text += StrFormat(" <---- fontsize0: %d, fs1: %d", best.m_firstSize, best.m_secondSize);
  if (best.m_movedToFront && ranked.size() > 1) {
    const FontChoice& displaced = font.m_choices.at(ranked[1]);
    text += StrFormat(" <---- \"%S\" fontsize: %d", displaced.m_name, displaced.m_fontSize);
  }
  return text;
}

void DrawFullView(const NupaLFont& font, MANWIN& window) {
  TextRows rows(window);
  const NupaFontAttr& attributes = font.m_fontAttr;
  rows.Add(StrFormat("FontName: \"%S\"  Family: %s  Pitch: %s", attributes.name, L_GetFontFamilyName(attributes.family),
                     L_GetFontPitchName(attributes.pitch)));
  if (const Ref<NupaPFont>& physical = font.m_pFont) {
    rows.Add(StrFormat("  m_localId: %d  m_FontName: \"%S\"%s", physical->localID, physical->m_FontName,
                       physical->m_trustedFontSize ? "  m_trustedFontSize: true" : ""));
    rows.Add(StrFormat("  highLetterSize: %d  slant: %d  boldness: %d  m_Scale: %d", physical->m_pFont.highLetterSize,
                       physical->m_pFont.slant, physical->m_pFont.boldness, physical->m_Scale));
  }
  rows.Add(StrFormat("m_textRuns.size: %d  m_numOfChoice: %d", font.m_textRuns.size(), font.m_numOfChoice));
}

void DrawChoiceFigures(const FontChoice& choice, MANWIN& window) {
  const int32_t xFactor =
      (choice.m_avgWidthFactor * FontInfo::kNormalisedEm + FontChoice::kUnscaled / 2) / FontChoice::kUnscaled;
  TextRows rows(window);
  rows.Add(StrFormat("fontname: \"%S\" fontsize: %d", choice.m_name, choice.m_fontSize));
  rows.Add(StrFormat("avg factors height: %d width: %d scale: %d scaledev: %d", choice.m_avgHeightFactor,
                     choice.m_avgWidthFactor, choice.m_avgScaleFactor, choice.m_scaleDeviation));
  rows.Add(StrFormat("fontsize/ yfact: %d xfact: %d fs0: %d fs1: %d", choice.m_yFactor, xFactor, choice.m_firstSize,
                     choice.m_secondSize));
  rows.Add(StrFormat("bl2bl/ orig: %d fs0: %d fs1: %d", choice.m_origBl2Bl, choice.m_firstBl2Bl, choice.m_secondBl2Bl));
  rows.Add(StrFormat("FONT asc: %d desc: %d inter: %d exter: %d base: %d", choice.m_ascent, choice.m_descent,
                     choice.m_internalLeading, choice.m_externalLeading, choice.m_baseLine));
  rows.Add(std::string(AgreementText(choice)) + DecisionText(choice.m_decision));
}

// On the letter's baseline: once as the face has it, and once scaled as the choice would set it.
void DrawGlyph(const GlyphRecord& glyph, const _LS_LETTER& letter, int32_t scale, MANWIN& window) {
  const double baseLine = letter.t + letter.baseLine;
  const auto drawWithWidth = [&](MW_COLOR color, double width) {
    window.pen_color(color);
    window.rectangle(letter.l, baseLine - glyph.top, letter.l + width, baseLine - glyph.bottom);
  };
  drawWithWidth(MW_COLOR::Orange, glyph.HorizontalExtent());
  drawWithWidth(MW_COLOR::Magenta, glyph.HorizontalExtent() * scale / FontChoice::kUnscaled);
}

void DrawRunInChoice(const NupaTextRun& run, int choiceIndex, const FontChoice& choice, MANWIN& window) {
  const LetterArray* array = run.GetLetterArray();
  if (!array) return;
  const std::span<const _LS_LETTER> letters = array->Slice(run.m_Range.low, run.m_Range.high);
  std::u16string codes = array->Text(run.m_Range.low, run.m_Range.high);
  if (run.m_charFormat.language == kernel_language::kArabic) ChrConvBuffer2ArabicPresentation(codes);
  FontInfo* face = run.GetFontMetrics(choiceIndex);

  window.text_size(kLetterLabelSize);
  for (size_t i = 0; i < letters.size(); ++i) {
    const _LS_LETTER& letter = letters[i];
    window.pen_color(i > 0 && letter.Rect() == letters[i - 1].Rect() ? MW_COLOR::Red : MW_COLOR::Blue);
    DrawBox(window, letter.Rect());
    if (const GlyphPage* glyphs = face ? face->GetGlyphPage(choice.m_fontSize, GlyphPageIndex(codes[i])) : nullptr) {
      DrawGlyph((*glyphs)[IndexInGlyphPage(codes[i])], letter, choice.m_avgScaleFactor, window);
    }
    window.pen_color(MW_COLOR::Teal);
    DrawSegment(window, letter.l, letter.t + letter.baseLine, letter.r, letter.t + letter.baseLine);
    window.text(letter.l, letter.b, StrFormat("%d 0x%04X", &letter - array->data(), letter.charCode));
  }
}

void DrawChoices(const NupaLFont& font, const MANWIN& baseWindow, const std::string& title,
                 const NodeDrawSetting& setting) {
  const std::vector<int> ranked = font.RankedChoiceIndices();
  for (size_t place = 0; place < ranked.size(); ++place) {
    const int index = ranked[place];
    if (index < setting.firstFontChoice || index > setting.lastFontChoice) continue;
    MANWIN* window = baseWindow.clone_window(StrFormat("%s Choice %d", title, place));
    if (!window) continue;
    DrawChoiceFigures(font.m_choices.at(index), *window);
    for (const Ref<NupaTextRun>& run : NodesOf<NupaTextRun>(font.m_textRuns)) {
      DrawRunInChoice(*run, index, font.m_choices.at(index), *window);
    }
  }
}

}  // namespace

void NupaLFont::Draw(MANWIN* window, int depth, int index, const NodeDrawSetting& setting) const {
  if (!window || !setting.enabled) return;
  NupaNode::Draw(window, depth, index, setting);
  if (setting.fontCompactView) TextRows(*window, index).Add(CompactText(*this));

  const std::string title = StrFormat("LFont %d", index);
  MANWIN* ownWindow = setting.fontFullView ? window->clone_window(title) : nullptr;
  if (ownWindow) DrawFullView(*this, *ownWindow);
  if (setting.fontRuns) {
    int runIndex = 0;
    for (const NupaNodePtr& run : m_textRuns) run->Draw(ownWindow ? ownWindow : window, depth + 1, runIndex++, setting);
  }
  if (setting.fontChoices) DrawChoices(*this, *window, title, setting);
}
