// Holds the glyphs of each candidate face against the letters on the page.
#include <algorithm>
#include <cmath>
#include <vector>

#include "FontMapper/CharUsage.h"
#include "FontMapper/DecideFontSize.h"
#include "FontMapper/FontMapperData.h"
#include "FontMetrics/FontInfo.h"
#include "Nupa/physical/NupaPFont.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "Util/GuardedStep.h"
#include "zontak/Statistics.h"

namespace {

constexpr LogSource kLog{"FM", "FontMapper/CalcAttrX"};

constexpr int kTypicalWithinPercent = 20;  // of the median

// What a typical value needs in order to be believed.
struct SampleDemands {
  int minCount;
  int maxSpread;  // twips
};
// A distance between lines needs two samples that agree within 7 twips; for a descent one sample
// is enough, but several must lie within 3.
constexpr SampleDemands kLineDistanceDemands{2, 7};
constexpr SampleDemands kDescentDemands{1, 3};

// How far the ratio of height to width may be from the glyph's before a letter counts as misread.
constexpr double kMaxAspectDifference = 1.5;
// An absolute difference of the two ratios, not a percentage.
constexpr double kMaxNonWesternAspectDifference = 0.5;
constexpr int32_t kFewLetters = 3;
constexpr int32_t kHalfEm = FontInfo::kNormalisedEm / 2;

enum class Pass { Strict, Relaxed };

// Halves go up, for negative values as well: 2.5 gives 3 and -2.5 gives -2.
int32_t Rounded(double value) { return static_cast<int32_t>(std::floor(value + 0.5)); }

int32_t TypicalValue(const CMean& samples, SampleDemands demands) {
  const CMean::Result typical = samples.GetDisp(kTypicalWithinPercent, 0, kTypicalWithinPercent, 0);
  // Zero stands for no reliable value, and the callers store it as such.
  return typical.count >= demands.minCount && typical.spread <= demands.maxSpread ? typical.value : 0;
}

// From the runs that go on in the next line. Also measures the descent.
void CalcFontLineDistance(NupaLFont& font) {
  CMean distances, descents;
  Ref<NupaTextRun> previous;
  font.m_horizontalRuns = 0;
  for (const Ref<NupaTextRun>& run : NodesOf<NupaTextRun>(font.m_textRuns)) {
    const bool horizontal = RunsAcrossThePage(run->GetTextDirection());
    if (horizontal) ++font.m_horizontalRuns;
    // Touching ranges mean that the text continues directly from the previous run of this font;
    // after a gap the distance would say nothing about line spacing.
    if (previous && previous->m_Range.high == run->m_Range.low) {
      const int32_t baseline = previous->m_meanBaseLine;
      // The top must lie below the previous baseline, which excludes runs on the same line. With a
      // baseline of 1000, a run with its top at 1040 and its baseline at 1240 gives 240; one with
      // its top at 800 gives nothing.
      if (horizontal && run->Box().top > baseline) distances.Add(run->m_meanBaseLine - baseline);
      // Vertical lines follow each other from right to left, so the difference is taken the other
      // way round.
      if (!horizontal && run->Box().right < baseline) distances.Add(baseline - run->m_meanBaseLine);
    }
    // A descent of zero is treated as not measured and would otherwise pull the typical value
    // down.
    if (run->m_meanDescent != 0) descents.Add(run->m_meanDescent);
    previous = run;
  }
  font.measuredLineDistance = TypicalValue(distances, kLineDistanceDemands);
  font.m_pFont->m_pFont.descenderSize = static_cast<uint16_t>(TypicalValue(descents, kDescentDemands));
}

// The font must have at least one run, as the list is read without a test.
const NupaTextRun& FirstRun(const NupaLFont& font) { return *font.m_textRuns.front()->As<NupaTextRun>(); }

// The others close up in their order.
void RemoveChoices(NupaLFont& font, const std::vector<int>& rejected) {
  const int count = std::exchange(font.m_numOfChoice, 0);
  for (int i = 0; i < count; ++i) {
    // The slot is emptied before anything is written, and the write position never overtakes the
    // read position. With candidates 0, 1 and 2 and 1 rejected, 2 moves to slot 1 and slot 2 stays
    // empty.
    FontChoice choice = std::exchange(font.m_choices[i], {});
    if (std::ranges::find(rejected, i) == rejected.end()) font.m_choices[font.m_numOfChoice++] = std::move(choice);
  }
}

// Keeps the candidates that lack the fewest glyphs.
void FilterChoicesByGlyphs(NupaLFont& font, const CharUsageTable& usage) {
  std::vector<int32_t> missing;
  for (int i = 0; i < font.m_numOfChoice; ++i)
    missing.push_back(CountMissingGlyphs(usage, FirstRun(font).GetFontMetrics(i)));
  // The caller makes sure of two or more candidates, so the list is not empty. At least one
  // candidate has the minimum and survives: of 0, 3 and 0 missing glyphs the second goes, and with
  // 4 and 4 both stay.
  const int32_t fewest = std::ranges::min(missing);
  std::vector<int> rejected;
  for (int i = 0; i < std::ssize(missing); ++i) {
    if (missing[i] != fewest) rejected.push_back(i);
  }
  if (!rejected.empty()) RemoveChoices(font, rejected);
}

// Sums over letters. Each letter votes for half a size by its height and by its width.
struct GlyphFit {
  // Letters with a usable glyph, whether or not their shape agrees; the accepted ones are a part
  // of these.
  int32_t measurable = 0;
  int32_t accepted = 0;
  int64_t byHeight = 0;
  int64_t byWidth = 0;
  double scales = 0;
  double squaredScales = 0;
};

GlyphFit FitGlyphs(const CharUsageTable& usage, FontInfo& face, double maxAspectDifference, bool horizontal) {
  GlyphFit fit;
  for (const auto& [code, letters] : usage) {
    const GlyphRecord* glyph = face.GetGlyphMetrics(code);
    // A glyph with neither advance nor height holds nothing to compare.
    if (!glyph || (glyph->advanceWidth == 0 && glyph->verticalSize == 0)) continue;
    const double glyphWidth = glyph->HorizontalExtent(), glyphHeight = glyph->VerticalExtent();
    // A glyph or letter without extent would divide by zero; it is left out of the fit.
    if (glyphWidth <= 0 || glyphHeight <= 0) continue;
    // The glyph is measured at the normalised em, so the proportion gives the half size directly.
    // For a glyph half an em high, a letter 240 high gives a half size of 240.
    const int32_t byHeight = Rounded(1.0 * letters.height * kHalfEm / glyphHeight);
    const int32_t byWidth = Rounded(1.0 * letters.width * kHalfEm / glyphWidth);
    // Both values serve as divisors of the scale, and a positive width result also means that the
    // letter's own width is not zero.
    if (byHeight <= 0 || byWidth <= 0) continue;

    fit.measurable += letters.count;
    // A letter 200 high and 100 wide has a ratio of 2.0; against a glyph ratio of 0.4 the
    // difference is 1.6, which is over the limit of 1.5. Such a letter still counts as measurable,
    // which the strict pass relies on.
    if (std::abs(1.0 * letters.height / letters.width - glyphHeight / glyphWidth) > maxAspectDifference) continue;
    const double scale = horizontal ? 1.0 * byWidth / byHeight : 1.0 * byHeight / byWidth;
    fit.accepted += letters.count;
    fit.byHeight += byHeight;
    fit.byWidth += byWidth;
    fit.scales += letters.count * scale;
    fit.squaredScales += letters.count * scale * scale;
  }
  // In vertical text width and height change roles. The scale above was already turned round, so
  // after the swap it again means width over height for both directions.
  if (!horizontal) std::swap(fit.byHeight, fit.byWidth);
  return fit;
}

int32_t LineSpacing(FontInfo& face, int32_t size) {
  // A size below 1 is not put to the face; default metrics stand in for it.
  const FontMetrics metrics = size < 1 ? FontMetrics{} : face.GetMetrics(size);
  return metrics.lineHeight + metrics.externalLeading;
}

void StoreEstimate(FontChoice& choice, const NupaLFont& font, const GlyphFit& fit, FontInfo& face) {
  const _LS_PFONT& measured = font.m_pFont->m_pFont;
  // Needs at least one accepted letter, since this and the averages below divide by that count.
  const double meanScale = fit.scales / fit.accepted;
  choice.m_avgHeightFactor = static_cast<int32_t>(fit.byHeight / fit.accepted);
  choice.m_avgWidthFactor = static_cast<int32_t>(fit.byWidth / fit.accepted);
  choice.m_avgScaleFactor = static_cast<int32_t>(meanScale * FontChoice::kUnscaled);
  // Mean of the squares minus the square of the mean, in millionths. Two letters with scales 0.9
  // and 1.1 have a mean of 1.0 and a variance of 0.01, which is about 10000 here.
  const double variance = (fit.squaredScales / fit.accepted - meanScale * meanScale) * 1e6;
  // Limited before the cast, because a double beyond the range of the integer has no defined
  // result.
  choice.m_scaleDeviation = static_cast<int32_t>(std::min(variance, 1.0 * std::numeric_limits<int32_t>::max()));
  choice.m_yFactor = Rounded(1.0 * choice.m_avgHeightFactor * FontInfo::kNormalisedEm / 1000);

  // The averages and the line distance must be stored by now, as the decision weighs them against
  // the spacing that the face has at a given size.
  const DecidedSize decided = DecideFontSize({.halfSizeByHeight = choice.m_avgHeightFactor,
                                              .halfSizeByWidth = choice.m_avgWidthFactor,
                                              .lineDistance = font.measuredLineDistance,
                                              .recognisedSize = measured.highLetterSize,
                                              .nonWestern = IsNonWesternLanguage(measured.language),
                                              .lineSpacingAt = [&](int32_t size) { return LineSpacing(face, size); }});
  choice.m_fontSize = decided.size;
  choice.m_decision = decided.decision;
  choice.m_firstSize = decided.firstTried;
  choice.m_secondSize = decided.secondTried;
  choice.m_firstBl2Bl = LineSpacing(face, decided.firstTried);
  choice.m_secondBl2Bl = LineSpacing(face, decided.secondTried);

  // Metrics belong to one size: the first one tried if that was decided on, else the second.
  const FontMetrics metrics = face.GetMetrics(decided.firstTried == decided.size ? decided.size : decided.secondTried);
  choice.m_ascent = metrics.winAscender;
  choice.m_descent = metrics.winDescender;
  choice.m_internalLeading = metrics.internalLeading;
  choice.m_externalLeading = metrics.externalLeading;
}

// False when the strict pass has rejected most of the letters.
bool CalcAttribsForChoice(NupaLFont& font, int index, const CharUsageTable& usage, Pass pass) {
  FontChoice& choice = font.m_choices[index];
  // A sole trusted candidate that already has a size is left as it is, without measuring.
  if (font.m_numOfChoice < 2 && choice.m_trusted && choice.m_fontSize > 0) return true;

  const _LS_PFONT& measured = font.m_pFont->m_pFont;
  double maxDifference =
      IsNonWesternLanguage(measured.language) ? kMaxNonWesternAspectDifference : kMaxAspectDifference;
  // With no limit on the shape, all measurable letters are accepted. The relaxed pass skips the
  // check below, so it cannot return false.
  if (pass == Pass::Relaxed) maxDifference = std::numeric_limits<double>::infinity();
  FontInfo* face = FirstRun(font).GetFontMetrics(index);
  // Without a face the fit stays empty and the candidate takes the branch for nothing measured.
  const GlyphFit fit = face ? FitGlyphs(usage, *face, maxDifference, font.m_horizontalRuns > 0) : GlyphFit{};
  // Nothing has been stored yet, so the second pass starts from an unchanged candidate. Of 10
  // measurable letters 4 accepted are too few and 5 are enough; with 3 or fewer the strict result
  // stands whatever it is.
  if (pass == Pass::Strict && fit.measurable > kFewLetters && fit.accepted < fit.measurable / 2) return false;

  choice.m_origBl2Bl = font.measuredLineDistance;
  choice.m_baseLine = FirstRun(font).m_meanBaseLine;
  if (fit.accepted > 0) {
    StoreEstimate(choice, font, fit, *face);
  } else {
    // Nothing to measure, as in a font of bullets: recognition's size is all there is.
    if (measured.highLetterSize != 0) choice.m_fontSize = measured.highLetterSize;
    choice.m_avgScaleFactor = FontChoice::kUnscaled;
  }
  return true;
}

void CalcFontAttribs(NupaLFont& font, const FontMapperData& data) {
  const CharUsageTable usage = CollectCharStatistics(font, data.physPage.m_letterArray);
  // Comes before the candidates are measured: it sets the line distance and the count of
  // horizontal runs, which the fit and the choice of size read.
  CalcFontLineDistance(font);
  if (font.m_numOfChoice == 1) font.m_choiceOrder = {0};
  // Comes before the loop, which then runs over the reduced count and the closed-up indexes.
  if (font.m_numOfChoice >= 2) FilterChoicesByGlyphs(font, usage);
  for (int index = 0; index < font.m_numOfChoice; ++index) {
    // The guard encloses one candidate with both its passes, inside the wider guard around all
    // fonts.
    GuardedStep(kLog, data.settings, "Error in CalcAttribs for choice!", [&] {
      if (!CalcAttribsForChoice(font, index, usage, Pass::Strict))
        CalcAttribsForChoice(font, index, usage, Pass::Relaxed);
    });
  }
}

}  // namespace

void CalcAttribs(FontMapperData& data) {
  GuardedStep(kLog, data.settings, "Error in CalcAttribs function!", [&] {
    for (const Ref<NupaLFont>& font : data.fonts) CalcFontAttribs(*font, data);
  });
}
