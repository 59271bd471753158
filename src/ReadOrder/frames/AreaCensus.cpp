/*
 * Works through the areas of a frame as a queue, adding points to the scores and rectangles to the
 * census. Areas inside a synthetic area join the end of the queue and are weighed in their turn,
 * while the synthetic area itself is only listed. Pictures, text and other areas are scored by
 * different rules, and foreign areas are left out of the census. A zone drawn by the user ends the
 * walk, so the census then covers only the areas before it.
 */
#include "ReadOrder/frames/AreaCensus.h"

#include <cmath>

#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/SideLists.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "Nupa/physical/NupaPZone.h"

namespace {

constexpr int32_t kHintPoints = 5;  // what most observations are worth
constexpr int32_t kIrregularPicturePoints = 10;
constexpr int32_t kHeaderOrFooterPoints = 30;
constexpr int32_t kPointsPerProseLine = 10;

constexpr int32_t kMaxLabelLines = 4;
constexpr int32_t kMinProseLines = 10;

// Thousandths of the frame's surface.
constexpr double kLargeShare = 40.0;
constexpr double kSmallShare = 10.0;
// In square twips.
constexpr double kSmallSurface = 400'000;
constexpr double kLargeSurface = 5'000'000;

// A picture with both marks counts as lying under text only, which keeps the two marked shapes
// free of common pictures.
void CountPicture(const NupaLArea& area, AreaCensus& census, FrameScores& scores) {
  if (area.HasMark(LAT_ImageUnderText)) {
    GatherRects(census.picturesUnderText, area.m_shape);
    ++census.picturesUnderTextCount;
  } else if (area.HasMark(LAT_OverlappedImage)) {
    GatherRects(census.overlappedPictures, area.m_shape);
    ++census.imageWeight;
  }
  GatherRects(census.pictures, area.m_shape);

  if (area.m_shape.IsRegular()) {
    scores.AddForBox(kHintPoints);
  } else {
    // The weight has already been raised if this picture is an overlapped one. The first such
    // picture, when irregular, adds 5 + 5 * 2 = 15 to imageScore; a plain irregular picture before
    // it adds 10.
    scores.boxScore += kIrregularPicturePoints;
    scores.imageScore += kHintPoints + kHintPoints * census.imageWeight;
  }
}

void ScoreLines(const NupaLArea& area, FrameScores& scores) {
  NodeList lines;
  for (const NupaNodePtr& child : area.m_list) {
    CollectNodesOfTypeOutside(*child, NodeType::TextLine, NodeType::Area, lines);
  }
  const auto count = static_cast<int32_t>(lines.size());
  // Twelve lines give 120 points, while five to nine lines give none under either rule.
  if (count >= kMinProseLines) scores.textScore += kPointsPerProseLine * count;
  if (count > kMaxLabelLines) return;
  for (const Ref<NupaLTextLine>& line : NodesOf<NupaLTextLine>(lines)) {
    if (!line->GetTabs().empty()) scores.AddForBox(kHintPoints);
  }
  // An area without lines counts here too. A single line with tabs earns the hint twice.
  if (count <= 1) scores.AddForBox(kHintPoints);
}

// The share and the absolute surface are judged separately. In a frame of 20,000,000 square twips,
// an area of 150,000 lies below the share of 200,000 and below 400,000, so it earns two hints for
// a box. One of 900,000 lies above the share of 800,000 and adds 5 to keepScore.
void ScoreSize(const NupaLArea& area, double frameSurface, FrameScores& scores) {
  const double surface = std::trunc(ShapeSurface(area.m_shape));
  if (surface * 1000 > kLargeShare * frameSurface) scores.keepScore += kHintPoints;
  if (surface * 1000 < kSmallShare * frameSurface) scores.AddForBox(kHintPoints);
  if (surface < kSmallSurface) scores.AddForBox(kHintPoints);
  if (surface > kLargeSurface) scores.AddForProse(kHintPoints);
}

// True for an area that is no part of the frame's own content.
bool ScoreAsForeign(const NupaLArea& area, FrameScores& scores) {
  // This comes before the other marks, so a header or footer earns nothing for line numbers.
  if ((area.m_sign & SGN_HeaderORFooter) != 0) {
    scores.keepScore += kHeaderOrFooterPoints;
    return true;
  }
  if (area.HasMark(LAT_LineNumbers)) scores.AddForProse(FrameScores::kSurelyKept);
  // Line numbers score and are then left out; areas on an image or like a picture are left out
  // without points.
  return area.HasMark(LAT_LineNumbers | LAT_OnImage | LAT_PictureLike);
}

}  // namespace

AreaCensus TakeAreaCensus(const NupaLFramed& frame, FrameScores& scores) {
  const double frameSurface = std::trunc(ShapeSurface(frame.m_shape));
  NodeList pending = CollectNodesOfType(frame, NodeType::Area);
  AreaCensus census;
  // Taken before the queue grows, so areas inside synthetic ones have no say. It is true for a
  // frame without areas.
  census.allSynthetic = std::ranges::all_of(
      pending, [](const NupaNodePtr& area) { return area.As<NupaLArea>()->HasMark(LAT_Synthetic); });

  for (; !pending.empty(); pending.pop_front()) {
    const Ref<NupaLArea> area = pending.front().As<NupaLArea>();
    if (area->m_pZone && area->m_pZone->m_Origin == L_ZO_USER) {
      scores.keepScore += FrameScores::kSurelyKept;
      break;
    }
    if (ScoreAsForeign(*area, scores)) continue;

    census.areas.push_back(area);
    if (area->HasMark(LAT_Synthetic)) {
      // The current area stays at the front until the loop step removes it; the nested ones wait
      // behind the rest.
      pending.splice(pending.end(), CollectContent(*area, {NodeType::Area}));
    } else if (area->IsPicture()) {
      CountPicture(*area, census, scores);
    } else {
      if (area->IsText()) ScoreLines(*area, scores);
      GatherRects(census.otherAreas, area->m_shape);
      ScoreSize(*area, frameSurface, scores);
    }
  }
  return census;
}
