/*
 * Reads font metrics through FreeType, in the font's own units with y growing upward. Constructing
 * a TrueTypeFont only stores its source; each getter goes through Opened, which opens the file on
 * first use. After that the plain fields of Face are read without a lock, because Open alone
 * writes them, while glyph lookups and the glyph cache share the mutex. A font that cannot be
 * opened answers with zeros and glyph 0, apart from the style given in its source.
 */
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <mutex>
#include <unordered_map>

#include "zontak/Fonts.h"

namespace font {

namespace {

// Pitch sits in the low bits and family in the high four, as in a Windows LOGFONT, so one of each
// can be joined with a bitwise or.
constexpr uint8_t kFixedPitch = 0x01;
constexpr uint8_t kVariablePitch = 0x02;
constexpr uint8_t kRomanFamily = 0x10;
constexpr uint8_t kSwissFamily = 0x20;
constexpr uint8_t kModernFamily = 0x30;
constexpr uint8_t kScriptFamily = 0x40;
constexpr uint8_t kDecorativeFamily = 0x50;

// The first two digits of a PANOSE number.
constexpr FT_Byte kPanoseText = 2;
constexpr FT_Byte kPanoseScript = 3;
constexpr FT_Byte kPanoseSymbol = 5;
constexpr FT_Byte kPanoseFirstSerif = 2;
constexpr FT_Byte kPanoseLastSerif = 10;

constexpr char32_t kSymbolCodeBase = 0xF000;  // symbol fonts keep their 8-bit codes here
constexpr char32_t kLastSymbolCode = 0xFF;

// Gives at most one flag. A text face whose second digit is 11, a sans serif, gets none, and
// neither does a font without an OS/2 table, whose digits are all zero.
uint32_t PanoseStyle(const TT_OS2& os2) {
  const FT_Byte kind = os2.panose[0];
  const FT_Byte serifs = os2.panose[1];
  if (kind == kPanoseScript) return WesternStyleFlags::kScript;
  if (kind == kPanoseSymbol) return WesternStyleFlags::kSymbolfont;
  if (kind == kPanoseText && serifs >= kPanoseFirstSerif && serifs <= kPanoseLastSerif)
    return WesternStyleFlags::kSerif;
  return 0;
}

// The bottom lies below the top by the height: a top of 700 and a height of 900 give a bottom of
// -200.
GlyphExtents Extents(FT_Pos left, FT_Pos top, const FT_Glyph_Metrics& metrics, FT_Pos advance) {
  return {{static_cast<double>(left), static_cast<double>(top), static_cast<double>(left + metrics.width),
           static_cast<double>(top - metrics.height)},
          static_cast<double>(advance)};
}

}  // namespace

// Every face has a FreeType library of its own, so that faces need no lock in common.
class TrueTypeFont::Face {
 public:
  // This also discards the face made from the library, so m_face needs no release of its own.
  ~Face() { FT_Done_FreeType(m_library); }

  // Threads that arrive during the first call wait for it to end, and then see everything Open has
  // written.
  void OpenOnce(const Source& source) { std::call_once(m_opened, &Face::Open, this, source); }

  uint32_t GlyphIndex(char32_t code) {
    if (m_face == nullptr) return 0;
    const std::scoped_lock lock(m_mutex);
    const uint32_t glyph = FT_Get_Char_Index(m_face, code);
    // In a symbol font the code 0x41 is tried again as 0xF041 when the first lookup finds nothing.
    const bool trySymbol = glyph == 0 && code <= kLastSymbolCode && (style & WesternStyleFlags::kSymbolfont) != 0;
    return trySymbol ? FT_Get_Char_Index(m_face, kSymbolCodeBase + code) : glyph;
  }

  FT_Glyph_Metrics GlyphMetrics(uint32_t glyph) {
    const std::scoped_lock lock(m_mutex);
    // A new entry starts as all zeros and stays so when loading fails, so a failed glyph is not
    // tried again. The result is returned by value, which keeps callers out of the map once the
    // lock is gone.
    const auto [entry, isNew] = m_glyphs.try_emplace(glyph);
    if (isNew && m_face != nullptr && FT_Load_Glyph(m_face, glyph, FT_LOAD_NO_SCALE) == FT_Err_Ok) {
      entry->second = m_face->glyph->metrics;
    }
    return entry->second;
  }

  int unitsPerEm = 0;
  uint32_t style = 0;
  FT_BBox bounds{};
  TT_OS2 os2{};
  TT_HoriHeader hhea{};

 private:
  void Open(const Source& source) {
    style = source.style;
    if (FT_Init_FreeType(&m_library) != FT_Err_Ok) return;
    if (FT_New_Face(m_library, source.path.c_str(), source.faceIndex, &m_face) != FT_Err_Ok) return;
    unitsPerEm = m_face->units_per_EM;
    bounds = m_face->bbox;
    if (const void* table = FT_Get_Sfnt_Table(m_face, FT_SFNT_HHEA)) hhea = *static_cast<const TT_HoriHeader*>(table);
    if (const void* table = FT_Get_Sfnt_Table(m_face, FT_SFNT_OS2)) {
      os2 = *static_cast<const TT_OS2*>(table);
    } else {
      // Without an OS/2 table the general ascender and descender fill in. The descender is
      // negative below the baseline but the Windows descent is positive, hence the sign: -200
      // becomes 200.
      os2.usWinAscent = os2.sTypoAscender = m_face->ascender;
      os2.sTypoDescender = m_face->descender;
      os2.usWinDescent = -m_face->descender;
    }
    style |= PanoseStyle(os2);
    if (FT_IS_FIXED_WIDTH(m_face)) style |= WesternStyleFlags::kMonospaced;
    // FreeType selects a Unicode charmap by itself when the font has one; with none selected, the
    // symbol charmap is tried.
    if (m_face->charmap == nullptr && FT_Select_Charmap(m_face, FT_ENCODING_MS_SYMBOL) == FT_Err_Ok) {
      style |= WesternStyleFlags::kSymbolfont;
    }
  }

  std::once_flag m_opened;
  std::mutex m_mutex;
  FT_Library m_library = nullptr;
  FT_Face m_face = nullptr;
  std::unordered_map<uint32_t, FT_Glyph_Metrics> m_glyphs;
};

uint8_t WesternStyleFlags::getPitchAndFamilyForDorvu() const {
  // The order decides when several flags are set: a monospaced face with serifs gives 0x31, fixed
  // pitch and modern, not roman.
  if (has(kMonospaced)) return kFixedPitch | kModernFamily;
  if (has(kSymbolfont)) return kVariablePitch | kDecorativeFamily;
  if (has(kScript)) return kVariablePitch | kScriptFamily;
  return kVariablePitch | (has(kSerif) ? kRomanFamily : kSwissFamily);
}

TrueTypeFont::TrueTypeFont(Source source) : m_source(std::move(source)), m_face(std::make_unique<Face>()) {}

TrueTypeFont::~TrueTypeFont() = default;

TrueTypeFont::Face& TrueTypeFont::Opened() const {
  m_face->OpenOnce(m_source);
  return *m_face;
}

WesternStyleFlags TrueTypeFont::getWesternStyle() const { return WesternStyleFlags(Opened().style); }

CodePageRanges TrueTypeFont::getCodePageRanges() const {
  return CodePageRanges(static_cast<uint32_t>(Opened().os2.ulCodePageRange1));
}

// Zero when the font did not open. ExtentsInEms divides by this only after finding a glyph, which
// takes an open face.
int TrueTypeFont::getFontUnit() const { return Opened().unitsPerEm; }

int TrueTypeFont::getAverageCharacterWidth() const { return Opened().os2.xAvgCharWidth; }

GlyphBoundingBox TrueTypeFont::getMaxBoundingBox() const {
  const FT_BBox& box = Opened().bounds;
  return {static_cast<double>(box.xMin), static_cast<double>(box.yMax), static_cast<double>(box.xMax),
          static_cast<double>(box.yMin)};
}

int TrueTypeFont::getTypographicalAscender() const { return Opened().os2.sTypoAscender; }

int TrueTypeFont::getTypographicalDescender() const { return Opened().os2.sTypoDescender; }

int TrueTypeFont::getWindowsTypographicalAscender() const { return Opened().os2.usWinAscent; }

int TrueTypeFont::getWindowsTypographicalDescender() const { return Opened().os2.usWinDescent; }

int TrueTypeFont::getAppleTypographicalAscender() const { return Opened().hhea.Ascender; }

int TrueTypeFont::getAppleTypographicalDescender() const { return Opened().hhea.Descender; }

int TrueTypeFont::getAppleTypographicalLineGap() const { return Opened().hhea.Line_Gap; }

uint32_t TrueTypeFont::getGlyphIndexByUnicode(char32_t code) const { return Opened().GlyphIndex(code); }

GlyphExtents TrueTypeFont::getGlyphExtents(uint32_t glyph) const {
  const FT_Glyph_Metrics metrics = Opened().GlyphMetrics(glyph);
  return Extents(metrics.horiBearingX, metrics.horiBearingY, metrics, metrics.horiAdvance);
}

GlyphExtents TrueTypeFont::getGlyphVerticalExtents(uint32_t glyph) const {
  const FT_Glyph_Metrics metrics = Opened().GlyphMetrics(glyph);
  // FreeType measures the vertical bearing downward from the origin, so it is negated: 100 with a
  // height of 800 gives a top of -100 and a bottom of -900.
  return Extents(metrics.vertBearingX, -metrics.vertBearingY, metrics, metrics.vertAdvance);
}

}  // namespace font
