/*
 * Runs a fixed chain of detectors over one frame, first those for areas, then those for rule
 * lines, then the growth of frames, and at last descends into the child frames that were there at
 * the start. The detectors before the growth step share one index of the frame's children, so each
 * works on what the earlier ones have left there. The growth step builds an index of its own.
 */
#include "ReadOrder/rulelines/AnalyseRuleLines.h"

#include "Nupa/layout/NupaLRuleLine.h"
#include "ReadOrder/detector/CROD.h"
#include "ReadOrder/rulelines/DetectDropCaps.h"
#include "ReadOrder/rulelines/DetectPictureCaptions.h"
#include "ReadOrder/rulelines/DetectRuledBoxes.h"
#include "ReadOrder/rulelines/DetectSplitPictures.h"
#include "ReadOrder/rulelines/DetectTextOnImage.h"
#include "ReadOrder/rulelines/ExtendAllFramesAndPictures.h"
#include "ReadOrder/rulelines/FrameParallelRuleLines.h"
#include "ReadOrder/rulelines/FrameShapes.h"
#include "ReadOrder/rulelines/JoinRuleLineChains.h"
#include "ReadOrder/rulelines/JoinStackedAreas.h"
#include "ReadOrder/rulelines/MarkKnockedAreas.h"

namespace {

// Levels 0 to 10 are analysed. The depth rises on two paths: in the loop over the child frames,
// and through DetectRuledBoxes, which calls back for each box it makes.
constexpr int kMaxDepth = 10;

void AnalyseAreas(const CROD& rod, NupaLFramed& frame, NupaNodeShapeObject& shapes) {
  DetectDropCaps(rod, frame, shapes);
  rod.CheckCheckpoint("AnalyseRuleLines after dropcap");
  DetectTextOnImage(frame, shapes);
  rod.CheckCheckpoint("AnalyseRuleLines after textonimage");
  JoinStackedAreas(frame, shapes);
  rod.CheckCheckpoint("AnalyseRuleLines after join");
  MarkKnockedAreas(frame, shapes);
  rod.CheckCheckpoint("AnalyseRuleLines after NUAT_knocked");
  DetectPictureCaptions(frame, shapes);
  rod.CheckCheckpoint("AnalyseRuleLines after caption");
  DetectSplitPictures(frame, shapes);
  rod.CheckCheckpoint("AnalyseRuleLines after splitted pict");
}

void AnalyseLines(CROD& rod, NupaLFramed& frame, NupaNodeShapeObject& shapes, int depth) {
  // Collected only now, because the area steps may have moved lines into new frames. What
  // DetectRuledBoxes strikes off this list is not offered to the two steps after it.
  const std::vector<Ref<NupaLRuleLine>> all = CollectNodes<NupaLRuleLine>(frame);
  RuleLineList lines(all.begin(), all.end());
  DetectRuledBoxes(rod, frame, shapes, lines, depth);
  rod.CheckCheckpoint("AnalyseRuleLines after ruleline2");
  JoinRuleLineChains(frame, shapes, lines);
  rod.CheckCheckpoint("AnalyseRuleLines after ruleline3");
  FrameParallelRuleLines(frame, shapes, lines);
  rod.CheckCheckpoint("AnalyseRuleLines after ruleline4");
}

}  // namespace

void AnalyseRuleLines(CROD& rod, const Ref<NupaLFramed>& frame, int depth) {
  if (depth > kMaxDepth || frame->HasFlag(LFT_FormZone) || frame->m_list.size() > kMaxAnalysedChildren) return;

  // The frames that are made below are not analysed again.
  const std::vector<Ref<NupaLFramed>> childFrames = NodesOf<NupaLFramed>(frame->m_list);
  NupaNodeShapeObject shapes = IndexNodes(*frame, frame->m_list);
  AnalyseAreas(rod, *frame, shapes);
  AnalyseLines(rod, *frame, shapes, depth);
  ExtendAllFramesAndPictures(*frame);
  rod.CheckCheckpoint("AnalyseRuleLines after ExtendAllFramesAndPictures");

  for (const Ref<NupaLFramed>& child : childFrames) AnalyseRuleLines(rod, child, depth + 1);
}
