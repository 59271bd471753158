// One cached font: its metrics and those of its glyphs, read once and scaled on demand. Sizes are in twentieths of a
// point, so that metrics at a size are in twips. Not thread-safe.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>

#include "FontMetrics/LogFont.h"

class FontInfoCache;

enum class FontCacheMode {
  Metrics = 0,
  RequestsOnly = 1,  // entries hold their request and give no metrics
};

// The y axis points up.
struct FontMetrics {
  int32_t averageCharWidth = 0;
  int32_t typoAscender = 0;
  int32_t typoDescender = 0;  // negative
  int32_t boxRight = 0;       // the box that holds every glyph
  int32_t boxLeft = 0;
  int32_t boxTop = 0;
  int32_t boxBottom = 0;
  int32_t winAscender = 0;
  int32_t winDescender = 0;  // positive
  int32_t appleAscender = 0;
  int32_t appleDescender = 0;  // negative
  int32_t appleLineGap = 0;
  bool isCjk = false;
  int32_t unitsPerEm = 0;
  int32_t lineHeight = 0;
  int32_t internalLeading = 0;
  int32_t externalLeading = 0;

  bool operator==(const FontMetrics&) const = default;
};

struct GlyphRecord {
  int32_t advanceWidth = 0;
  int32_t verticalSize = 0;
  double left = 0;
  double right = 0;
  double top = 0;
  double bottom = 0;
  int32_t topSideBearing = 0;

  double HorizontalExtent() const { return right - left; }
  double VerticalExtent() const { return top > bottom ? top - bottom : bottom - top; }
};

// The glyphs of the 256 codes that share a high byte.
using GlyphPage = std::array<GlyphRecord, 256>;
using GlyphPages = std::map<int, GlyphPage>;

constexpr int GlyphPageIndex(char16_t code) { return code >> 8; }
constexpr int IndexInGlyphPage(char16_t code) { return code & 0xFF; }

// A font at one size.
struct FontSizeInfo {
  int32_t size = 0;
  FontMetrics metrics;
  GlyphPages glyphPages;

  void FreeGlyphPages() { glyphPages.clear(); }
};

class FontInfo {
 public:
  static constexpr int kNormalisedEm = 2048;
  static constexpr int kNoPage = -1;

  FontInfo(const LOGFONTW& request, const FontInfoCache& cache, FontCacheMode mode);

  const LOGFONTW& Request() const { return m_request; }
  int FontClass() const { return m_fontClass; }  // index in the system font table, or -1

  // For a size below 1, the metrics in font units. All zero in a cache that gives no metrics.
  FontMetrics GetMetrics(int size);

  // The glyphs of a page scaled to the size. Null for kNoPage and when the font is not installed.
  const GlyphPage* GetGlyphPage(int size, int pageIndex);

  // In units of 1/kNormalisedEm em. Null when the font is not installed.
  const GlyphRecord* GetGlyphMetrics(char16_t code);
  const GlyphPage* GetNormalisedPage(int pageIndex);
  void FreeNormalisedPages() { m_normalisedPages.clear(); }

  // Spaces and control characters count as present.
  bool HasGlyph(char16_t code) const;

 private:
  FontSizeInfo& BaseRecord();
  FontSizeInfo& SizeRecord(int size);

  LOGFONTW m_request;
  FontCacheMode m_mode;
  int m_fontClass = -1;
  std::map<int, FontSizeInfo> m_sizes;
  FontSizeInfo* m_base = nullptr;  // the entry of m_sizes that is in font units
  GlyphPages m_normalisedPages;
};
