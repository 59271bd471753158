// Measures a text run with the glyphs of its font.

#include <algorithm>
#include <string>
#include <type_traits>

#include "FontMetrics/FontInfoCache.h"
#include "Nupa/base/LetterArray.h"
#include "Nupa/base/Letters.h"
#include "Nupa/base/NupaStorage.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/geometry/Units.h"
#include "Nupa/logical/NupaLCharStyle.h"
#include "Nupa/logical/NupaLFont.h"
#include "dibrel/Settings.h"
#include "dorvu/Conversions.h"
#include "zontak/Characters.h"
#include "zontak/KernelSettings.h"
#include "zontak/Languages.h"

namespace {

constexpr char16_t kSurrogateMask = 0xFC00;
constexpr char16_t kHighSurrogates = 0xD800;
constexpr char16_t kLowSurrogates = 0xDC00;
constexpr char16_t kTypicalIdeograph = 0x4E35;  // stands in for what lies beyond the basic plane
constexpr double kPerMille = 1000.0;
constexpr int kFamilyShift = 4;  // in a request's pitch and family

// A glyph along the line: the room before its ink, the ink, and the room behind it.
struct GlyphSpan {
  double leading;
  double body;
  double trailing;
};

GlyphSpan SpanOf(const GlyphRecord& glyph, bool sideways) {
  if (sideways) return {glyph.left, std::max(glyph.right - glyph.left, 1.0), glyph.advanceWidth - glyph.right};
  const double leading = glyph.topSideBearing;
  const double body = std::max(glyph.top - glyph.bottom, 1.0);
  return {leading, body, std::max(glyph.verticalSize - body - leading, 1.0)};
}

// The code whose glyph is measured for a letter; 0 when the letter takes no room.
char16_t GlyphCode(char16_t code) {
  if ((code & kSurrogateMask) == kLowSurrogates) return 0;
  if ((code & kSurrogateMask) == kHighSurrogates) return kTypicalIdeograph;
  return code == kUnreadableLetter ? kRecGetRejectionSymbol(kGetSID()) : code;
}

std::u16string ShapedText(std::span<const _LS_LETTER> letters, int32_t language) {
  std::u16string text;
  for (const _LS_LETTER& letter : letters) text += letter.charCode;
  if (language == kernel_language::kArabic) ChrConvBuffer2ArabicPresentation(text);
  return text;
}

int32_t RoundedUp(double length) { return static_cast<int32_t>(length + 0.9); }

const NupaLFont* FontOf(const NupaTextRun& run) {
  if (run.m_font) return dynamic_cast<const NupaLFont*>(run.m_font.get());
  const Ref<NupaLCharStyle> style = run.m_charStyle.As<NupaLCharStyle>();
  return style ? style->m_Font.As<NupaLFont>().get() : nullptr;
}

uint8_t PitchAndFamily(const NupaFontAttr& font) {
  const int pitch = font.pitch == L_FP_FIXED || font.pitch == L_FP_VARIABLE ? font.pitch : L_FP_DEFAULT;
  const int family = font.family >= L_FF_ROMAN && font.family <= L_FF_DECORATIVE ? font.family : L_FFDONTCARE;
  return static_cast<uint8_t>(pitch | family << kFamilyShift);
}

FontInfoCache* FontCacheOf(const NupaNode& node) { return node.m_storage ? node.m_storage->m_fontCache : nullptr; }

// The run's header names the page type and its absence without the font's header.
static_assert(std::is_same_v<GlyphPage, std::remove_cvref_t<decltype(*MeasuringGlyphs::page)>>);
static_assert(MeasuringGlyphs{}.pageIndex == FontInfo::kNoPage);

template <class CodeAt>
// The codes one after the other, each with the room before and behind its glyph.
TextMeasure MeasureCodes(MeasuringGlyphs& glyphs, const NupaCharFormat& format, size_t size, CodeAt codeAt) {
  const bool horizontal = L_GetTextDirectionAttribute(format.textdirection).horizontal;
  const double scale = format.Has(L_CF_SCALE) && format.scale > 0 ? format.scale / kPerMille : 1.0;
  const int32_t fontSize = FontSizeToTwips(format.fontSize);
  // Only a page that was found is kept for the next codes: one that was not is asked for again.
  if (!glyphs.page || glyphs.size != fontSize) glyphs.pageIndex = FontInfo::kNoPage;

  TextMeasure measure;
  double width = 0.0;
  for (size_t index = 0; index < size; ++index) {
    const char16_t code = GlyphCode(codeAt(index));
    if (code == 0) continue;
    if (glyphs.pageIndex != GlyphPageIndex(code)) {
      glyphs.size = fontSize;
      glyphs.pageIndex = GlyphPageIndex(code);
      glyphs.page = glyphs.font->GetGlyphPage(fontSize, glyphs.pageIndex);
    }
    if (!glyphs.page) continue;

    const GlyphSpan span = SpanOf((*glyphs.page)[IndexInGlyphPage(code)], horizontal || ChrUIsRotatable(code));
    const double leading = span.leading * scale;
    const double trailing = span.trailing * scale + format.charSpacing;
    if (index == 0) measure.leadingBearing = RoundedUp(leading);
    width += (index == 0 ? 0.0 : leading) + span.body * scale;
    if (index + 1 == size) {
      measure.trailingBearing = RoundedUp(trailing);
    } else {
      width += trailing;
    }
  }
  measure.width = RoundedUp(width);
  return measure;
}

}  // namespace

FontInfo* NupaTextRun::MeasuringFont() const {
  FontInfoCache* cache = FontCacheOf(*this);
  if (!cache) return nullptr;
  LOGFONTW request = GetFontRequest();
  request.lfHeight = 0;
  return cache->GetFont(request);
}

TextMeasure NupaTextRun::MeasureText(std::span<const _LS_LETTER> letters) const {
  if (letters.empty() || !FontCacheOf(*this)) return {};
  MeasuringGlyphs glyphs{.font = MeasuringFont()};
  return MeasureText(letters, glyphs);
}

TextMeasure NupaTextRun::MeasureText(std::span<const _LS_LETTER> letters, MeasuringGlyphs& glyphs) const {
  // Only Arabic is shaped, which may change its codes; other letters are measured as they stand.
  if (m_charFormat.language == kernel_language::kArabic) {
    const std::u16string text = ShapedText(letters, m_charFormat.language);
    return MeasureCodes(glyphs, m_charFormat, text.size(), [&](size_t index) { return text[index]; });
  }
  return MeasureCodes(glyphs, m_charFormat, letters.size(), [&](size_t index) { return letters[index].charCode; });
}

TextMeasure NupaTextRun::MeasureLetters(const LetterArray& letters, _LS_COUNTRANGE range) const {
  return MeasureText(letters.Slice(range.low, range.high));
}

std::span<const _LS_LETTER> NupaTextRun::LettersOf(_LS_COUNTRANGE range, bool includeTabs) const {
  const LetterArray* array = GetLetterArray();
  if (!array) return {};
  std::span<const _LS_LETTER> letters = array->Slice(range.low, range.high);
  if (!includeTabs) {
    while (!letters.empty() && letters.front().charCode == u'\t') letters = letters.subspan(1);
    while (!letters.empty() && letters.back().charCode == u'\t') letters = letters.first(letters.size() - 1);
  }
  return letters;
}

TextMeasure NupaTextRun::MeasureRange(_LS_COUNTRANGE range, bool includeTabs) const {
  return MeasureText(LettersOf(range, includeTabs));
}

TextMeasure NupaTextRun::MeasureInFont(std::span<const _LS_LETTER> letters, MeasuringGlyphs& glyphs) const {
  if (letters.empty() || glyphs.font == nullptr) return {};
  return MeasureText(letters, glyphs);
}

void NupaTextRun::CalcWidth() {
  const TextMeasure measure = MeasureWithoutTabs();
  m_width = measure.width;
  m_leadingBearing = measure.leadingBearing;
  m_trailingBearing = measure.trailingBearing;
}

LOGFONTW NupaTextRun::GetFontRequest(const NupaTextRun* fallback, int choiceIndex) const {
  LOGFONTW request;
  request.lfHeight = m_charFormat.fontSize / kFontUnitsPerPoint;
  request.lfWeight = m_charFormat.fontStyle & L_FS_BOLD ? LOGFONTW::kBoldWeight : LOGFONTW::kNormalWeight;
  request.lfItalic = (m_charFormat.fontStyle & L_FS_ITALIC) != 0;
  request.lfUnderline = m_charFormat.underline != L_UL_NONE;
  request.lfStrikeOut = m_charFormat.strikeThrough == L_ST_SINGLE;

  const NupaLFont* own = FontOf(*this);
  const NupaLFont* font = own || !fallback ? own : dynamic_cast<const NupaLFont*>(fallback->m_font.get());
  if (!font) return request;
  request.lfPitchAndFamily = PitchAndFamily(font->m_fontAttr);
  const bool isChoice = own && choiceIndex >= 0 && choiceIndex < own->m_numOfChoice;
  request.SetFaceName(isChoice ? own->m_choices.at(choiceIndex).m_name : font->m_fontAttr.name);
  return request;
}

FontInfo* NupaTextRun::GetFontMetrics(int choiceIndex) const {
  FontInfoCache* cache = FontCacheOf(*this);
  if (!cache) return nullptr;
  LOGFONTW request = GetFontRequest(nullptr, choiceIndex);
  request.lfHeight = 0;
  request.lfUnderline = request.lfStrikeOut = request.lfPitchAndFamily = 0;
  return cache->GetFont(request);
}
