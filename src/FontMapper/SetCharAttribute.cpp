// Applies each font's first choice to its runs. A run's extensions say how far the line that the face would set reaches
// beyond the run's ink: up to the ascent, and down to the descent and the leading.
#include "FontMapper/FontMapperData.h"
#include "FontMapper/RecognisedSize.h"
#include "FontMetrics/FontInfo.h"
#include "Nupa/geometry/Units.h"
#include "Nupa/physical/NupaPFont.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "Util/FormatterSettingImpl.h"

namespace {

using Runs = std::vector<Ref<NupaTextRun>>;

// Hundredths of a point.
constexpr int32_t kSizeStep = 50;
constexpr int32_t kMinSize = 300;
constexpr int32_t kSymbolZoneSize = 800;
constexpr int32_t kSqueezedFromSize = 1400;
constexpr int32_t kFreelyScaledFromSize = 1700;

// Per mille.
constexpr int32_t kScaleStep = 50;
constexpr int32_t kSqueezedBelow = 888;
constexpr int32_t kMinScale = 400;
constexpr int32_t kMaxScale = 4000;

// Twips.
constexpr int32_t kMinSymbolLineHeight = 200;
constexpr int32_t kNarrowZoneWidth = 666;
constexpr int32_t kMaxSideExtension = 33;
constexpr int32_t kMinLineDistance = 10;

constexpr int32_t kDistancesPerTolerance = 10;
constexpr int32_t kSameColorBelow = 200;
constexpr int32_t kReadableOnWhiteAbove = 120;

// Rounds to the nearest half point: 1026 becomes 1050 and 1024 becomes 1000.
constexpr int32_t ToSizeStep(int32_t size) { return (size + kSizeStep / 2) / kSizeStep * kSizeStep; }

// For each run, whether its line stands at the font's usual distance from a neighbouring line.
std::vector<bool> FindRegularRuns(const Runs& runs, int32_t lineDistance) {
  std::vector<bool> regular(runs.size());
  // Below 10 the tolerance, a tenth of the distance, would come to 0, and no line could pass the
  // strict comparison further down.
  if (lineDistance < kMinLineDistance) return regular;
  // `next` is the first later run with another parent than run `i`. It only moves forward, so the
  // list is walked once. At a usual distance of 240 the lines may stand 217 to 263 apart.
  for (size_t i = 0, next = 0; i < runs.size(); ++i) {
    while (next < runs.size() && (next <= i || runs[next]->m_Parent == runs[i]->m_Parent)) ++next;
    if (next == runs.size()) break;
    const int32_t distance = std::abs(runs[i]->m_meanBaseLine - runs[next]->m_meanBaseLine);
    if (std::abs(distance - lineDistance) < lineDistance / kDistancesPerTolerance) regular[i] = regular[i + 1] = true;
  }
  return regular;
}

// The weights make the channels count very unequally. Under a limit of 200 the top channel must be
// equal, and the middle one may differ by 3 at most, since 3 * 64 is 192.
int32_t ColorDistance(uint32_t a, uint32_t b) {
  const auto channel = [&](int shift) {
    return std::abs(static_cast<int32_t>(a >> shift & 0xFF) - static_cast<int32_t>(b >> shift & 0xFF));
  };
  return channel(0) + 64 * channel(8) + 4096 * channel(16);
}

// Removes a run's background when it is nearly the zone's own. Default colours are compared as
// black ink and white ground. Ink close to white keeps its background, since it could not be read
// on white.
void DropBackgroundOfZone(NupaTextRun& run, const NupaPZone& zone) {
  const auto orWhite = [](uint32_t color) { return color == L_C_DefBackground ? L_C_White : color; };
  const NupaCharFormat& format = run.m_charFormat;
  if (format.foregroundColor == L_C_DefBackground) return;
  const uint32_t ink = format.foregroundColor == L_C_DefForeground ? L_C_Black : format.foregroundColor;
  if (ColorDistance(orWhite(format.backgroundColor), orWhite(zone.m_backgroundColor)) < kSameColorBelow &&
      ColorDistance(ink, L_C_White) > kReadableOnWhiteAbove) {
    run.SetBackgroundColor(L_C_DefBackground);
  }
}

void ClearExtensions(NupaTextRun& run) {
  run.m_expand2up = run.m_expand2left = run.m_expand2down = run.m_expand2right = 0;
}

void FormatAsSymbols(NupaTextRun& run, const LetterArray& letters) {
  run.m_charFormat.fontSize = kSymbolZoneSize;
  // Only the flags are cleared; the spacing and scale values stay in the format.
  run.m_charFormat.set &= ~(L_CF_CHARSPACING | L_CF_SCALE);
  // The run must hold at least one letter, as its first one is looked up in the page's letters.
  run.m_cellHeight = std::max(Height(letters[run.m_Range.low].Rect()), kMinSymbolLineHeight);
  ClearExtensions(run);
}

void FormatAsDefault(NupaTextRun& run, const FontMapParams& params) {
  run.m_charFormat.fontSize = params.defaultFontSize * kFontUnitsPerPoint;
  run.m_charFormat.charSpacing = 0;
  run.m_charFormat.scale = FontChoice::kUnscaled;
}

// The room that a line takes around its baseline.
struct LineRoom {
  int32_t ascent;
  int32_t descent;
  int32_t leading;
  int32_t halfColumn;  // to either side of upright letters that are centred on it
  int32_t atLeast;     // in all
};

// Needs the measured ascender and descender already filled in. With 180 and 50, leadings of 20
// inside and 10 outside, and a line height of 240, the ascent is 200 or the face's larger one, and
// the column is 250 + 10, so 130 to either side.
LineRoom RoomOf(const _LS_PFONT& measured, const FontMetrics& metrics, int32_t atLeast) {
  const int32_t ascent = measured.ascenderSize + metrics.internalLeading;
  const int32_t column = std::max(measured.descenderSize + ascent, metrics.lineHeight) + metrics.externalLeading;
  return {std::max(ascent, metrics.winAscender), measured.descenderSize, metrics.externalLeading, column / 2, atLeast};
}

// Extensions are signed offsets: up and left are 0 or less, down and right 0 or more.
void ExtendHorizontalRun(NupaTextRun& run, const LineRoom& room, const NupaPZone* zone) {
  const tagRECT& box = run.Box();
  if (zone && Width(zone->Box()) < kNarrowZoneWidth) {
    run.m_expand2right = std::min(Width(zone->Box()) / 4, kMaxSideExtension);
    run.m_expand2left = -run.m_expand2right;
  }
  run.m_expand2up = std::min(run.m_meanBaseLine - room.ascent - box.top, 0);
  run.m_expand2down = std::max(run.m_meanBaseLine + room.descent - box.bottom, 0) + room.leading;
  // Comes last because it needs the other two. A box 180 high with 30 above and 50 below makes
  // 260; if 280 is asked for, the upper extension grows to -50. An `atLeast` of 0 changes nothing
  // here.
  run.m_expand2up = std::min(run.m_expand2up, Height(box) + run.m_expand2down - room.atLeast);
}

void ExtendVerticalRun(NupaTextRun& run, const LineRoom& room) {
  const tagRECT& box = run.Box();
  // Sets both sides from the baseline, which is a horizontal position here, and returns what the
  // total still lacks of `atLeast`.
  const auto reach = [&](int32_t toLeft, int32_t toRight) {
    run.m_expand2left = std::min(run.m_meanBaseLine - toLeft - box.left, 0);
    run.m_expand2right = std::max(run.m_meanBaseLine + toRight - box.right, room.leading);
    return std::max(room.atLeast - (Width(box) + run.m_expand2right - run.m_expand2left), 0);
  };
  if (IsNonWesternLanguage(run.m_charFormat.language)) {
    // The right side of a compound assignment is evaluated first, so `reach` has stored the new
    // extension before its return value is added to it. The same holds for the two branches below.
    run.m_expand2right += reach(room.halfColumn, room.halfColumn);
  } else if (run.GetTextDirection() == L_TD_ROTATED_RIGHT) {
    run.m_expand2right += reach(room.descent + room.leading, room.ascent);
  } else if (run.GetTextDirection() == L_TD_ROTATED_LEFT) {
    run.m_expand2left -= reach(room.ascent, room.descent + room.leading);
  }
}

// Large text follows the estimate, rounded down when narrower than normal, so 930 gives 900, and
// to the nearest step otherwise. Middle sizes follow it only when clearly squeezed, and other text
// is scaled only if its font is condensed. A result outside the allowed range becomes unscaled,
// but is still flagged as set.
void SetScale(NupaCharFormat& format, int32_t estimated, bool condensed) {
  int32_t scale = kCondensedScale;
  if (format.fontSize >= kFreelyScaledFromSize) {
    scale = (estimated + (estimated >= FontChoice::kUnscaled ? kScaleStep / 2 : 0)) / kScaleStep * kScaleStep;
  } else if (format.fontSize >= kSqueezedFromSize && estimated < kSqueezedBelow) {
    scale = estimated / kScaleStep * kScaleStep;
  } else if (!condensed) {
    return;
  }
  format.scale = scale >= kMinScale && scale <= kMaxScale ? scale : FontChoice::kUnscaled;
  format.set |= L_CF_SCALE;
}

void ApplyChoice(NupaTextRun& run, NupaLFont& font, int index, const NupaPZone* zone, bool regular) {
  const FontChoice& choice = font.m_choices[index];
  _LS_PFONT& measured = font.m_pFont->m_pFont;
  const int32_t estimatedSize = std::max(choice.m_fontSize * kFontUnitsPerTwip, kMinSize);
  FontInfo* face = run.GetFontMetrics(index);
  const FontMetrics metrics = face ? face->GetMetrics(FontSizeToTwips(estimatedSize)) : FontMetrics{};
  // A missing measurement is filled from the face and stays in the font, so the font's later runs
  // use it too.
  if (measured.ascenderSize == 0) measured.ascenderSize = static_cast<uint16_t>(metrics.winAscender);
  if (measured.descenderSize == 0) measured.descenderSize = static_cast<uint16_t>(metrics.winDescender);

  const std::optional<int32_t> recognisedSize = RunSizeFromRecognition(measured.highLetterSize);
  // The recognised size counts only for a trusted choice and when it is large enough; otherwise
  // the estimate is rounded to half points.
  run.m_charFormat.fontSize = choice.m_trusted && recognisedSize ? *recognisedSize : ToSizeStep(estimatedSize);
  run.m_cellHeight = metrics.lineHeight;

  // Must come before the extending, which leaves some sides untouched, such as left and right of a
  // horizontal run in a wide zone.
  ClearExtensions(run);
  const LineRoom room = RoomOf(measured, metrics, regular ? font.measuredLineDistance : 0);
  if (RunsAcrossThePage(run.GetTextDirection())) {
    ExtendHorizontalRun(run, room, zone);
  } else {
    ExtendVerticalRun(run, room);
  }
  SetScale(run.m_charFormat, choice.m_avgScaleFactor, font.m_pFont->m_Scale == kCondensedScale);
}

void ApplyToRuns(NupaLFont& font, const FontMapperData& data) {
  const FontMapParams& params = data.settings.m_fontMap;
  const int index = font.m_choiceOrder.empty() ? 0 : font.m_choiceOrder.front();
  // False for a font without candidates; its runs then get the default name and size.
  const bool hasChoice = index < font.m_numOfChoice;
  font.m_fontAttr.name = hasChoice ? font.m_choices[index].m_name : params.defaultFontName;

  const Runs runs = NodesOf<NupaTextRun>(font.m_textRuns);
  const std::vector<bool> regular = FindRegularRuns(runs, font.measuredLineDistance);
  for (size_t i = 0; i < runs.size(); ++i) {
    NupaTextRun& run = *runs[i];
    const Ref<NupaPZone> zone = run.FindAncestor<NupaPZone>();
    if (zone) DropBackgroundOfZone(run, *zone);
    // Tested before the choice, so a run in a symbol zone gets the symbol format even when its
    // font has a candidate.
    if (zone && IsSymbolFilling(zone->m_loadedFillingMethod)) {
      FormatAsSymbols(run, data.physPage.m_letterArray);
    } else if (hasChoice) {
      ApplyChoice(run, font, index, zone.get(), regular[i]);
    } else {
      FormatAsDefault(run, params);
    }
  }
}

}  // namespace

void SetCharAttribute(FontMapperData& data) {
  for (const Ref<NupaLFont>& font : data.fonts) ApplyToRuns(*font, data);
}
