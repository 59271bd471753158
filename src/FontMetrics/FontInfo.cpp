#include "FontMetrics/FontInfo.h"

#include <algorithm>
#include <cstdlib>

#include "FontMetrics/FontInfoCache.h"
#include "zontak/Fonts.h"

namespace {

constexpr int kPageSize = std::tuple_size_v<GlyphPage>;
constexpr int kLastPage = GlyphPageIndex(u'\xFFFF');
constexpr int kNegligibleLeading = 8;       // font units
constexpr double kCjkLeadingShare = 0.333;  // of the line height, half of it above the line

// CJK fonts leave no room between their lines, so they are given some.
void AddCjkLeading(FontMetrics& metrics) {
  const bool hasInternalLeading = metrics.internalLeading > kNegligibleLeading;
  if (!hasInternalLeading && std::abs(metrics.externalLeading) > kNegligibleLeading) return;
  metrics.externalLeading = static_cast<int32_t>(metrics.lineHeight * kCjkLeadingShare * 0.5);
  if (hasInternalLeading) metrics.internalLeading = 0;
}

FontMetrics ReadMetrics(const font::TrueTypeFont& face) {
  const font::GlyphBoundingBox box = face.getMaxBoundingBox();
  FontMetrics metrics{
      .averageCharWidth = face.getAverageCharacterWidth(),
      .typoAscender = face.getTypographicalAscender(),
      .typoDescender = face.getTypographicalDescender(),
      .boxRight = static_cast<int32_t>(box.right),
      .boxLeft = static_cast<int32_t>(box.left),
      .boxTop = static_cast<int32_t>(box.top),
      .boxBottom = static_cast<int32_t>(box.bottom),
      .winAscender = face.getWindowsTypographicalAscender(),
      .winDescender = face.getWindowsTypographicalDescender(),
      .appleAscender = face.getAppleTypographicalAscender(),
      .appleDescender = face.getAppleTypographicalDescender(),
      .appleLineGap = face.getAppleTypographicalLineGap(),
      .isCjk = face.getCodePageRanges().hasCJKCodePages(),
      .unitsPerEm = face.getFontUnit(),
  };
  metrics.lineHeight = metrics.winAscender + metrics.winDescender;
  metrics.internalLeading = metrics.lineHeight - metrics.unitsPerEm;
  metrics.externalLeading =
      std::max(0, metrics.appleLineGap - metrics.lineHeight + metrics.appleAscender - metrics.appleDescender);
  if (metrics.isCjk) AddCjkLeading(metrics);
  return metrics;
}

FontMetrics ScaledMetrics(const FontSizeInfo& base, int size) {
  using M = FontMetrics;
  FontMetrics metrics = base.metrics;
  for (const auto truncated :
       {&M::averageCharWidth, &M::typoAscender, &M::typoDescender, &M::boxRight, &M::boxLeft, &M::boxTop, &M::boxBottom,
        &M::appleAscender, &M::appleDescender, &M::appleLineGap, &M::lineHeight}) {
    metrics.*truncated = metrics.*truncated * size / base.size;
  }
  for (const auto rounded : {&M::winAscender, &M::winDescender, &M::internalLeading, &M::externalLeading}) {
    metrics.*rounded = (metrics.*rounded * size + base.size / 2) / base.size;
  }
  return metrics;
}

void ScaleBox(GlyphRecord& glyph, double factor) {
  for (double* edge : {&glyph.left, &glyph.right, &glyph.top, &glyph.bottom}) *edge *= factor;
}

GlyphRecord ReadNormalisedGlyph(const font::TrueTypeFont& face, char32_t code) {
  const uint32_t index = face.getGlyphIndexByUnicode(code);
  const auto [box, advance] = face.getGlyphExtents(index);
  GlyphRecord glyph{static_cast<int32_t>(advance),
                    static_cast<int32_t>(box.top - box.bottom),
                    box.left,
                    box.right,
                    box.top,
                    box.bottom};
  const int unitsPerEm = face.getFontUnit();
  if (unitsPerEm == FontInfo::kNormalisedEm || unitsPerEm == 0) return glyph;

  const auto normalised = [&](double value) {
    return static_cast<int32_t>(value * FontInfo::kNormalisedEm / unitsPerEm);
  };
  glyph.advanceWidth = static_cast<int32_t>(static_cast<float>(glyph.advanceWidth * FontInfo::kNormalisedEm) /
                                            static_cast<float>(unitsPerEm));
  ScaleBox(glyph, static_cast<double>(FontInfo::kNormalisedEm) / unitsPerEm);
  glyph.verticalSize = normalised(face.getGlyphVerticalAdvanceSize(index));
  glyph.topSideBearing = normalised(face.getGlyphTopSideBearing(index));
  return glyph;
}

GlyphPage ScaledPage(GlyphPage page, int size) {
  for (GlyphRecord& glyph : page) {
    for (int32_t* value : {&glyph.advanceWidth, &glyph.verticalSize, &glyph.topSideBearing}) {
      *value = *value * size / FontInfo::kNormalisedEm;
    }
    ScaleBox(glyph, static_cast<double>(size) / FontInfo::kNormalisedEm);
  }
  return page;
}

}  // namespace

FontInfo::FontInfo(const LOGFONTW& request, const FontInfoCache& cache, FontCacheMode mode)
    : m_request(request),
      m_mode(mode),
      m_fontClass(mode == FontCacheMode::Metrics ? cache.FindFontClass(request) : -1) {}

FontMetrics FontInfo::GetMetrics(int size) {
  if (m_mode != FontCacheMode::Metrics) return {};
  return (size < 1 ? BaseRecord() : SizeRecord(size)).metrics;
}

const GlyphPage* FontInfo::GetGlyphPage(int size, int pageIndex) {
  if (m_mode != FontCacheMode::Metrics) return nullptr;
  GlyphPages& pages = SizeRecord(size).glyphPages;
  if (const auto found = pages.find(pageIndex); found != pages.end()) return &found->second;
  const GlyphPage* normalised = GetNormalisedPage(pageIndex);
  if (normalised == nullptr) return nullptr;
  GlyphPage& page = pages[pageIndex] = ScaledPage(*normalised, size != 0 ? std::abs(size) : BaseRecord().size);
  if (pageIndex == kLastPage) page.back() = {};  // U+FFFF is no character
  return &page;
}

const GlyphRecord* FontInfo::GetGlyphMetrics(char16_t code) {
  const GlyphPage* page = GetNormalisedPage(GlyphPageIndex(code));
  return page != nullptr ? &(*page)[IndexInGlyphPage(code)] : nullptr;
}

const GlyphPage* FontInfo::GetNormalisedPage(int pageIndex) {
  if (const auto found = m_normalisedPages.find(pageIndex); found != m_normalisedPages.end()) return &found->second;
  const font::TrueTypeFont* face = GetFontClass(m_fontClass);
  if (face == nullptr || pageIndex < 0 || pageIndex > kLastPage) return nullptr;
  GlyphPage page;
  for (int i = pageIndex == 0 ? u' ' : 0; i < kPageSize; ++i) {
    page[i] = ReadNormalisedGlyph(*face, pageIndex * kPageSize + i);
  }
  return &(m_normalisedPages[pageIndex] = page);
}

bool FontInfo::HasGlyph(char16_t code) const {
  if (code <= u' ') return true;
  try {
    const font::TrueTypeFont* face = GetFontClass(m_fontClass);
    return face != nullptr && face->doesUnicodeHaveGlyph(code);
  } catch (...) {
    return false;
  }
}

FontSizeInfo& FontInfo::BaseRecord() {
  if (m_base == nullptr) {
    const font::TrueTypeFont* face = GetFontClass(m_fontClass);
    FontMetrics metrics = face != nullptr ? ReadMetrics(*face) : FontMetrics();
    if (metrics.unitsPerEm == 0) metrics.unitsPerEm = 1;
    m_base = &(m_sizes[metrics.unitsPerEm] = {metrics.unitsPerEm, metrics});
  }
  return *m_base;
}

FontSizeInfo& FontInfo::SizeRecord(int size) {
  const FontSizeInfo& base = BaseRecord();
  const auto [entry, isNew] = m_sizes.try_emplace(size);
  if (isNew) entry->second = {size, ScaledMetrics(base, size)};
  return entry->second;
}
