// Picks each font's candidates: its own name when that is installed, and otherwise the listed fonts of its language and
// its kind.
#include "FontMapper/FontMapperData.h"
#include "FontMetrics/FontInfoCache.h"
#include "Nupa/geometry/Units.h"
#include "Nupa/physical/NupaPFont.h"
#include "Util/FormatterSettingImpl.h"
#include "dibrel/Strings.h"

namespace {

// The bits of a pitch-and-family byte, as the filter reads them.
constexpr uint8_t kFixedPitch = 0x01;
constexpr uint8_t kVariablePitch = 0x02;
constexpr uint8_t kAnyPitch = kFixedPitch | kVariablePitch;
constexpr uint8_t kSerif = 0x10;
constexpr uint8_t kSansSerif = 0x20;
constexpr uint8_t kAnyFamily = kSerif | kSansSerif;
constexpr uint8_t kPitchBits = 0x0F;
constexpr uint8_t kFamilyBits = 0xF0;

// Ordered from strict to loose; TakeListedFonts tries them in this order.
enum class Likeness { PitchAndFamily, Pitch, None };

// Adds nothing when the language is none or unknown, or has no list in the settings.
void AddLanguageFonts(FontMapParams& params, int32_t language) {
  LANGUAGE_INFO info;
  if (language == L_LANG_NONE || Failed(kRecGetLanguageInfo(language, &info))) return;
  const SettingKey* key = kRecSettingGetHandle("Formatter.pf.fm.fontList." + std::string(info.code));
  if (!key) return;
  const std::u16string list = kRecSettingGetUString(kGetSID(), key);
  for (const std::u16string_view name : SplitAtAny(list, u",:")) params.AddFont({std::u16string(name), language});
}

void RebuildFontList(FontMapParams& params, const std::set<int32_t>& languages) {
  params.fonts.clear();
  for (const int32_t language : languages) AddLanguageFonts(params, language);
  params.ParseFontList();
  // Runs parallel to `fonts`, with the same index in both, so it must be rebuilt whenever that
  // list changes.
  params.pitchAndFamily.clear();
  for (const FontListEntry& font : params.fonts) {
    params.pitchAndFamily.push_back(params.fontCache->GetLogFontByName(font.name).lfPitchAndFamily);
  }
}

// Proportional wins when both pitch bits are set. A fixed font accepts any family, and a style
// that says nothing about pitch or family accepts any of it. A proportional serif font gives 0x12.
uint8_t WantedPitchAndFamily(uint8_t style) {
  const bool proportional = (style & NupaPFont::kProportional) != 0;
  if (!proportional && (style & NupaPFont::kFixedPitch)) return kFixedPitch | kAnyFamily;
  const uint8_t family = style & NupaPFont::kSerif ? kSerif : style & NupaPFont::kSansSerif ? kSansSerif : kAnyFamily;
  return family | (proportional ? kVariablePitch : kAnyPitch);
}

bool IsAlike(uint8_t offered, uint8_t wanted, Likeness likeness) {
  if (likeness == Likeness::None) return true;
  if (likeness == Likeness::Pitch) return (offered & wanted & kPitchBits) != 0;
  // A face that states its pitch but no family passes as every family.
  if (offered == kFixedPitch || offered == kVariablePitch) offered |= kAnyFamily;
  // Pitch and family must both overlap: 0x22 offered against 0x12 wanted shares the pitch but not
  // the family, so it is alike only at the looser levels.
  return (offered & wanted & kAnyPitch) != 0 && (offered & wanted & kFamilyBits) != 0;
}

// Where a language has a list of its own, the general list is not used.
std::vector<size_t> EntriesForLanguage(const std::vector<FontListEntry>& fonts, int32_t language) {
  std::vector<size_t> entries;
  bool hasOwnList = false;
  for (size_t i = 0; i < fonts.size(); ++i) {
    const bool isOwn = fonts[i].language == language;
    if (!isOwn && fonts[i].language != FontListEntry::kAnyLanguage) continue;
    // Relies on a language's own entries standing together ahead of the general ones: the first
    // general entry after them ends the search.
    if (!isOwn && hasOwnList) break;
    hasOwnList |= isOwn;
    entries.push_back(i);
  }
  return entries;
}

// Expects a font with no choices yet. The first level that yields a candidate is the last one
// tried, so looser matches never fill up a short list of strict ones. An empty list leaves the
// font without a choice.
void TakeListedFonts(NupaLFont& font, const FontMapParams& params, bool noPitchFilter) {
  const _LS_PFONT& measured = font.m_pFont->m_pFont;
  const std::vector<size_t> entries = EntriesForLanguage(params.fonts, measured.language);
  for (const Likeness likeness : {Likeness::PitchAndFamily, Likeness::Pitch, Likeness::None}) {
    if (noPitchFilter && likeness != Likeness::None) continue;
    for (const size_t entry : entries) {
      if (!IsAlike(params.pitchAndFamily[entry], WantedPitchAndFamily(measured.style), likeness)) continue;
      font.m_choices[font.m_numOfChoice++] = {.m_name = params.fonts[entry].name};
      // Keeps the index inside the fixed room for choices.
      if (font.m_numOfChoice == NupaLFont::kMaxChoices) return;
    }
    if (font.m_numOfChoice > 0) return;
  }
}

void ForceSize(NupaLFont& font, int32_t points) {
  for (FontChoice& choice : std::span(font.m_choices).first(font.m_numOfChoice)) {
    choice.m_fontSize = points * kTwipsPerPoint;
    choice.m_trusted = true;
  }
}

}  // namespace

void SetChoices(FontMapperData& data, ChoiceOptions options) {
  FontMapParams& params = data.settings.m_fontMap;
  RebuildFontList(params, data.languages);
  for (const Ref<NupaLFont>& font : data.fonts) {
    std::u16string& name = font->m_pFont->m_FontName;
    // `name` refers to the font's own name, so a name that is not installed is erased there as
    // well, and the font is then treated as unnamed.
    if (!name.empty() && params.fontCache->FindFontIndex(name) < 0) name.clear();

    font->m_numOfChoice = 0;
    if (name.empty() || options.useListsForNamedFonts) {
      TakeListedFonts(*font, params, options.noPitchFilter);
    } else {
      font->m_choices[font->m_numOfChoice++] = {.m_name = name, .m_trusted = font->m_pFont->m_trustedFontSize};
    }
    // Has to follow the filling of the choices, because ForceSize touches only those already
    // counted.
    if (params.forcedFontSize > 0) ForceSize(*font, params.forcedFontSize);
  }
}
