/*
 * Takes one frame through width detection, slicing and the joining of columns, then replaces
 * columns that ended up in no column list. Unlike DetectColumns it does not descend into nested
 * frames.
 */
#include "ReadOrder/columns/DetectColumnsReduced.h"

#include "Nupa/layout/NupaLFramed.h"
#include "ReadOrder/columns/FixConvertNoFlowColumns2Frame.h"
#include "ReadOrder/columns/JoinColumnsInFrameReduced.h"
#include "ReadOrder/columns/Slice.h"
#include "ReadOrder/columns/WidthDetect.h"
#include "ReadOrder/detector/CROD.h"
#include "ReadOrder/shared/ExtendAreaShapes.h"

void DetectColumnsReduced(CROD& rod, const Ref<NupaLFramed>& frame) {
  if (frame->HasFlag(LFT_FormZone)) return;
  rod.Checkpoint("Before_WidthDetect", frame);

  NupaNodeShapeObject areaShapes(frame->m_extShape);
  ExtendAreaShapes(*frame, areaShapes);
  // A false result ends the run, so the frame gets neither slices nor the final replacement.
  if (!WidthDetectReduced(rod, *frame)) return;
  rod.Checkpoint("After_WidthDetect", frame);

  SliceReduced(*frame);
  rod.Checkpoint("After_Slice", frame);

  for (const Ref<NupaLMultiColumn>& multiColumn : frame->m_multiColumns) JoinColumnsInFrameReduced(*multiColumn);
  rod.Checkpoint("After_JoinColumnsInFrame2", frame);

  FixConvertNoFlowColumns2Frame(*frame);
  rod.Checkpoint("After_FixConvertNoFlowColumns2Frame", frame);
}
