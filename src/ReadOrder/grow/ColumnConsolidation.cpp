/*
 * Settles frames from the outside in. A frame first gets its content margins, then its columns are
 * settled, then its content grows, and only then are the frames inside it treated in the same way,
 * starting from the shapes they have by that time. The known column layouts are shared through the
 * CROD object by all frames, and the main frame is handed down as the measure of what counts as
 * small.
 */
#include "ReadOrder/grow/ColumnConsolidation.h"

#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/SideLists.h"
#include "Nupa/logical/NupaLogPage.h"
#include "ReadOrder/fill/GrowTextOnImageFrame.h"
#include "ReadOrder/fill/IncreaseFrame.h"
#include "ReadOrder/grow/CalcFrameInsets.h"
#include "ReadOrder/grow/ColumnHeights.h"
#include "ReadOrder/grow/ColumnSides.h"
#include "ReadOrder/grow/GrowthCheckpoints.h"
#include "ReadOrder/grow/HintedColumns.h"
#include "ReadOrder/grow/RegularColumnWidths.h"

namespace {

constexpr int64_t kMinPagePercent = 70;  // of its width and of its height

// Columns count as regular within these, in twips.
constexpr int32_t kWidthTolerance = 200;
constexpr int32_t kGapTolerance = 80;

constexpr NodeTypeMask AllNodeTypes() {
  NodeTypeMask types;
  for (int type = 0; type < kNodeTypeCount; ++type) types.Add(static_cast<NodeType>(type));
  return types;
}

// The columns, and the objects that stand apart from them. Each gets the room between its neighbours as growth limit.
NupaNodeShapeObject IndexColumns(const NupaLFramed& frame) {
  NupaNodeShapeObject index(frame.m_extShape);
  NodeList columns;
  frame.CollectColumns(columns);
  index.AddNodes(columns);

  NodeList objects;
  frame.CollectFrames(objects);
  for (const NupaNodePtr& object : objects) {
    // Objects are added one at a time, so each is tested against the objects accepted before it as
    // well as against the columns.
    if (object && index.FindOverlapping(object->m_shape, NupaNodeShapeObject::OverlapTest::Boxes).empty()) {
      index.AddNodes({object});
    }
  }
  index.Build();
  index.GrowShapesToNeighbours();
  return index;
}

void GiveColumnsKnownLayouts(CROD& rod, NupaLFramed& frame) {
  // All multi-columns are classified before the second loop starts to change any of them.
  for (const Ref<NupaLMultiColumn>& multiColumn : frame.m_multiColumns) {
    multiColumn->ClassifyColumnLayout(kWidthTolerance, kGapTolerance);
  }
  for (const Ref<NupaLMultiColumn>& multiColumn : frame.m_multiColumns) {
    const bool isSingle = multiColumn->m_columns.size() == 1;
    // A single column has no widths to compare, so it can take a hinted layout but is not
    // regularised. Several columns of unequal width are passed over.
    if (!isSingle && (multiColumn->m_layoutStatus & LMS_EqualWidths) == 0) continue;
    if (AdoptHintedLayout(rod.m_neighbourColumnShapes, rod.m_columnConsolidationList, frame, *multiColumn)) continue;
    if (!isSingle) RegulariseColumnWidths(rod.m_columnConsolidationList, *multiColumn, GrowthLimitOf(frame));
  }
}

void SettleColumns(CROD& rod, NupaLFramed& frame, bool isBoxFrame) {
  ColumnLayouts& layouts = rod.m_columnConsolidationList;
  // Built before any column moves; the same index serves the later steps once its limits are
  // measured again.
  NupaNodeShapeObject index = IndexColumns(frame);
  ColumnCheckpoint(rod, "Column_Consolidation_1");

  GiveColumnsKnownLayouts(rod, frame);
  LooseColumnCheckpoint(rod, "BeforeConsolidateMultiColumns");
  ConsolidateMultiColumns(layouts, frame);
  LooseColumnCheckpoint(rod, "Before_Consolidate");
  WidenColumnsToLayouts(layouts, frame);
  LooseColumnCheckpoint(rod, "Before_preferGrow");
  if (isBoxFrame) {
    GrowSingleColumnsToFrame(frame);
    LooseColumnCheckpoint(rod, "Singe_Column_To_Frame");
  }
  GrowOpenColumnSides(layouts, frame);
  // The steps above have moved column sides, and the height steps below read the growth limits.
  RemeasureGrowthLimits(index);
  GrowthCheckOptions(rod).previousCoverage = 0;
  LooseColumnCheckpoint(rod, "Column_Consolidation_2");

  // Levelling comes first, because single columns are stretched up to the edges of the
  // multi-columns above and below them.
  LevelColumns(frame, index);
  StretchSingleColumns(layouts, frame, index);
  ColumnCheckpoint(rod, "Column_Consolidation_3");
}

void ConsolidateFrame(CROD& rod, NupaLFramed& frame, const NupaLFramed& mainFrame);

void ConsolidateInnerFrames(CROD& rod, const NupaLFramed& frame, const NupaLFramed& mainFrame) {
  CheckpointShowing(rod, "Before_GrowFrame", ShapeKind::Layout);
  NodeCheckSetting& check = GrowthCheckOptions(rod);
  for (const Ref<NupaLFramed>& inner : NodesOf<NupaLFramed>(CollectContent(frame, {NodeType::Frame}))) {
    // The frame around it has finished growing, so the inner frame's present shape can serve as
    // its starting limit.
    inner->m_extShape = inner->m_shape;
    check.previousCoverage = 0;
    ConsolidateFrame(rod, *inner, mainFrame);
  }
  check.containmentCheck = false;
  rod.Checkpoint("After_GrowFrame");
  check.containmentCheck = true;
}

void ConsolidateFrame(CROD& rod, NupaLFramed& frame, const NupaLFramed& mainFrame) {
  if (frame.HasFlag(LFT_FormZone) || !frame.m_Parent) return;
  // Such a frame grows by its own routine; neither its columns nor the frames inside it are
  // settled from here.
  if (frame.HasFlag(LFT_TextOnImage)) {
    GrowTextOnImageFrame(rod, frame);
    return;
  }
  CalcFrameInsets(frame);
  // Children and parents grow at different times.
  const NodeTypeMask exempt = std::exchange(GrowthCheckOptions(rod).containmentExempt, AllNodeTypes());

  const bool isBoxFrame = IsBoxFrame(frame, mainFrame);
  SettleColumns(rod, frame, isBoxFrame);
  IncreaseFrame(rod, frame, isBoxFrame);
  ConsolidateInnerFrames(rod, frame, mainFrame);

  // Nested calls swap the same setting and put it back, so each level finds its own value again.
  // The returns above happen before the swap and have nothing to restore.
  GrowthCheckOptions(rod).containmentExempt = exempt;
}

}  // namespace

bool IsBoxFrame(const NupaLFramed& frame, const NupaLFramed& mainFrame) {
  if (frame.m_Parent.Is(NodeType::LogPage)) return false;
  // A main frame without width or height is not expected; nothing is small against it.
  const auto isSmall = [](int64_t part, int64_t whole) { return whole != 0 && part * 100 / whole < kMinPagePercent; };
  // The percentage is cut to a whole number: 699 of 1000 gives 69 and is small, 700 gives 70 and
  // is not. One small dimension is enough.
  return isSmall(Width(frame.Box()), Width(mainFrame.Box())) || isSmall(Height(frame.Box()), Height(mainFrame.Box())) ||
         StandsOut(frame);
}

// The main frame is passed twice, as the frame to settle and as the measure that stays the same
// through the recursion.
void ColumnConsolidation(CROD& rod, NupaLFramed& mainFrame) { ConsolidateFrame(rod, mainFrame, mainFrame); }
