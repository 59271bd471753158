/*
 * Turns font metrics into the measures of a line, and a line spacing setting into distances. The
 * central value is the pitch, the full distance that a line takes up. One part of it lies above
 * the line's reference position and the remainder below, so the two always add up to the pitch.
 * The paragraph functions sum the pitches of the lines and cut off the outer parts. Vertical text
 * uses the extent of the font's box where horizontal text uses ascent and descent.
 */
#include "ParaDetect/spacing/LineSpacingValues.h"

#include "FontMetrics/FontInfo.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/logical/ParaLineSpacing.h"
#include "ParaDetect/TextTree.h"

namespace {

// MakeMetrics enters this default until the caller puts in a real extent. LineSpacingPitch
// compares with it to see whether the box can be used.
constexpr float kUnmeasured = LineMetrics().boxExtent;
constexpr float kUnmeasuredLineHeight = 200;
constexpr float kExactShareAbove = 0.8f;
constexpr float kOneAndAHalf = 1.5f;
// An ascender is another one when it differs by more than this fraction.
constexpr float kTightAscenderDivisor = 8;
constexpr int32_t kCjkAscenderDivisor = 10;

LineMetrics MakeMetrics(int32_t ascent, int32_t descent, int32_t lineGap, int32_t tightAscent) {
  return {static_cast<float>(ascent), static_cast<float>(descent), static_cast<float>(lineGap), kUnmeasured,
          static_cast<float>(tightAscent)};
}

// Prefers the Apple value to the typographic one, and falls back to the Windows ascender if
// neither is clearly smaller. With a Windows ascender of 1600 the saving must exceed 200: an Apple
// value of 1400 is passed over, and a typographic 1300 is then taken. A value of 0 counts as
// absent.
int32_t TightAscender(const FontMetrics& font) {
  for (const int32_t ascender : {font.appleAscender, font.typoAscender}) {
    const auto saved = static_cast<float>(font.winAscender - ascender);
    if (ascender != 0 && saved > static_cast<float>(font.winAscender) / kTightAscenderDivisor) return ascender;
  }
  return font.winAscender;
}

LineMetrics CjkMetrics(const FontMetrics& font) {
  const int32_t leading = font.externalLeading;
  const int32_t appleDescent = std::abs(font.appleDescender);
  const int32_t typoHeight = font.typoAscender + std::abs(font.typoDescender);
  // The Apple values serve as long as their ascender exceeds the typographic one by no more than a
  // tenth. With ascenders of 1000 and 880, descents of 200 and 120 and no leading, the excess of
  // 120 is over 100. The whole typographic height of 1000 then becomes the ascent, the descent is
  // 0, and the remaining 200 goes into the line gap.
  LineMetrics metrics =
      font.appleAscender - font.typoAscender <= font.appleAscender / kCjkAscenderDivisor
          ? MakeMetrics(font.appleAscender + leading, appleDescent, leading, font.appleAscender)
          : MakeMetrics(typoHeight + leading, 0, font.appleAscender + appleDescent - typoHeight + leading, typoHeight);
  const auto width = static_cast<float>(std::abs(font.boxRight) + std::abs(font.boxLeft));
  // For ascent plus descent of 1000, a width of 1200 gives an extent of 1600. A width of 1600 is
  // over the limit of 1500, so the line height is used and a few very wide glyphs cannot stretch
  // the lines.
  const bool hasOverwideGlyphs = width > kOneAndAHalf * (metrics.ascent + metrics.descent);
  metrics.boxExtent = hasOverwideGlyphs ? FontLineHeight(metrics) : width * 4 / 3;
  return metrics;
}

bool IsHorizontal(const NupaLPara& para) { return EffectiveDirection(para) == L_TD_LEFT_TO_RIGHT; }

}  // namespace

LineMetrics LineSpacingFromMetrics(const FontMetrics& font) {
  if (font.isCjk) return CjkMetrics(font);
  LineMetrics metrics = MakeMetrics(font.winAscender, font.winDescender, font.externalLeading, TightAscender(font));
  metrics.boxExtent = static_cast<float>(font.boxRight - font.boxLeft);
  return metrics;
}

float LineSpacingPitch(const LineMetrics& metrics, const _LS_LINESPACING& spacing, bool horizontal) {
  const float height = FontLineHeight(metrics) < 0 ? kUnmeasuredLineHeight : FontLineHeight(metrics);
  const bool byBox = !horizontal && metrics.boxExtent != kUnmeasured;
  const float single = byBox ? metrics.boxExtent : height;
  const auto value = static_cast<float>(spacing.exact);
  switch (spacing.type) {
    case L_LST_SINGLE:
      return single;
    case L_LST_DOUBLE:
      // By the box, double spacing comes to the same distance as one and a half.
      return (byBox ? kOneAndAHalf : 2) * single;
    case L_LST_ONEANDHALF:
      return kOneAndAHalf * single;
    case L_LST_ATLEAST:
      // The minimum is compared with the font's line height, even in vertical text with a measured
      // box.
      return std::max(height, value);
    case L_LST_EXACTLY:
      return value;
    case L_LST_MULTIPLE:
      // The value is in percent: 115 on a single pitch of 240 gives 276.
      return single * value / 100;
  }
  return 0;
}

float LineSpacingShare(const LineMetrics& metrics, const _LS_LINESPACING& spacing, bool horizontal, float pitch) {
  // Vertical text is centred on its box, so half of it lies above. The fallback steps in when the
  // extent is not positive.
  const auto halfBoxOr = [&](float fallback) { return (metrics.boxExtent > 0 ? metrics.boxExtent : fallback) / 2; };
  const float single = horizontal ? metrics.ascent : halfBoxOr(metrics.ascent);
  switch (spacing.type) {
    case L_LST_SINGLE:
    case L_LST_DOUBLE:
    case L_LST_ONEANDHALF:
      return single;
    case L_LST_ATLEAST:
      return horizontal ? pitch - metrics.descent : halfBoxOr(pitch);
    case L_LST_EXACTLY:
      return horizontal ? kExactShareAbove * pitch : halfBoxOr(pitch);
    case L_LST_MULTIPLE:
      // Below 100 percent the part above shrinks with the pitch, and beyond that the extra space
      // goes below the line. With an ascent of 200 and a single pitch of 250, 80 percent puts 160
      // of 200 above, and 120 percent puts 200 of 300 above.
      return spacing.exact <= 100 ? single * static_cast<float>(spacing.exact) / 100 : single;
  }
  return 0;
}

float LineSpacingAbove(const LineMetrics& metrics, const _LS_LINESPACING& spacing, bool horizontal) {
  return LineSpacingShare(metrics, spacing, horizontal, LineSpacingPitch(metrics, spacing, horizontal));
}

float LineSpacingBelow(const LineMetrics& metrics, const _LS_LINESPACING& spacing, bool horizontal) {
  return LineSpacingPitch(metrics, spacing, horizontal) - LineSpacingAbove(metrics, spacing, horizontal);
}

float ParaLineDistance(const NupaLPara& para, const _LS_LINESPACING& spacing) {
  const bool horizontal = IsHorizontal(para);
  float distance = 0;
  for (const Ref<NupaLTextLine>& line : LinesOf(para))
    distance += LineSpacingPitch(line->m_metrics, spacing, horizontal);
  return distance;
}

float ParaLineSpacing(const NupaLPara& para, const _LS_LINESPACING& spacing) {
  // A single line has no distance to another one, so the height of the paragraph's box is returned
  // and the spacing setting plays no part.
  if (para.m_numLines == 1) return static_cast<float>(Height(para.Box()));
  if (para.m_numLines < 1 || !para.m_firstLine || !para.m_lastLine) return 0;
  const bool horizontal = IsHorizontal(para);
  // What remains runs from the reference position of the first line to that of the last. Three
  // lines with a pitch of 240, 190 of it above and 50 below, give 720 - 240 = 480, which is two
  // line distances.
  return ParaLineDistance(para, spacing) - (LineSpacingBelow(para.m_lastLine->m_metrics, spacing, horizontal) +
                                            LineSpacingAbove(para.m_firstLine->m_metrics, spacing, horizontal));
}
