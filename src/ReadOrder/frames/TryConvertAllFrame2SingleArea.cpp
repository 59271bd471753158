/*
 * Judges a tree of frames from the inside out, so that a frame is scored only after the frames
 * nested in it have had their turn.
 */
#include "ReadOrder/frames/TryConvertAllFrame2SingleArea.h"

#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaLogPage.h"
#include "ReadOrder/detector/CROD.h"
#include "ReadOrder/frames/FrameContent.h"
#include "ReadOrder/frames/ReplaceFrameByArea.h"
#include "ReadOrder/frames/TryConvertFrame2SingleArea.h"

namespace {

void ClearHeaderAndFooterMarks(CROD& rod, const NupaLFramed& frame) {
  for (const NupaNodePtr& area : CollectNodesOfType(frame, NodeType::Area)) {
    if ((area->m_sign & SGN_HeaderORFooter) == 0) continue;
    area->m_sign &= ~SGN_HeaderORFooter;
    EraseNode(rod.m_headerNodes, area);
    EraseNode(rod.m_footerNodes, area);
  }
}

}  // namespace

bool TryConvertAllFrame2SingleArea(CROD& rod, const Ref<NupaLFramed>& frame) {
  if (frame->HasFlag(LFT_FormZone)) return false;
  bool anyRebuilt = false;
  for (const Ref<NupaLFramed>& nested : NestedFrames(*frame)) anyRebuilt |= TryConvertAllFrame2SingleArea(rod, nested);
  // A rebuilt nested frame changes what this frame is scored on, so the statistics are brought up
  // to date first.
  if (anyRebuilt) rod.m_logPage->CalcStatistics(kLayoutStatistics);

  if (!TryConvertFrame2SingleArea(rod, *frame)) return false;
  // Done while the areas can still be reached through the frame.
  ClearHeaderAndFooterMarks(rod, *frame);
  ReplaceFrameByArea(frame);
  return true;
}
