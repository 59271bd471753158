/*
 * Works in three passes that share pixtop, pixbot, snappedTop and pitchSum in the paragraphs. The
 * first derives a band for each paragraph from its lines and parts the bands within an area; the
 * second fits the outer bands to the area edges and may move the edge between two stacked areas;
 * the third turns the bands into line spacing and spaces. The formats come last because they are
 * measured from the area edges that the second pass may have moved.
 */
#include "ParaDetect/spacing/PlaceLineSpacing.h"

#include "Nupa/geometry/Units.h"
#include "Nupa/physical/NupaPZone.h"
#include "ParaDetect/TextTree.h"
#include "ParaDetect/spacing/LineSpacingValues.h"
#include "zontak/KernelSettings.h"
#include "zontak/Statistics.h"

namespace {

// When a paragraph takes the line distance that its fonts have on the page.
constexpr double kMinFontDistanceShare = 0.85;
constexpr double kMaxFontDistanceShare = 1.1;
constexpr double kFontDistanceTolerance = 0.02;

constexpr int32_t kSnapsPerLine = 8;
// Twips.
constexpr int32_t kMaxSnapReach = 33;
constexpr int32_t kMaxGapToJoin = 72;
constexpr int32_t kDefaultPitch = 333;

// Per cent.
constexpr float kSingleTolerance = 0.5f;
constexpr float kOneAndAHalfFrom = 150;
constexpr float kDoubleFrom = 175;

int32_t Truncated(float value) { return static_cast<int32_t>(value); }
int32_t InnerTop(const NupaLArea& area) { return area.Box().top + area.m_border.top.width; }
int32_t InnerBottom(const NupaLArea& area) { return area.Box().bottom - area.m_border.bottom.width; }
// Rests on the order of the direction values: everything up to L_TD_RIGHT_TO_LEFT counts as
// horizontal.
bool HasHorizontalLines(const NupaLArea& area) { return area.m_txtDirection <= L_TD_RIGHT_TO_LEFT; }

// What a paragraph's type covers.
struct Ink {
  // Starts from the paragraph's box and lets each line push the edges out, then cuts them to the
  // inside of the area's borders. Lines that are neither horizontal nor East Asian only get the
  // cut.
  void TakeIn(const NupaLTextLine& line, const NupaLArea& area) {
    const LineMetrics& font = line.m_metrics;
    const auto baseline = static_cast<float>(line.m_BaseLine);
    if (HasHorizontalLines(area) && !HasEastAsianText(area)) {
      top = std::min(top, line.m_BaseLine - line.ascenderSize - Truncated(font.ascent - font.tightAscent));
      bottom = std::max(bottom, Truncated(static_cast<float>(line.m_BaseLine + line.descenderSize) + font.lineGap));
    } else if (HasHorizontalLines(area)) {
      // The test uses the full ascent, the new edge the tight ascent and the gap, and the edge is
      // assigned rather than taken as a minimum. With baseline 1000, ascent 240, tight ascent 200
      // and gap 10, a top of 770 becomes 790.
      if (static_cast<float>(top) > baseline - font.ascent) top = Truncated(baseline - font.tightAscent - font.lineGap);
      if (baseline + font.descent + font.lineGap > static_cast<float>(bottom)) {
        bottom = Truncated(baseline + font.descent + font.ascent - font.tightAscent);
      }
    } else if (HasEastAsianText(area)) {
      // The line is centred on its baseline, so half its height goes to either side.
      const int32_t half = Truncated(FontLineHeight(font) / 2);
      top = std::min(top, line.m_BaseLine - half);
      bottom = std::max(bottom, line.m_BaseLine + half);
    }
    top = std::max(top, InnerTop(area));
    bottom = std::min(bottom, InnerBottom(area));
  }

  int32_t top = 0;
  int32_t bottom = 0;
};

int32_t SumPitches(const TextLines& lines, const NupaLArea& area) {
  int32_t sum = 0;
  for (const Ref<NupaLTextLine>& line : lines) {
    const float pitch = HasHorizontalLines(area) ? FontLineHeight(line->m_metrics) : line->m_metrics.boxExtent;
    // The sum is cut to a whole number after each line, so three pitches of 100.6 add up to 300,
    // not 301.
    sum = Truncated(static_cast<float>(sum) + pitch);
  }
  return sum;
}

int32_t MeasuredLineDistance(const TextLines& lines) {
  CMean distances;
  for (size_t i = 1; i < lines.size(); ++i) {
    const int32_t distance = lines[i]->m_BaseLine - lines[i - 1]->m_BaseLine;
    // Lines on the same baseline, or out of order, say nothing about the leading and are left out.
    if (distance > 0) distances.Add(distance);
  }
  return distances.GetDisp(0, 0, 0, 0).value;
}

int32_t MeanFontLineDistance(const TextLines& lines) {
  int32_t sum = 0;
  int32_t count = 0;
  for (const Ref<NupaLTextLine>& line : lines) {
    sum += line->fontLineDistance;
    // Lines without a known distance do not pull the mean down: 300, 0 and 310 give 305.
    if (line->fontLineDistance > 0) ++count;
  }
  return count > 0 ? sum / count : 0;
}

// 0 when nothing tells it.
int32_t ChooseLineDistance(const NupaLPara& para, const TextLines& lines, Ink ink) {
  // The distance measured between baselines wins unless the fonts' distance is within 2 per cent
  // of it, or nothing was measured and the fonts' distance fills the paragraph. For one line with
  // a font distance of 280, a box 300 high and ink 310 high, 280 lies between 255 and 341 and is
  // taken.
  const int32_t measured = MeasuredLineDistance(lines);
  const int32_t ofFonts = MeanFontLineDistance(lines);
  const double height = static_cast<double>(ofFonts) * static_cast<double>(lines.size());
  const bool fillsIn = measured == 0 && height > kMinFontDistanceShare * Height(para.Box()) &&
                       height < kMaxFontDistanceShare * (ink.bottom - ink.top);
  const bool agrees = std::abs(measured - ofFonts) < kFontDistanceTolerance * ofFonts;
  return ofFonts > 0 && (fillsIn || agrees) ? ofFonts : measured;
}

void PlaceBands(const AreaLineSpacingRecord& record) {
  int32_t previousDistance = 0;
  int32_t previousBottom = 0;
  for (const Ref<NupaLPara>& para : record.paras) {
    const TextLines lines = LinesOf(*para);
    const auto count = static_cast<int32_t>(lines.size());
    Ink ink{para->Box().top, para->Box().bottom};
    for (const Ref<NupaLTextLine>& line : lines) ink.TakeIn(*line, *record.area);
    const int32_t distance = ChooseLineDistance(*para, lines, ink);

    para->snappedTop = ink.top;
    if (distance != 0 && distance == previousDistance) {
      // Equal line distances suggest running text, so a small gap to the paragraph above is
      // closed. The reach is an eighth of a line, at most 33: ink 400 high with two lines gives
      // 25, and 800 high gives 50, cut to 33.
      const int32_t reach = std::min((ink.bottom - ink.top) / count / kSnapsPerLine, kMaxSnapReach);
      if (std::abs(ink.top - previousBottom) < reach) para->snappedTop = previousBottom;
    }
    // Counted upwards from the ink's bottom, so the leading of the first line lies above it: five
    // lines at 300 over a bottom of 2000 start at 500. Without a distance the band is just the
    // ink.
    para->pixtop = distance > 0 ? ink.bottom - count * distance : para->snappedTop;
    para->pixbot = ink.bottom;
    para->pitchSum = SumPitches(lines, *record.area);
    previousDistance = distance;
    previousBottom = ink.bottom;
  }
}

void PartOverlappingBands(const AreaLineSpacingRecord& record) {
  for (size_t i = 1; i < record.paras.size(); ++i) {
    NupaLPara& upper = *record.paras[i - 1];
    NupaLPara& lower = *record.paras[i];
    if (lower.pixtop >= upper.pixbot) continue;
    // The upper band gives way only when the lower paragraph's ink, not merely its leading,
    // reaches into it. With an upper bottom of 1000, a snapped top of 960 puts the common edge at
    // 980, while one of 1010 leaves it at 1000.
    if (lower.snappedTop < upper.pixbot) upper.pixbot = (lower.snappedTop + upper.pixbot) / 2;
    lower.pixtop = upper.pixbot;
  }
}

void MoveTop(NupaShape& shape, int32_t y) {
  // The rectangle moves by the same distance as the bounding box, so this must read the old top
  // before it is overwritten.
  if (!shape.rects.empty()) shape.rects.front().top += y - shape.boundingRect.top;
  shape.boundingRect.top = y;
}

void MoveBottom(NupaShape& shape, int32_t y) {
  if (!shape.rects.empty()) shape.rects.back().bottom += y - shape.boundingRect.bottom;
  shape.boundingRect.bottom = y;
}

bool AreStacked(const AreaLineSpacingRecord& upper, const AreaLineSpacingRecord& lower) {
  return !upper.paras.empty() && upper.area->m_txtDirection == lower.area->m_txtDirection &&
         OverlapsHorizontally(upper.area->Box(), lower.area->Box()) &&
         lower.area->Box().top >= upper.area->Box().bottom;
}

// In proportion to their heights.
void ShareOverlap(NupaLPara& upper, NupaLPara& lower) {
  // An upper band from 100 to 500 and a lower one from 450 to 650 overlap by 50. The upper gives
  // up 50 * 400 / 601 = 33 and ends at 467; the lower starts at 468.
  const int32_t upperHeight = upper.pixbot - upper.pixtop;
  const int32_t heights = upperHeight + lower.pixbot - lower.pixtop + 1;
  if (heights != 0) upper.pixbot -= (upper.pixbot - lower.pixtop) * upperHeight / heights;
  lower.pixtop = upper.pixbot + 1;
}

// The edge between two areas follows their bands, but not into the zone of either: an area holds its zone whole. A
// paragraph that the page showed with a tall capital as text, where the run would have read the capital as a list
// marker, has a band that reaches above its zone, and would part the zone above.
void KeepZonesWhole(const NupaLArea& upper, const NupaLArea& lower, int32_t& upperBottom, int32_t& lowerTop) {
  if (!upper.m_pZone || !lower.m_pZone || !upper.m_pZone->m_shape.IsSet() || !lower.m_pZone->m_shape.IsSet()) return;
  const int32_t held = upper.m_pZone->Box().bottom;
  const int32_t from = lower.m_pZone->Box().top;
  // Zones that overlap each other leave no edge that would hold both, so the proposed edges stand.
  // It also keeps the bounds of the clamp below in order.
  if (held > from) return;
  upperBottom = std::max(upperBottom, held);
  lowerTop = std::min(lowerTop, from);
  // When widening has made the edges cross, both take one value between the zones. Zones ending at
  // 500 and starting at 520, with both edges proposed at 480, give 500.
  if (lowerTop < upperBottom) lowerTop = upperBottom = std::clamp(upperBottom, held, from);
}

void FitStackedAreas(const AreaLineSpacingRecord& upper, const AreaLineSpacingRecord& lower, AreaEdges edges) {
  NupaLPara& last = *upper.paras.back();
  NupaLPara& first = *lower.paras.front();
  NupaShape& upperShape = upper.area->m_shape;
  NupaShape& lowerShape = lower.area->m_shape;
  const int32_t upperEdge = upperShape.boundingRect.bottom;
  const int32_t lowerEdge = lowerShape.boundingRect.top;
  const bool sameContainer = upper.area->m_Parent == lower.area->m_Parent;
  const bool overlap = first.pixtop < last.pixbot;

  // Edges move only between close areas of the same container. Across containers overlapping bands
  // fall back to the area edges, and bands that do not overlap are merely trimmed to them.
  if (!sameContainer && overlap) {
    last.pixbot = upperEdge;
    first.pixtop = lowerEdge;
  } else if (!sameContainer || lowerEdge - upperEdge > kMaxGapToJoin) {
    last.pixbot = std::min(last.pixbot, upperEdge);
    first.pixtop = std::max(first.pixtop, lowerEdge);
  } else if (overlap) {
    ShareOverlap(last, first);
    int32_t upperBottom = first.pixtop;
    int32_t lowerTop = first.pixtop;
    if (edges == AreaEdges::KeepZonesWhole) KeepZonesWhole(*upper.area, *lower.area, upperBottom, lowerTop);
    MoveTop(lowerShape, lowerTop);
    MoveBottom(upperShape, upperBottom);
  } else {
    // Each area grows to hold its band, and pushes the other back.
    int32_t upperBottom = std::clamp(upperEdge, last.pixbot, first.pixtop);
    // The clamp needs its bounds in order, which holds because the bands do not overlap in this
    // branch. With edges at 1000 and 1020 and bands meeting the gap at 1010 and 1030, the edges
    // become 1010 and 1020.
    int32_t lowerTop = std::clamp(lowerEdge, last.pixbot, first.pixtop);
    if (edges == AreaEdges::KeepZonesWhole) KeepZonesWhole(*upper.area, *lower.area, upperBottom, lowerTop);
    MoveTop(lowerShape, lowerTop);
    MoveBottom(upperShape, upperBottom);
  }
}

void FitBandsToAreas(std::span<const AreaLineSpacingRecord> records, AreaEdges edges) {
  for (size_t i = 0; i < records.size(); ++i) {
    const AreaLineSpacingRecord& record = records[i];
    if (record.paras.empty()) continue;
    // An area is compared only with the record right before it, so the order of the records
    // decides which edges are fitted together.
    if (i > 0 && AreStacked(records[i - 1], record)) {
      FitStackedAreas(records[i - 1], record, edges);
    } else {
      record.paras.front()->pixtop = std::max(record.paras.front()->pixtop, record.area->Box().top);
      record.paras.back()->pixbot = std::min(record.paras.back()->pixbot, record.area->Box().bottom);
    }
  }
}

// A word processor's spaces are whole half lines.
int32_t RoundedSpace(int32_t space, const NupaLPara& para) {
  if (!IsWordProcessorMode()) return space;
  const int32_t pitch = para.m_numLines > 0 ? para.pitchSum / para.m_numLines : kDefaultPitch;
  const int32_t halfLine = pitch / 2;
  // Rounds to the nearest half line: with a pitch of 300, a space of 200 becomes 150 and one of
  // 230 becomes 300. A pitch too small to halve leaves the space as it is.
  return halfLine == 0 ? space : (space + pitch / 4) / halfLine * halfLine;
}

// Returns the space, which the format is to have only where there is room.
int32_t ClaimSpace(NupaLPara& para, uint32_t field, int32_t room) {
  // The flag follows the room before rounding, so in word processor mode a small room can set the
  // field with a space of 0.
  para.m_Format.set = room > 0 ? para.m_Format.set | field : para.m_Format.set & ~field;
  return room > 0 ? RoundedSpace(room, para) : 0;
}

_LE_LINESPACINGTYPE SpacingTypeFor(float percent) {
  if (!IsWordProcessorMode()) return L_LST_EXACTLY;
  return percent < kOneAndAHalfFrom ? L_LST_SINGLE : percent < kDoubleFrom ? L_LST_ONEANDHALF : L_LST_DOUBLE;
}

// Also cuts the band off at the bottom.
void SetLineSpacing(NupaLPara& para, int32_t bottom) {
  // Lines without font metrics have no pitch to divide by: they count as single spaced.
  const float percent =
      para.pitchSum == 0 ? 100 : static_cast<float>((para.pixbot - para.pixtop) * 100.0 / para.pitchSum);
  // The percentage above describes the whole band, the exact pitch below the band after this cut.
  // A band from 1000 to 1660 with pitches of 600 in two lines is 110 per cent; cut at 1600, its
  // exact pitch is 300.
  para.pixbot = std::min(para.pixbot, bottom);

  _LS_LINESPACING& spacing = para.m_Format.lineSpacing;
  spacing.type = SpacingTypeFor(percent);
  // Without the tolerance a percentage of 99.6 would be truncated to 99 instead of counting as
  // single.
  spacing.multiple = std::abs(percent - 100) < kSingleTolerance ? 100 : Truncated(percent);
  if (para.m_numLines > 0) spacing.exact = (para.pixbot - para.pixtop) / para.m_numLines;
  para.m_Format.set |= L_PF_LINESPACING;
  para.lspLineSpacing = spacing;
}

void WriteFormats(const AreaLineSpacingRecord& record) {
  // In whole hundredths of an inch.
  const int32_t bottom = InnerBottom(*record.area) * 100 / kTwipsPerInch * kTwipsPerInch / 100;
  int32_t reached = InnerTop(*record.area);
  for (const Ref<NupaLPara>& para : record.paras) {
    para->m_Format.spaceBefore = ClaimSpace(*para, L_PF_SPACEBEFORE, para->pixtop - reached);
    SetLineSpacing(*para, bottom);
    // Taken after SetLineSpacing, which may have pulled the bottom up. The gap between two
    // paragraphs is counted once, as space before the lower one; only the last paragraph gets
    // space after.
    reached = para->pixbot;
    para->m_Format.spaceAfter = para == record.paras.back() ? ClaimSpace(*para, L_PF_SPACEAFTER, bottom - reached) : 0;
  }
}

}  // namespace

void PlaceLineSpacing(std::span<const AreaLineSpacingRecord> records, AreaEdges edges) {
  for (const AreaLineSpacingRecord& record : records) {
    PlaceBands(record);
    PartOverlappingBands(record);
  }
  // Needs the bands of all areas, since each edge between stacked areas is settled from the bands
  // on both sides.
  FitBandsToAreas(records, edges);
  for (const AreaLineSpacingRecord& record : records) WriteFormats(record);
}
