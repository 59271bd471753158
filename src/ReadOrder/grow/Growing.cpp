#include "ReadOrder/grow/Growing.h"

#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "ReadOrder/detector/CROD.h"
#include "ReadOrder/grow/CharExpand.h"
#include "ReadOrder/grow/ColumnConsolidation.h"
#include "ReadOrder/grow/FillCellShapes.h"
#include "ReadOrder/grow/GrowthCheckpoints.h"
#include "ReadOrder/grow/IncCharExpandInFrame.h"
#include "ReadOrder/grow/MainFrameBounds.h"

void Growing(CROD& rod, const Ref<NupaLFramed>& frame) {
  if (!frame) return;
  CalcCharExpand(*frame, rod.m_logPage->Box());
  BalanceColumnExpand(*frame);

  GrowthCheckOptions(rod).compareCoverage = false;
  CheckpointShowing(rod, "Before_Growing_1", ShapeKind::Expanded);

  SetMainFrameGrowLimit(*frame, rod.m_logPage->m_PageSize);
  IncCharExpandInFrame(*frame, rod.m_physPage->m_PageSize, ShapeSides::TopAndBottom);
  rod.Checkpoint("After_IncCharExpandInFrame");

  ColumnConsolidation(rod, *frame);
  FitMainFrameToContent(*frame);
  rod.Checkpoint("After_Growing");

  FillCellShapes(rod, *frame);
  GrowthCheckOptions(rod).compareCoverage = true;
}
