/*
 * Finds or makes the physical font of each letter. A letter is first compared with the one looked
 * up before it; if they differ, `BuildFontAttr` turns its properties into a font record, and that
 * record is searched for among the fonts made so far. Fonts are grouped into families that differ
 * only in colours and origin, and within a family a font can point to an earlier one as its base.
 */
#include "input/PFontContext.h"

#include "Nupa/physical/NupaPFont.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "input/ConversionSettings.h"
#include "input/KernelStyles.h"
#include "zontak/CLetterCont.h"

namespace {

constexpr size_t kMaxNameLength = 127;  // bytes
// A font is taken to be half as large again as its capitals are high.
constexpr int32_t kFontTwipsPerCapitalInch = kTwipsPerInch * 3 / 2;

// Values of the font record.
constexpr uint8_t kSmallCapsUnknown = 0xFF;
constexpr uint8_t kBoldWeight = 0x20;
constexpr int16_t kProportionalWidth = -1;

bool Has(const LETTER& letter, LETTER::FontFlag flag) { return (letter.fontFlags & flag) != 0; }

std::u16string FontName(const CLetterCont& letters, const LETTER& letter) {
  std::u16string name;
  // The cast makes the result independent of the platform's `char`: the byte 0xE9 becomes 0xFFE9
  // everywhere. The name is cut by bytes before this step.
  for (char byte : letters.FontName(letter).substr(0, kMaxNameLength)) name.push_back(static_cast<signed char>(byte));
  return name;
}

uint16_t ScaledLetterHeight(const LETTER& letter, int32_t unitsPerInch, int32_t dpi) {
  // A height of 50 pixels at 300 dpi is 50 * 1440 / 300 = 240 twips. With the font factor of 2160
  // it becomes 360 twips, or 18 points. An unknown resolution gives 0.
  return static_cast<uint16_t>(dpi == 0 ? 0 : letter.letterHeight * unitsPerInch / dpi);
}

// In twips; 0 when recognition gave none.
uint16_t GivenSize(const LETTER& letter) {
  const double size = static_cast<double>(letter.pointSize) * kTwipsPerPoint;
  // The range is checked before the conversion to an integer, which would be undefined for a value
  // that is too large. Such a value, or one that is not a number, counts as no size. 10.5 points
  // give 210 twips.
  return std::abs(size) < kMaxCoordinate ? static_cast<uint16_t>(static_cast<int32_t>(size)) : 0;
}

// Sans serif wins if a letter has both flags. A letter with neither is undefined, unless the
// setting turns undefined into serif.
uint8_t SerifStyle(const LETTER& letter) {
  const FontTraitHandling handling = SerifHandling();
  if (handling == FontTraitHandling::ToUndefined) return 0;
  if (Has(letter, LETTER::kSansSerif)) return NupaPFont::kSansSerif;
  return Has(letter, LETTER::kSerif) || handling == FontTraitHandling::UndefinedToDefault ? NupaPFont::kSerif : 0;
}

// Sets the width and the style bit together, which lets the font lookup leave the width out of its
// key. It adds to the style, so the serif bits must be stored first.
void SetPitch(_LS_PFONT& font, const LETTER& letter) {
  const FontTraitHandling handling = ProportionalHandling();
  if (handling == FontTraitHandling::ToUndefined) return;
  if (Has(letter, LETTER::kFixedPitch)) {
    font.width = NupaPFont::kFixedWidth;
    font.style |= NupaPFont::kFixedPitch;
  } else if (Has(letter, LETTER::kProportional) || handling == FontTraitHandling::UndefinedToDefault) {
    font.width = kProportionalWidth;
    font.style |= NupaPFont::kProportional;
  }
}

// If several flags are set, superscript goes before subscript, and both go before a drop cap.
_LE_SUBSUPERSCRIPT Script(const LETTER& letter) {
  if (Has(letter, LETTER::kSuperscript)) return L_SU_SUPERSCRIPT;
  if (Has(letter, LETTER::kSubscript)) return L_SU_SUBSCRIPT;
  return Has(letter, LETTER::kDropCap) ? L_SU_DROPCAP : L_SU_NONE;
}

}  // namespace

LetterFontAttr BuildFontAttr(const CLetterCont& letters, const LETTER& letter, PixelScale resolution) {
  LetterFontAttr attr;
  attr.name = FontName(letters, letter);

  _LS_PFONT& font = attr.record;
  font.ascenderSize = ScaledLetterHeight(letter, kTwipsPerInch, resolution.dpiY);
  font.highLetterSize = GivenSize(letter);
  // Recorded before the fallback below fills in an estimate, so that the font can later tell a
  // recognised size from one derived from the letter height.
  attr.sizeGiven = font.highLetterSize != 0;
  if (!attr.sizeGiven) font.highLetterSize = ScaledLetterHeight(letter, kFontTwipsPerCapitalInch, resolution.dpiY);

  font.backgroundColor = KernelColorOr(letters.Color(letter.backgroundIndex), L_C_DefBackground);
  font.foregroundColor = KernelColorOr(letters.Color(letter.foregroundIndex), L_C_DefForeground);
  font.smallCaps = Has(letter, LETTER::kSmallCaps) ? NupaPFont::kSmallCaps : kSmallCapsUnknown;
  font.style = SerifStyle(letter);
  SetPitch(font, letter);
  font.slant = Has(letter, LETTER::kItalic) ? NupaPFont::kItalicSlant : 0;
  font.boldness = Has(letter, LETTER::kBold) ? kBoldWeight : 0;
  font.underline = Has(letter, LETTER::kUnderline);
  font.strikethrough = Has(letter, LETTER::kStrikethrough);
  font.subSuperScript = Script(letter);
  font.invertedText = Has(letter, LETTER::kInverted);
  font.extraFlags = letter.layout & LETTER::kRightToLeft;
  font.language = letter.language;
  return attr;
}

// Every field that BuildFontAttr reads from the letter.
PFontContext::LetterFontKey PFontContext::KeyOf(const CLetterCont& letters, const LETTER& letter, FontOrigin origin) {
  // The container is part of the key because name offsets and colour indexes have a meaning only
  // within it. A letter field newly used in `BuildFontAttr` must be added here too, or letters
  // that differ in it would share a font.
  return {&letters,
          letter.pointSize,
          letter.letterHeight,
          letter.fontFlags,
          letter.fontNameOffset,
          static_cast<uint16_t>(letter.layout & LETTER::kRightToLeft),
          letter.foregroundIndex,
          letter.backgroundIndex,
          letter.language,
          origin};
}

int32_t PFontContext::FindOrAddPFont(const CLetterCont& letters, const LETTER& letter, FontOrigin origin) {
  const LetterFontKey key = KeyOf(letters, letter, origin);
  if (m_last && m_last->key == key) return m_last->id;
  const int32_t id = FindOrAddPFont(BuildFontAttr(letters, letter, m_resolution), origin);
  // Reached only when the lookup succeeds; after an exception the previous pair stays valid.
  m_last = LastFont{key, id};
  return id;
}

int32_t PFontContext::FindOrAddPFont(const LetterFontAttr& attr, FontOrigin origin) {
  const _LS_PFONT& record = attr.record;
  // Small capitals and the letter height make no new font, and the width follows from the style.
  Family& family = m_families[{
      {record.style, record.highLetterSize, record.slant, record.boldness, record.underline, record.strikethrough,
       record.subSuperScript, record.invertedText, record.language, record.extraFlags},
      attr.name}];
  const Colors colors{record.foregroundColor, record.backgroundColor};
  // The same face and colours with another origin is a different entry, so it gets a font of its
  // own.
  if (const auto known = family.fontIds.find({colors, origin}); known != family.fontIds.end()) return known->second;

  const Ref<NupaPFont> font = m_page->AddPFont();
  font->m_pFont = record;
  font->m_FontName = attr.name;
  font->m_trustedFontSize = attr.sizeGiven;
  // Looks backwards for the latest font of this face in other colours, whatever its origin. Where
  // there is none, the new font keeps its default base.
  const auto base = std::find_if(family.bases.rbegin(), family.bases.rend(),
                                 [&](const auto& earlier) { return earlier.first != colors; });
  if (base != family.bases.rend()) font->m_baseFontId = base->second;

  family.fontIds[{colors, origin}] = font->localID;
  // Hands on the base rather than the font itself, so chains stay one step deep. If black is font
  // 1, red becomes font 2 with base 1 and hands on 1; blue, font 3, then finds red and also gets
  // base 1.
  family.bases.emplace_back(colors, font->m_baseFontId != 0 ? font->m_baseFontId : font->localID);
  return font->localID;
}
