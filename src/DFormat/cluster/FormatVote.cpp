/*
 * Merges many paragraph or character formats into one by a weighted vote on each attribute. Add
 * rounds the measures that have a quantum, then casts each attribute into its own WeightedVote, or
 * counts the weight against it where the format does not have it. Once the members are added,
 * Result, ApplyTo and Font read the winners, and the `set` bits of the resulting format tell which
 * attributes had one.
 */
#include "DFormat/cluster/FormatVote.h"

#include <cmath>
#include <limits>

#include "Util/FeatureSettings.h"

namespace {

// Without a winner neither the field nor its bit is touched. A value must outweigh the members
// that lack it: 3 against 3 gives no winner. `field` is a forwarding reference so that it can also
// take the temporary that std::tie returns.
template <class Vote, class Field>
void TakeWinner(const Vote& vote, uint32_t bit, uint32_t& set, Field&& field) {
  if (const auto winner = vote.Winner()) {
    field = *winner;
    set |= bit;
  }
}

}  // namespace

int32_t RoundToQuantum(int32_t value, double quantum) {
  const double quotient = value / quantum;
  // Both signs are rounded by magnitude: with a quantum of 10, 25 gives floor(3.0) * 10 = 30, and
  // -25 gives -30. A plain floor(quotient + 0.5) would turn -25 into -20.
  const double rounded = (value > 0 ? std::floor(quotient + 0.5) : -std::floor(0.5 - quotient)) * quantum;
  // A quantum of zero ends in NaN here, which fails the comparison and so returns the value
  // unchanged. The range must be tested before the cast, because casting a double that does not
  // fit is undefined.
  return std::abs(rounded) <= std::numeric_limits<int32_t>::max() ? static_cast<int32_t>(rounded) : value;
}

ParaQuanta ParaQuanta::FromDefaults() {
  const TDefaultValues& units = DefaultFormattingValues();
  // The values are matched by position, so they must follow the order of the fields in ParaQuanta.
  return {static_cast<double>(units.indentUnit), static_cast<double>(units.spaceUnit),
          static_cast<double>(units.lineSpacingUnit), static_cast<double>(units.dropCapUnit)};
}

// Only the members compared here tell two line spacings apart. Those equal in both pool their
// weights, and the first one cast supplies the whole winning struct.
bool ParaFormatVote::LineSpacingOrder::operator()(const _LS_LINESPACING& a, const _LS_LINESPACING& b) const {
  return std::tie(a.type, a.exact) < std::tie(b.type, b.exact);
}

bool ParaFormatVote::DropCapOrder::operator()(const _LS_DROPCAP& a, const _LS_DROPCAP& b) const {
  return std::tie(a.type, a.sizeInLine, a.distance, a.charNumber) <
         std::tie(b.type, b.sizeInLine, b.distance, b.charNumber);
}

// The total grows by the full weight even when the format has few attributes set; for each missing
// one the same weight counts against having it.
void ParaFormatVote::Add(const NupaParaFormat& format, uint32_t weight, const ParaQuanta& quanta) {
  m_totalWeight += weight;
  m_alignment.AddIf(format.Has(L_PF_ALIGNMENT), format.alignment, weight);
  // Rounding comes before the vote so that near values support each other: with a quantum of 20,
  // indents of 355 and 362 both count for 360.
  m_firstLineIndent.AddIf(format.Has(L_PF_FIRSTLINEINDENT), RoundToQuantum(format.firstLineIndent, quanta.indent),
                          weight);
  m_leftIndent.AddIf(format.Has(L_PF_LEFTINDENT), RoundToQuantum(format.leftIndent, quanta.indent), weight);
  m_rightIndent.AddIf(format.Has(L_PF_RIGHTINDENT), RoundToQuantum(format.rightIndent, quanta.indent), weight);
  m_spaceBefore.AddIf(format.Has(L_PF_SPACEBEFORE), RoundToQuantum(format.spaceBefore, quanta.space), weight);
  m_spaceAfter.AddIf(format.Has(L_PF_SPACEAFTER), RoundToQuantum(format.spaceAfter, quanta.space), weight);
  // One bit covers all three fields, so they are voted on as a unit and the winner is a
  // combination that some member had.
  m_pagination.AddIf(format.Has(L_PF_PAGINATION), {format.pagination, format.keepWithNext, format.keepTogether},
                     weight);

  _LS_LINESPACING lineSpacing = format.lineSpacing;
  lineSpacing.exact = RoundToQuantum(lineSpacing.exact, quanta.lineSpacing);
  m_lineSpacing.AddIf(format.Has(L_PF_LINESPACING), lineSpacing, weight);

  // Only the distance is rounded, on a copy. DropCapOrder then compares the rounded distance, so
  // drop caps that differ by less than the rounding share their votes.
  _LS_DROPCAP dropCap = format.dropCap;
  dropCap.distance = RoundToQuantum(dropCap.distance, quanta.dropCap);
  m_dropCap.AddIf(format.Has(L_PF_DROPCAP), dropCap, weight);
}

NupaParaFormat ParaFormatVote::Result() const {
  NupaParaFormat format;
  TakeWinner(m_alignment, L_PF_ALIGNMENT, format.set, format.alignment);
  TakeWinner(m_firstLineIndent, L_PF_FIRSTLINEINDENT, format.set, format.firstLineIndent);
  TakeWinner(m_leftIndent, L_PF_LEFTINDENT, format.set, format.leftIndent);
  TakeWinner(m_rightIndent, L_PF_RIGHTINDENT, format.set, format.rightIndent);
  TakeWinner(m_spaceBefore, L_PF_SPACEBEFORE, format.set, format.spaceBefore);
  TakeWinner(m_spaceAfter, L_PF_SPACEAFTER, format.set, format.spaceAfter);
  TakeWinner(m_lineSpacing, L_PF_LINESPACING, format.set, format.lineSpacing);
  TakeWinner(m_pagination, L_PF_PAGINATION, format.set,
             std::tie(format.pagination, format.keepWithNext, format.keepTogether));
  // Starts from a default format, so an attribute that found no winner keeps its default value and
  // a clear bit unless the constructor says otherwise.
  TakeWinner(m_dropCap, L_PF_DROPCAP, format.set, format.dropCap);
  return format;
}

void CharFormatVote::Add(const NupaCharFormat& format, const NupaFontAttr& font, uint32_t weight) {
  const auto votes = [&](uint32_t field) { return format.Has(field & m_fields); };
  m_totalWeight += weight;
  m_fontSize.AddIf(votes(L_CF_FONTSIZE), RoundToQuantum(format.fontSize, m_fontSizeQuantum), weight);
  m_fontStyle.AddIf(votes(L_CF_FONTSTYLE), format.fontStyle, weight);
  m_underline.AddIf(votes(L_CF_UNDERLINE), format.underline, weight);
  m_strikeThrough.AddIf(votes(L_CF_STRIKETHROUGH), format.strikeThrough, weight);
  m_subSuperScript.AddIf(votes(L_CF_SUBSUPERSCRIPT), format.subSuperScript, weight);
  m_foregroundColor.AddIf(votes(L_CF_FOREGROUNDCOLOR), format.foregroundColor, weight);
  m_backgroundColor.AddIf(votes(L_CF_BACKGROUNDCOLOR), format.backgroundColor, weight);
  m_language.AddIf(votes(L_CF_LANGUAGE), format.language, weight);
  // With the default quantum of 0 the spacing is voted on unrounded.
  m_charSpacing.AddIf(votes(L_CF_CHARSPACING), RoundToQuantum(format.charSpacing, m_charSpacingQuantum), weight);
  m_scale.AddIf(votes(L_CF_SCALE), format.scale, weight);
  // The font does not depend on m_fields: an empty name is what counts as having none. Family,
  // pitch and name are voted on together, so they are never mixed from different fonts.
  m_font.AddIf(!font.name.empty(), {font.family, font.pitch, font.name}, weight);
}

void CharFormatVote::ApplyTo(NupaCharFormat& format) const {
  // Clears every bit, including those of fields that were not voted on; only the winners below set
  // theirs again. The font is not applied here but fetched through Font.
  format.set = 0;
  TakeWinner(m_fontSize, L_CF_FONTSIZE, format.set, format.fontSize);
  TakeWinner(m_fontStyle, L_CF_FONTSTYLE, format.set, format.fontStyle);
  TakeWinner(m_underline, L_CF_UNDERLINE, format.set, format.underline);
  TakeWinner(m_strikeThrough, L_CF_STRIKETHROUGH, format.set, format.strikeThrough);
  TakeWinner(m_subSuperScript, L_CF_SUBSUPERSCRIPT, format.set, format.subSuperScript);
  TakeWinner(m_foregroundColor, L_CF_FOREGROUNDCOLOR, format.set, format.foregroundColor);
  TakeWinner(m_backgroundColor, L_CF_BACKGROUNDCOLOR, format.set, format.backgroundColor);
  TakeWinner(m_language, L_CF_LANGUAGE, format.set, format.language);
  TakeWinner(m_charSpacing, L_CF_CHARSPACING, format.set, format.charSpacing);
  TakeWinner(m_scale, L_CF_SCALE, format.set, format.scale);
}

NupaFontAttr CharFormatVote::Font() const {
  NupaFontAttr font;
  // std::tie assigns the winning tuple to the three members at once; without a winner the font
  // stays as constructed.
  if (const auto winner = m_font.Winner()) std::tie(font.family, font.pitch, font.name) = *winner;
  return font;
}

// Sizes of 20 with weight 3 and 24 with weight 1 give 84 / 4 = 21. Members without a size do not
// count. A size that has won has a weight above zero, which keeps the divisor from being zero.
float CharFormatVote::MeanFontSize() const {
  float sum = 0;
  float weights = 0;
  for (const auto& [size, weight] : m_fontSize.Weights()) {
    sum += static_cast<float>(weight) * static_cast<float>(size);
    weights += static_cast<float>(weight);
  }
  return sum / weights;
}
