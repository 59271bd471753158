/*
 * Measures which shares of a frame are taken by pictures, other areas and nested frames, and turns
 * them into points. MeasureFrameCoverage works from the census without scoring; ScoreFrameCoverage
 * then needs that census and the measured shares together. Nested frames count only with the
 * surface that areas leave free. Rule lines, the frame's own background and its structure are
 * scored besides the shares.
 */
#include "ReadOrder/frames/FrameCoverage.h"

#include "Nupa/geometry/NodeMeasures.h"
#include "ReadOrder/frames/FrameContent.h"

namespace {

constexpr int32_t kRuleLineClearance = 50;  // twips
constexpr size_t kManyPictureRects = 10;

// What an observation is worth.
constexpr int32_t kHint = 5;
constexpr int32_t kSign = 10;
constexpr int32_t kStrongSign = 20;
constexpr int32_t kProof = 30;
constexpr int32_t kFewPicturesPoints = 45;

// Shares of the frame. Each step of a list that is passed counts.
constexpr double kSlimMargin = 0.05;
constexpr double kHighPictureShares[] = {0.6, 0.8};
constexpr double kLowPictureShare = 0.4;
constexpr double kFillingMarkedShare = 0.9;
constexpr double kHighCoveredShare = 0.7;
constexpr double kHighFullShare = 0.85;
constexpr double kLowFullShares[] = {0.4, 0.3};
constexpr double kLowOtherShares[] = {0.3, 0.2, 0.1};

// The nested frames at any depth that are wanted; nothing inside one of them.
template <class Wanted>
void GatherFrames(const NupaLFramed& frame, Wanted wanted, NupaShape& gathered) {
  // A wanted frame is taken whole and not entered, so a wanted frame inside it is not gathered a
  // second time.
  for (const Ref<NupaLFramed>& nested : NestedFrames(frame)) {
    if (wanted(*nested)) {
      GatherRects(gathered, nested->m_shape);
    } else {
      GatherFrames(*nested, wanted, gathered);
    }
  }
}

template <class Wanted>
NupaShape UncoveredFrames(const NupaLFramed& frame, Wanted wanted, std::initializer_list<const NupaShape*> covers) {
  NupaShape rest;
  GatherFrames(frame, wanted, rest);
  // What the covers already account for is cut away, which keeps the same surface from being
  // counted under two headings.
  for (const NupaShape* cover : covers) {
    for (const tagRECT& rect : cover->rects) SubtractRectFromShape(rest, rect);
  }
  return rest;
}

float Share(double part, double whole) { return static_cast<float>(part) / static_cast<float>(whole); }

// Both lines must run more than 50 twips beyond each other on both sides. With a level line from 0
// to 1000, an upright one at 50 does not cross it but one at 51 may. Corners and lines that merely
// meet do not count.
bool Cross(const tagRECT& upright, const tagRECT& level) {
  return level.left + kRuleLineClearance < upright.left && upright.right < level.right - kRuleLineClearance &&
         upright.top + kRuleLineClearance < level.top && level.bottom < upright.bottom - kRuleLineClearance;
}

void ScoreRuleLines(const NupaLFramed& frame, FrameScores& scores) {
  const std::vector<Ref<NupaLRuleLine>> lines = CollectNodes<NupaLRuleLine>(frame);
  const tagRECT inside = Inflated(frame.Box(), -kRuleLineClearance, -kRuleLineClearance);
  // Lines along the frame's edge do not count as inside. The hint for text is also given when
  // there are no lines.
  if (std::ranges::none_of(lines, [&inside](const auto& line) { return Contains(inside, line->Box()); })) {
    scores.textScore += kHint;
  }
  for (const Ref<NupaLRuleLine>& line : lines) {
    scores.AddForBox(kHint);
    if (!IsPlumb(line)) continue;
    // Only upright lines start a comparison and only others answer it, so a pair is scored once.
    // Two upright and two level lines that all cross give 4 * 5 + 4 * 10 = 60 points' worth of
    // observations.
    for (const Ref<NupaLRuleLine>& other : lines) {
      if (!IsPlumb(other) && Cross(line->Box(), other->Box())) scores.AddForBox(kSign);
    }
  }
}

void ScorePictures(const AreaCensus& census, const FrameCoverage& coverage, FrameScores& scores) {
  if (census.picturesUnderTextCount > 0) scores.AddForBox(kSign);
  if (census.pictures.IsSet()) scores.AddForBox(kHint, census.imageWeight);
  if (census.pictures.rects.size() > kManyPictureRects) scores.AddForBox(kHint, census.imageWeight);
  // The margin is the part of the frame's width that the box around all pictures leaves over: 9600
  // of 10000 twips leaves 0.04, which is slim.
  if (coverage.widthMargin < kSlimMargin) scores.AddForBox(kHint, census.imageWeight);
  if (coverage.heightMargin < kSlimMargin) scores.AddForBox(kHint, census.imageWeight);
  // A share of 0.85 passes both steps and scores twice, one of 0.7 scores once.
  for (const double share : kHighPictureShares) {
    if (coverage.pictures > share) scores.AddForBox(kSign, census.imageWeight);
  }
  if (coverage.pictures < kLowPictureShare) scores.textScore += kFewPicturesPoints;

  if (coverage.markedPictures > kFillingMarkedShare) {
    // Overlapped pictures make the filled frame a proof; with pictures under text alone it is a
    // sign.
    scores.AddForBox(ShapeSurface(census.overlappedPictures) > 0 ? kProof : kSign);
    // Some picture surface lies outside the pictures under text.
    if (ShapeSurface(census.pictures) > ShapeSurface(census.picturesUnderText)) scores.AddForBox(kStrongSign);
  }
}

void ScoreFilling(const AreaCensus& census, const FrameCoverage& coverage, FrameScores& scores) {
  // Coloured frames are left out of the first sum and only count towards the full one, which has
  // the higher threshold.
  const float covered = coverage.pictures + coverage.otherAreas + coverage.emptyFrames;
  const float full = covered + coverage.coloredFrames;
  if (covered > kHighCoveredShare) scores.AddForBox(kSign, census.imageWeight);
  if (full > kHighFullShare) scores.AddForBox(kSign, census.imageWeight);
  // At 0.35 only the first step is passed, for 10 points to each score; at 0.25 both are, for 20.
  for (const double share : kLowFullShares) {
    if (full < share) {
      scores.keepScore += kSign;
      scores.textScore += kSign;
    }
  }

  // Without other areas their share is 0, so the three steps below are passed as well.
  if (!census.otherAreas.IsSet()) scores.AddForBox(kStrongSign);
  for (const double share : kLowOtherShares) {
    if (coverage.otherAreas < share) scores.AddForBox(kSign);
  }
}

bool WrapsOneColumn(const NupaLFramed& frame) {
  // One multi-column with at most one child, and nothing else in the frame.
  const NodeList& children = frame.m_list;
  return children.size() == 1 && children.front().Is(NodeType::MultiColumn) && children.front()->m_list.size() < 2;
}

}  // namespace

FrameCoverage MeasureFrameCoverage(const NupaLFramed& frame, const AreaCensus& census) {
  const auto isEmpty = [](const NupaNode& nested) { return nested.m_list.empty(); };
  const NupaShape empty = UncoveredFrames(frame, isEmpty, {&census.pictures, &census.otherAreas});
  // The empty frames are among the covers here, so a frame that is both empty and coloured counts
  // as empty only.
  const NupaShape colored =
      UncoveredFrames(frame, HasDistinctBackground, {&census.pictures, &census.otherAreas, &empty});

  const double surface = ShapeSurface(frame.m_shape);
  // The two can be added because the census puts a picture into one of them at most.
  const double marked = ShapeSurface(census.picturesUnderText) + ShapeSurface(census.overlappedPictures);
  const tagRECT& box = frame.Box();
  const tagRECT& pictureBox = census.pictures.boundingRect;
  return {.pictures = Share(ShapeSurface(census.pictures), surface),
          .markedPictures = Share(marked, surface),
          .otherAreas = Share(ShapeSurface(census.otherAreas), surface),
          .emptyFrames = Share(ShapeSurface(empty), surface),
          .coloredFrames = Share(ShapeSurface(colored), surface),
          .widthMargin = Share(Width(box) - Width(pictureBox), Width(box)),
          .heightMargin = Share(Height(box) - Height(pictureBox), Height(box))};
}

void ScoreFrameCoverage(const NupaLFramed& frame, const AreaCensus& census, const FrameCoverage& coverage,
                        FrameScores& scores) {
  if (HasOwnBackground(frame)) scores.AddForBox(kSign);
  ScoreRuleLines(frame, scores);
  ScorePictures(census, coverage, scores);
  ScoreFilling(census, coverage, scores);
  // When all areas are synthetic, the single column proves nothing and gives no points.
  if (!census.allSynthetic && WrapsOneColumn(frame)) scores.keepScore += kProof;
  if (frame.m_list.empty()) scores.AddForFlow(kProof);
}
