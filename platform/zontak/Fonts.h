// The installed fonts. Metrics are unscaled font units with the y axis pointing up.
//
// Where Arial, Times New Roman, Courier New or Calibri is missing, a face with the same metrics (Liberation, Carlito)
// is listed under its name. With ZONTAK_FONTS=pinned in the environment only those faces are listed, so that results
// are the same on every machine.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "dibrel/Api.h"

namespace font {

class WesternStyleFlags {
 public:
  enum Flag : uint32_t {
    kSerif = 0x01,
    kItalic = 0x02,
    kBold = 0x04,
    kScript = 0x08,
    kCondensed = 0x10,
    kMonospaced = 0x20,
    kSymbolfont = 0x40,
  };

  explicit WesternStyleFlags(uint32_t style = 0) : m_style(style) {}

  bool has(Flag flag) const { return (m_style & flag) != 0; }
  // The pitch in the low and the family in the high four bits, as a font request has them.
  ZONTAK_API uint8_t getPitchAndFamilyForDorvu() const;

 private:
  uint32_t m_style;
};

// The first word of the code page ranges of an OpenType font.
class CodePageRanges {
 public:
  explicit CodePageRanges(uint32_t bits = 0) : m_bits(bits) {}

  bool hasCJKCodePages() const { return (m_bits & kCjkBits) != 0; }

 private:
  static constexpr uint32_t kCjkBits = 0x003E0000;  // Japanese, the two Chinese and the two Korean code pages

  uint32_t m_bits;
};

struct GlyphBoundingBox {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

struct GlyphExtents {
  GlyphBoundingBox box;
  double advance = 0;
};

// One face. Its file is opened when a metric is first asked for; one that cannot be read gives zeros. Thread-safe.
class ZONTAK_API TrueTypeFont {
 public:
  struct Source {
    std::string family;  // UTF-8
    std::string path;
    int faceIndex = 0;
    uint32_t style = 0;  // as far as it is known without opening the file
  };

  explicit TrueTypeFont(Source source);
  ~TrueTypeFont();

  const Source& getSource() const { return m_source; }
  const std::string& getFamily() const { return m_source.family; }
  WesternStyleFlags getWesternStyle() const;
  CodePageRanges getCodePageRanges() const;

  int getFontUnit() const;  // units per em
  int getAverageCharacterWidth() const;
  GlyphBoundingBox getMaxBoundingBox() const;
  int getTypographicalAscender() const;
  int getTypographicalDescender() const;  // negative
  int getWindowsTypographicalAscender() const;
  int getWindowsTypographicalDescender() const;  // positive
  int getAppleTypographicalAscender() const;
  int getAppleTypographicalDescender() const;  // negative
  int getAppleTypographicalLineGap() const;

  bool doesUnicodeHaveGlyph(char32_t code) const { return getGlyphIndexByUnicode(code) != 0; }
  // 0, the glyph for missing characters, when the font has none of its own.
  uint32_t getGlyphIndexByUnicode(char32_t code) const;
  GlyphExtents getGlyphExtents(uint32_t glyph) const;
  // For text set in columns: the box is measured from the top centre of the glyph's cell.
  GlyphExtents getGlyphVerticalExtents(uint32_t glyph) const;
  double getGlyphVerticalAdvanceSize(uint32_t glyph) const { return getGlyphVerticalExtents(glyph).advance; }
  double getGlyphTopSideBearing(uint32_t glyph) const { return -getGlyphVerticalExtents(glyph).box.top; }

 private:
  class Face;

  Face& Opened() const;

  Source m_source;
  std::unique_ptr<Face> m_face;
};

// The face of a family (ignoring case) that comes closest to the style; null when the family is not installed.
ZONTAK_API const TrueTypeFont* FindFont(std::string_view family, bool bold, bool italic);

}  // namespace font

struct SF_FONT {
  static constexpr uint32_t kUnusable = 0xFFFFFFFF;

  uint32_t fontClass = kUnusable;  // its index in the table
  const font::TrueTypeFont* font = nullptr;
};

// The scalable fonts, by family and with the regular face first. Read at the first call, and never changed.
ZONTAK_API std::span<const SF_FONT> GetSysFontInfoTable();

// Null for an index outside the table.
ZONTAK_API const font::TrueTypeFont* GetFontClass(int fontClass);
