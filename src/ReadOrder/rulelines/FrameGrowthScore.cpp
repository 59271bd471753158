/*
 * Sums up the newly covered objects in one pass and turns the totals into points and penalties.
 * Closeness, little text and content such as rule lines earn points, which are cut at 100 before
 * the penalties for much text, strong widening, distance and page flow come off. The result can
 * therefore be negative. Distances are measured from the present box, while full-width rules are
 * compared with the grown one.
 */
#include "ReadOrder/rulelines/FrameGrowthScore.h"

#include "Nupa/geometry/NodeMeasures.h"
#include "ReadOrder/frames/CountCharClasses.h"
#include "ReadOrder/rulelines/FrameShapes.h"
#include "ReadOrder/shared/EdgeAlignment.h"

namespace {

constexpr int32_t kMaxScore = 100;

// Distances, in twips.
constexpr int32_t kEdgeLimit = 100;
constexpr int32_t kTouching = 10;
constexpr int32_t kVeryNear = 50;
constexpr int32_t kNear = 100;
constexpr int32_t kFar = 500;
constexpr int32_t kVeryFar = 1000;
constexpr int32_t kFreeWidening = 1000;
constexpr int32_t kWideningPerPoint = 200;

// Surfaces of text, in square twips.
constexpr double kSmallText = 1'000'000;
constexpr double kMediumText = 2'000'000;
constexpr double kLargeText = 5'000'000;
constexpr double kTextPerPoint = 20'000;

// The gained surface, in multiples of the objects' own, above which they count as scattered.
constexpr double kCompactRatio = 2.0;

constexpr int32_t kPointsPerRatio = 10;
constexpr int32_t kMixedContentPoints = 10;
constexpr int32_t kRuleLinePoints = 5;
constexpr int32_t kObjectPoints = 4;
constexpr int32_t kFullWidthRulePoints = 30;
constexpr int32_t kPointsPerNearness = 10;
constexpr int32_t kAlignedFramePoints = 10;
constexpr int32_t kWordlessPoints = 20;
constexpr int32_t kFarPenalty = 10;
constexpr int32_t kVeryFarPenalty = 20;
constexpr int32_t kFlowingAreaPenalty = 50;

constexpr int32_t kTextBudget = 100'000;
constexpr int32_t kSingleAreaTextBudget = 10'000;

struct NewObjects {
  int32_t count = 0;
  int32_t ruleLines = 0;
  int32_t decorated = 0;
  int32_t coloured = 0;
  bool hasFullWidthRule = false;
  int32_t textLength = 0;
  int32_t letters = 0;
  int32_t distance = kMaxCoordinate;  // of the nearest
  double largestText = 0.0;
  double textSurface = 0.0;
  double surface = 0.0;
};

CharClassCounts CountText(const NupaNode& node, int32_t budget) {
  std::u16string text;
  node.AppendText(text, budget);
  return CountCharClasses(text);
}

NewObjects Survey(const NodeList& nodes, const tagRECT& present, const tagRECT& trial) {
  NewObjects objects;
  for (const NupaNodePtr& node : nodes) {
    ++objects.count;
    objects.coloured += HasOwnBackground(*node);
    objects.decorated += node->HasDecoration();
    // Rule lines are left out of the text counts, but their surface and distance count like those
    // of the other objects.
    if (node.Is(NodeType::RuleLine)) {
      ++objects.ruleLines;
      // A rule has to span the frame as it would be after the step, not as it is now.
      objects.hasFullWidthRule |= SidesLineUp(node->Box(), trial, kEdgeLimit);
    } else {
      const CharClassCounts text = CountText(*node, kTextBudget);
      objects.textLength += text.length;
      objects.letters += text.letters;
    }
    objects.distance = std::min(objects.distance, BoxDistance(node->Box(), present));
    const double textSurface = node->CalcTextAreaSize();
    objects.largestText = std::max(objects.largestText, textSurface);
    objects.textSurface += textSurface;
    objects.surface += ShapeSurface(node->m_shape);
  }
  return objects;
}

// Truncated. More than a full score changes no decision.
int32_t Points(double value) { return static_cast<int32_t>(std::clamp<double>(value, 0, kMaxScore)); }

int32_t SizePoints(const NewObjects& objects, double gainedSurface) {
  // The two terms overlap, so text below 1,000,000 earns from both. A largest text of 500,000
  // gives 25 + 75 points, one of 1,500,000 gives 0 + 25, and from 2,000,000 on there are none.
  int32_t points = Points((kSmallText - objects.largestText) / kTextPerPoint) +
                   Points((kMediumText - objects.largestText) / kTextPerPoint);
  if (objects.surface != 0) points += Points((gainedSurface / objects.surface - kCompactRatio) * kPointsPerRatio);
  return points;
}

int32_t ContentPoints(const NewObjects& objects) {
  // Each object earns 4 points, and 4 more for a decoration and for a background of its own. A
  // plain rule line thus gets 5 + 4 = 9.
  int32_t points =
      kRuleLinePoints * objects.ruleLines + kObjectPoints * (objects.decorated + objects.coloured + objects.count);
  // Text that covers only part of the objects' surface shows a mix. Objects that are all text, or
  // have none, get nothing here.
  if (objects.textSurface != 0 && objects.textSurface != objects.surface) points += kMixedContentPoints;
  if (objects.hasFullWidthRule) points += kFullWidthRulePoints;
  // Objects without any text leave here, so a lone rule line gets no points for being wordless.
  // Those are for text that has no letters in it.
  if (objects.textLength == 0) return points;
  if (objects.letters == 0) return points + kWordlessPoints;
  return points + std::max(0, kWordlessPoints - kWordlessPoints * objects.textLength / objects.letters);
}

int32_t SingleFramePoints(const tagRECT& frame, const tagRECT& present, int32_t distance) {
  // The limits are nested and add up: a distance of 5 is below all three and gives 30 points, 30
  // is below two and gives 20, and 100 gives none.
  const int32_t nearness = (distance < kTouching) + (distance < kVeryNear) + (distance < kNear);
  const int32_t alignments = SidesLineUp(frame, present, kEdgeLimit) + TopAndBottomLineUp(frame, present, kEdgeLimit);
  return nearness * kPointsPerNearness + alignments * kAlignedFramePoints;
}

// The first 1000 twips are free, then each full 200 costs a point: a growth of 1500 costs 500 /
// 200 = 2. Width and height are charged separately.
int32_t WideningPenalty(int32_t growth) { return std::max(0, (growth - kFreeWidening) / kWideningPerPoint); }

int32_t DistancePenalty(int32_t distance) {
  // Only one of the two penalties applies: 500 costs nothing, 501 costs 10 and 1001 costs 20.
  if (distance > kVeryFar) return kVeryFarPenalty;
  return distance > kFar ? kFarPenalty : 0;
}

// An area above or below is part of the page's flow, unless it is narrower than the frame and mostly figures.
bool IsFlowingArea(const NupaNode& area, const tagRECT& present) {
  const tagRECT& box = area.Box();
  if (TouchesVertically(box, present)) return false;
  const CharClassCounts text = CountText(area, kSingleAreaTextBudget);
  // An edge level with the frame's is enough. An area without any text counts as flowing as well,
  // since its 0 letters are not fewer than its 0 other characters.
  return box.left <= present.left || box.right >= present.right ||
         text.letters >= text.digits + text.punctuation + text.spaces;
}

}  // namespace

int32_t ScoreFrameGrowth(const NupaShape& present, const NupaShape& trial, const NodeList& newObjects) {
  const tagRECT& presentBox = present.boundingRect;
  const tagRECT& trialBox = trial.boundingRect;
  const NewObjects objects = Survey(newObjects, presentBox, trialBox);
  // Set for exactly one new object, so that the bonus for a frame and the penalty for a flowing
  // area apply only to an object that comes alone.
  const NupaNodePtr single = objects.count == 1 ? newObjects.front() : nullptr;

  // A distance of 40 gives (100 - 40) / 2 = 30 points, and from 99 on there are none.
  int32_t points = std::max(0, (kNear - objects.distance) / 2) +
                   SizePoints(objects, ShapeSurface(trial) - ShapeSurface(present)) + ContentPoints(objects);
  if (single.Is(NodeType::Frame)) points += SingleFramePoints(single->Box(), presentBox, objects.distance);

  // Text costs only above 5,000,000: a largest text of 5,400,000 takes off 400,000 / 20,000 = 20
  // points.
  int32_t penalty = Points((objects.largestText - kLargeText) / kTextPerPoint) +
                    WideningPenalty(Width(trialBox) - Width(presentBox)) +
                    WideningPenalty(Height(trialBox) - Height(presentBox)) + DistancePenalty(objects.distance);
  if (single.Is(NodeType::Area) && IsFlowingArea(*single, presentBox)) penalty += kFlowingAreaPenalty;
  // Cut before the penalty comes off, so surplus points cannot make up for it: 180 points and a
  // penalty of 30 give 70.
  return std::min(points, kMaxScore) - penalty;
}
