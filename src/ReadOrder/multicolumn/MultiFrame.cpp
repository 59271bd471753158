/*
 * Makes frames marked as multi-frames that have to stay frames, and moves the children of a
 * multi-column into one.
 */
#include "ReadOrder/multicolumn/MultiFrame.h"

#include "Nupa/layout/NupaLFramed.h"

Ref<NupaLFramed> MakeMultiFrame(const tagRECT& box) {
  const Ref<NupaLFramed> frame = MakeNode<NupaLFramed>();
  frame->m_shape = NupaShape(box);
  frame->m_frameTypeFlags = LFT_MultiFrame | LFT_HaveToBeFrame;
  return frame;
}

void WrapContentInMultiFrame(NupaLMultiColumn& multiColumn, const tagRECT& box) {
  const Ref<NupaLFramed> frame = MakeMultiFrame(box);
  for (const NupaNodePtr& child : NodesOf(multiColumn.m_list)) {
    multiColumn.RemoveColumn(child);
    multiColumn.RemoveFrame(child);
    frame->AddFrameGrowShape(child);
  }
  // Added after the loop, so that the frame is not among the children it takes over.
  multiColumn.AddFrameGrowShape(frame);
}
