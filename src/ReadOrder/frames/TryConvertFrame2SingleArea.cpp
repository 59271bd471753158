/*
 * Scores a frame on its layout, coverage and text, and lets the scores choose between a table,
 * text on an image, or no change. The scoring steps fill one shared set of scores in a fixed
 * order: the area census feeds the coverage, and both feed the later scores. The table is tried
 * first, and text on an image is considered only when no table results.
 */
#include "ReadOrder/frames/TryConvertFrame2SingleArea.h"

#include "Nupa/geometry/NupaNodeShapeObject.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "Nupa/table/NupaLTable.h"
#include "ReadOrder/detector/CROD.h"
#include "ReadOrder/frames/ConvertToTextOnImage.h"
#include "ReadOrder/frames/FrameContent.h"
#include "ReadOrder/frames/FrameCoverage.h"
#include "ReadOrder/frames/FrameLayoutScores.h"
#include "ReadOrder/frames/FrameTextScores.h"
#include "ReadOrder/tables/ConvertTable2Area.h"
#include "ReadOrder/tables/CreateTableFromFrame.h"
#include "Util/FormatterSettingImpl.h"

namespace {

constexpr int32_t kMinBoxScore = 40;
constexpr int32_t kMaxFlowScoreOfTrial = 79;
constexpr int32_t kMaxFlowScoreOfTable = 39;
constexpr int32_t kMaxTextScoreOfPicture = 39;
constexpr int32_t kMinImageScore = 81;
constexpr int32_t kMinOutweighingImageScore = 101;
constexpr int32_t kPageImageBonus = 25;
constexpr int32_t kNoPageImagePenalty = 15;
constexpr double kFillingPictureShare = 0.8;

bool IsOrHoldsFormZone(const Ref<NupaLFramed>& frame) {
  // One form zone at any depth is enough to leave the whole frame alone.
  return frame->HasFlag(LFT_FormZone) || std::ranges::any_of(NestedFrames(*frame), IsOrHoldsFormZone);
}

bool ChildrenOverlap(const NupaLFramed& frame) {
  NupaNodeShapeObject shapes(frame.m_shape);
  shapes.AddNodes(frame.m_list);
  shapes.Build();
  return !shapes.CollectEntries().empty();
}

// The table takes the frame's children with it.
Ref<NupaLTable> BuildTrialTable(const CROD& rod, const NupaLFramed& frame) {
  if (!MayBecomeTable(rod, frame) || ChildrenOverlap(frame)) return nullptr;
  return CreateTableFromFrame(NodeList(frame.m_list), frame.m_shape, frame.m_backgroundColor, true);
}

bool SpeakForPicture(int32_t imageScore, int32_t textScore) {
  return imageScore >= kMinImageScore && textScore <= kMaxTextScoreOfPicture;
}

bool TryConvertToTable(CROD& rod, NupaLFramed& frame, const FrameScores& scores, double pictureShare) {
  // A flow score of 60 still gets a trial table, but is above 39 and so is turned back below; at
  // 80 no table is built at all.
  const Ref<NupaLTable> table = scores.flowScore <= kMaxFlowScoreOfTrial ? BuildTrialTable(rod, frame) : nullptr;
  if (!table) return false;

  const bool isPicture = pictureShare > kFillingPictureShare && SpeakForPicture(scores.imageScore, scores.textScore);
  if (isPicture || scores.flowScore > kMaxFlowScoreOfTable) {
    // The trial table took the children, so a rejected one is attached to the frame before the
    // caller tests the same frame as text on an image.
    table->AttachToContainer(frame.Self());
    return false;
  }
  frame.FlattenNestedFrames();
  // The grid as built keeps slivers and rows that nothing sets apart; the table gets those a reader sees.
  table->SimplifyGrid();
  frame.AddFrame(ConvertTable2Area(rod, table));
  return true;
}

bool IsTextOnImage(const FrameScores& scores, bool pageHasImage) {
  // With an image score of 60 and a text score of 30, a page with an image gives 85 against 30,
  // which passes; a page without one gives 60 against 45, which does not. An image score of 76 on
  // a page with an image becomes 101 and outweighs a text score of up to 50.
  const int32_t text = scores.textScore + (pageHasImage ? 0 : kNoPageImagePenalty);
  const int32_t image = scores.imageScore + (pageHasImage ? kPageImageBonus : 0);
  return SpeakForPicture(image, text) || (image >= kMinOutweighingImageScore && image >= 2 * text);
}

}  // namespace

bool TryConvertFrame2SingleArea(CROD& rod, NupaLFramed& frame) {
  if (!frame.m_shape.IsSet() || frame.HasFlag(LFT_TextOnImage) || IsOrHoldsFormZone(&frame)) return false;

  FrameScores scores = ScoreFrameLayout(frame, *rod.m_logPage);
  const AreaCensus census = TakeAreaCensus(frame, scores);
  // Stops before the coverage and the text are measured. The last phase tests this again, because
  // it can also be called by itself.
  if (scores.MustBeKept()) return false;
  const FrameCoverage coverage = MeasureFrameCoverage(frame, census);
  ScoreFrameCoverage(frame, census, coverage, scores);
  ScoreFrameText(frame, census.areas, scores);
  return ConvertFrameByScores(rod, frame, scores, coverage.pictures);
}

bool ConvertFrameByScores(CROD& rod, NupaLFramed& frame, const FrameScores& scores, double pictureShare) {
  if (scores.MustBeKept() || scores.boxScore < kMinBoxScore) return false;
  if (TryConvertToTable(rod, frame, scores, pictureShare)) return true;

  const bool mayConvert = rod.m_setting->m_rod.textOnImage && rod.m_textOnImage;
  if (!mayConvert || !IsTextOnImage(scores, rod.m_physPage->m_hasImage)) return false;
  ConvertToTextOnImage(rod, frame);
  return true;
}
