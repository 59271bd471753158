/*
 * Gathers into a line's metrics the largest ascent, descent and gap that the fonts of its runs
 * have, and turns them into a height or into page rectangles. MeasureTextLine sends the runs
 * through MeasureRunFont, which raises the line's values from what recognition measured and from
 * the font cache. The values stay in the line, so one whose metrics are already valid is skipped
 * unless a forced font has to be added.
 */
#include "ParaDetect/spacing/MeasureLines.h"

#include "FontMetrics/FontInfoCache.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/geometry/Units.h"
#include "Nupa/logical/NupaLFont.h"
#include "Nupa/physical/NupaPFont.h"
#include "ParaDetect/TextTree.h"
#include "ParaDetect/spacing/LineSpacingValues.h"
#include "Util/FormatterSettingImpl.h"
#include "dibrel/Files.h"
#include "zontak/Characters.h"

namespace {

// T is deduced from the first argument alone, so a whole number can raise a float without a cast.
template <class T>
void Raise(T& value, std::type_identity_t<T> atLeast) {
  value = std::max(value, atLeast);
}

void TakeRecognisedSizes(NupaLTextLine& line, const NupaLFont& font) {
  Raise(line.fontLineDistance, font.measuredLineDistance);
  Raise(line.ascenderSize, font.m_pFont->m_pFont.ascenderSize);
  Raise(line.descenderSize, font.m_pFont->m_pFont.descenderSize);
}

void TakeFontMetrics(LineMetrics& metrics, FontInfoCache& cache, std::u16string_view name, int32_t size) {
  const int index = cache.FindFontIndex(name);
  if (index < 0) return;
  const LineMetrics font = LineSpacingFromMetrics(cache.GetFontByIndex(index)->GetMetrics(FontSizeToTwips(size)));
  Raise(metrics.ascent, font.ascent);
  Raise(metrics.descent, font.descent);
  Raise(metrics.lineGap, font.lineGap);
  Raise(metrics.tightAscent, font.tightAscent);
  // Only a positive extent counts, so a font that has none cannot lift a lower value to 0.
  if (font.boxExtent > 0) Raise(metrics.boxExtent, font.boxExtent);
}

std::u16string BulletFontOf(const NupaParaFormat& format) {
  if (!format.Has(L_PF_BULLETS) || format.bullets.type != L_BULT_BULLET) return {};
  return Utf8toUtf16(TextOrEmpty(ChrRecommendBulletFont(format.bullets.charCode)));
}

}  // namespace

bool MeasureRunFont(NupaLTextLine& line, const NupaTextRun& run, const LineMeasuring& measuring,
                    std::u16string_view forcedFont) {
  const NupaTextRun* fallback = measuring.defaultRun;
  const Ref<NupaLFont> font = (run.m_font || !fallback ? run : *fallback).m_font.As<NupaLFont>();
  std::u16string_view name;
  if (font && font->m_pFont) {
    name = forcedFont.empty() ? std::u16string_view(font->m_fontAttr.name) : forcedFont;
    // These sizes belong to the run's own face, so a forced font leaves them out. They are taken
    // before the size check below and stay raised even when that check ends in false.
    if (forcedFont.empty()) TakeRecognisedSizes(line, *font);
  }
  if (name.empty()) {
    FilePrint(measuring.dump, "No fontname (textRun range: %d, %d) in line: %S \n", run.m_Range.low, run.m_Range.high,
              line.m_letters.Text());
    return false;
  }

  int32_t size = run.m_charFormat.fontSize;
  if (size == 0) {
    FilePrint(measuring.dump, "Font (face: %S) size is zero (textRun range: %d, %d) in line: %S\n", name,
              run.m_Range.low, run.m_Range.high, line.m_letters.Text());
    size = fallback ? fallback->m_charFormat.fontSize : 0;
    if (size == 0) return false;
  }
  if (measuring.settings) TakeFontMetrics(line.m_metrics, *measuring.settings->m_fontMap.fontCache, name, size);
  return true;
}

float MeasureTextLine(NupaLTextLine& line, const LineMeasuring& measuring, std::u16string_view forcedFont) {
  if (forcedFont.empty() && line.m_metrics.IsValid()) return FontLineHeight(line.m_metrics);
  bool measured = false;
  for (const Ref<NupaTextRun>& run : NodesOf<NupaTextRun>(line.m_list)) {
    // The forced font is tried run by run until it fails once; from then on only the runs' own
    // fonts count.
    if (!forcedFont.empty() && !MeasureRunFont(line, *run, measuring, forcedFont)) forcedFont = {};
    measured |= MeasureRunFont(line, *run, measuring) || !forcedFont.empty();
  }
  return measured ? FontLineHeight(line.m_metrics) : 0;
}

void MeasureParagraphLines(const NupaLPara& para, const LineMeasuring& measuring) {
  std::u16string bulletFont = BulletFontOf(para.m_Format);
  // The exchange hands the bullet font to the first line and leaves an empty string for the rest.
  // The returned string lives until the call ends, so the view into it stays valid.
  for (const Ref<NupaLTextLine>& line : LinesOf(para)) MeasureTextLine(*line, measuring, std::exchange(bulletFont, {}));
}

LineVerticalExtent GetTextLineVerticalExtent(NupaLTextLine& line, const LineMeasuring& measuring) {
  MeasureTextLine(line, measuring);
  const LineMetrics& metrics = line.m_metrics;
  const auto baseline = static_cast<float>(line.m_BaseLine);
  const auto bottom = static_cast<int32_t>(baseline + metrics.descent);
  const auto top = static_cast<int32_t>(baseline - metrics.ascent);
  // Starts from the truncated top: baseline 1000, ascent 200.5 and gap 30.7 give 799, then 768.
  const auto gapTop = static_cast<int32_t>(static_cast<float>(top) - metrics.lineGap);
  const tagRECT& box = line.Box();
  return {{box.left, std::max(gapTop, 0), box.right, bottom}, {box.left, std::max(top, 0), box.right, bottom}};
}
