/*
 * Runs a fixed chain of steps over one frame, then repeats it for the frames nested inside. The
 * content is cut into bands, which are multi-columns; columns are built in them, loose objects are
 * settled, bands are joined, and doubtful columns are converted or dropped. The steps change the
 * frame in place and pass their results on through its lists and through m_selected, so their
 * order matters. When the cutting reports that there is nothing to work on, the run ends there and
 * the nested frames are not visited either.
 */
#include "ReadOrder/columns/DetectColumns.h"

#include "Nupa/base/NodeSort.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/SideLists.h"
#include "Nupa/logical/NupaLogPage.h"
#include "ReadOrder/columns/JoinColumnsInFrame2.h"
#include "ReadOrder/columns/LooseObjectBands.h"
#include "ReadOrder/columns/PrepareColumns.h"
#include "ReadOrder/columns/RODAddColumn.h"
#include "ReadOrder/columns/Slice.h"
#include "ReadOrder/columns/TryConvert2OneColumn.h"
#include "ReadOrder/columns/WidthDetect.h"
#include "ReadOrder/detector/CROD.h"
#include "ReadOrder/floating/AnalyseColumns.h"
#include "ReadOrder/floating/AnalyseNonFlowingFrames.h"
#include "ReadOrder/floating/AnalyseNonFlowingObjects.h"
#include "ReadOrder/floating/DetectLightFrame.h"
#include "ReadOrder/floating/ExtendFrameInColumn.h"
#include "ReadOrder/multicolumn/AnalyseFrameColumns.h"
#include "ReadOrder/multicolumn/AnalyseMultiColumns.h"
#include "ReadOrder/multicolumn/AnalyseNarrowColumns.h"
#include "ReadOrder/multicolumn/ColumnSeparators.h"
#include "ReadOrder/multicolumn/ConsolidateMultiColumns2.h"
#include "ReadOrder/multicolumn/DropLittleMultiColumn.h"
#include "ReadOrder/multicolumn/JoinMultiBasedOnIrregularPic.h"
#include "ReadOrder/multicolumn/JoinMultiColumns.h"
#include "ReadOrder/multicolumn/JoinSelectedMultiColumn.h"
#include "ReadOrder/multicolumn/Multi2Frame.h"
#include "ReadOrder/multicolumn/PutFrames2Multi.h"
#include "ReadOrder/multicolumn/RemoveNeedlessColumns.h"
#include "ReadOrder/multicolumn/TryConvert2Table.h"
#include "ReadOrder/shared/ExtendAreaShapes.h"
#include "Util/GuardedStep.h"

namespace {

constexpr LogSource kLog{"ROD", "ReadOrder/CDetect"};
// The lines that the log knows the failures of the guarded parts by.
constexpr int kFalseColumnsFailureLine = 596;
constexpr int kFramesInBandFailureLine = 1001;
constexpr int kFramesInListFailureLine = 1032;

// Twips. A page beyond both gets no columns.
constexpr int32_t kMaxPageWidth = 25000;
constexpr int32_t kMaxPageHeight = 30000;
// The first run has depth 0 and a frame is entered only while the depth is below this, so the
// deepest run has depth 10 and descends no further.
constexpr int kMaxDepth = 10;
constexpr int32_t kMaxRejoinedLines = 4;

using Band = Ref<NupaLMultiColumn>;

// Both sides must exceed their limit: a page of 26000 by 29000 twips still gets columns, one of
// 26000 by 31000 does not.
bool IsOversized(const tagRECT& page) { return Width(page) > kMaxPageWidth && Height(page) > kMaxPageHeight; }

// The nodes that have the type, and the nearest of that type in the others.
NodeList NearestOfType(const NodeList& nodes, NodeType type) {
  NodeList found;
  for (const NupaNodePtr& node : nodes) CollectNodesOfType(*node, type, found);
  return found;
}

// A wrapper that has turned out to hold a single column hands it to the band that it fills. Returns that band.
Band UnwrapSingleColumn(const Ref<NupaLFramed>& wrapper) {
  // The flags must equal LFT_MultiFrame exactly, so a wrapper with a further flag, or with loose
  // frames beside its multi-column, stays as it is.
  if (wrapper->m_frameTypeFlags != LFT_MultiFrame || !wrapper->m_frames.empty()) return nullptr;
  if (wrapper->m_multiColumns.size() != 1 || wrapper->m_multiColumns.front()->m_columns.size() != 1) return nullptr;
  const Band band = wrapper->m_Parent.As<NupaLMultiColumn>();
  // The wrapper has to be the band's whole content; otherwise its column would land beside other
  // columns or frames.
  if (!band || !band->m_columns.empty() || band->m_frames.size() != 1) return nullptr;

  // The column is reached through the wrapper's lists, so it is handed over before the wrapper is
  // discarded.
  band->AddColumn(wrapper->m_multiColumns.front()->m_columns.front());
  band->UpdateShape(false);
  DiscardNode(wrapper);
  return band;
}

// The run of all steps over one frame.
class ColumnDetection {
 public:
  ColumnDetection(CROD& rod, Ref<NupaLFramed> frame, int depth)
      : m_rod(rod), m_debug(rod.m_setting->m_debug.rod), m_frame(std::move(frame)), m_depth(depth) {}

  void Run() {
    if (!CutIntoBands()) return;
    BuildColumns();
    SettleLooseObjects();
    JoinBands();
    ConvertFalseColumns();
    DropDoubtfulColumns();
    AnalyseWhatDoesNotFlow();
    CheckColumns();
    DetectInNestedFrames();

    ForEachBand("After_ExtendFrameInColumn", [](const Band& band) {
      for (const Ref<NupaLColumn>& column : band->m_columns) ExtendFrameInColumn(*column);
    });
    // A second join, for the bands that DetectInFramesOf adds to m_selected long after the join in
    // ConvertFalseColumns.
    JoinSelectedMultiColumn(m_rod, *m_frame, m_selected);
  }

 private:
  // Checks without showing, so that a loop can test the frame after each band and show it once at
  // its end.
  void Check(std::string_view name) const { m_rod.CheckCheckpoint(name, m_frame); }
  void Checkpoint(std::string_view name) const {
    m_rod.ShowCheckpoint(name, m_frame);
    Check(name);
  }
  void SetDrawing(bool enabled) { m_debug.drawOptions.enabled = enabled; }

  // The step leaves its band in the frame.
  template <class Step>
  void ForEachBand(std::string_view checkpoint, Step step) {
    // Walks the live list, where a step that erased its own band would break the iteration.
    // Multi2Frame and AnalyseNarrowColumns therefore get their bands from a NodesOf copy instead.
    for (const Band& band : m_frame->m_multiColumns) step(band);
    Checkpoint(checkpoint);
  }

  // False when there is nothing to make columns of.
  bool CutIntoBands() {
    Checkpoint("Before_WidthDetect");
    NupaNodeShapeObject areaShapes(m_frame->m_extShape);
    ExtendAreaShapes(*m_frame, areaShapes);

    SortNodesByKey(m_frame->m_list, NodeKey::Top);
    // A page frame goes through width detection even when its children are stacked. Another frame
    // with stacked children has nothing side by side to separate and takes the shorter way through
    // RODAddColumn.
    if (m_frame->HasFlag(LFT_PageFrame) || !IsStacked(m_frame->m_list)) {
      if (!WidthDetect(m_rod, *m_frame)) return false;
      Checkpoint("After_WidthDetect");
      Slice(m_frame);
      Checkpoint("After_Slice");
      SliceDiffSectionNumber(m_rod, *m_frame);
      Checkpoint("After_SliceDiffSectionNumber");
    } else if (!m_frame->m_list.empty()) {
      RODAddColumn(m_rod, *m_frame);
      Checkpoint("After_RODAddColumn");
    }

    CreateRuleLineMultiColumns(*m_frame);
    Checkpoint("After_CreateRuleLineMultiColumns");
    CreatePictureMultiColumns(*m_frame);
    Checkpoint("After_CreatePictureMultiColumns");
    return true;
  }

  void BuildColumns() {
    Checkpoint("Before_CreateFrameWidthColumn");
    ForEachBand("After_CreateFrameWidthColumn", [](const Band& band) { CreateFrameWidthColumn(*band); });
    ForEachBand("After_AnalyseColumnsWidth", [&](const Band& band) { AnalyseColumnsWidth(m_rod, *band); });
    ForEachBand("After_AnalyseColumnsInArea",
                [&](const Band& band) { AnalyseColumnsInArea(*band, m_frame->m_frames); });
    ForEachBand("After_JoinColumnsInFrame2", [&](const Band& band) { JoinColumnsInFrame2(m_rod, *band); });

    // Cutting and the creation of rule line and picture multi-columns come from separate steps, so
    // the bands are put in order from top to bottom before PutFrames2Multi and JoinMultiColumns
    // work on them.
    SortNodesByKey(m_frame->m_multiColumns, NodeKey::Top);
    Checkpoint("Column_Consolidation");
    SetDrawing(true);
    Checkpoint("After_Footer_Detect");
  }

  void SettleLooseObjects() {
    PutFrames2Multi(*m_frame);
    Checkpoint("After_PutFrames2Multi");

    if (m_frame->m_multiColumns.size() > 1) {
      // Iterates over a copy, which leaves Multi2Frame free to change the frame's own list of
      // bands.
      for (const Band& band : NodesOf<NupaLMultiColumn>(m_frame->m_multiColumns)) {
        Multi2Frame(*m_frame, band);
        Check("After_Multi2Frame");
      }
      m_rod.ShowCheckpoint("After_Multi2Frame", m_frame);
    }

    // Gathered once, after the loose frames have been settled, and offered in full to each band.
    const NodeList lines = NearestOfType(m_frame->m_frames, NodeType::RuleLine);
    for (const Band& band : m_frame->m_multiColumns) AssignColumnSeparatorRuleLines(*band, lines);
  }

  void JoinBands() {
    // BuildColumns has already passed a checkpoint of this name, so this one runs with drawing
    // off. The switch lies in the shared settings and has to be turned on again for the later
    // steps.
    SetDrawing(false);
    Checkpoint("Column_Consolidation");
    SetDrawing(true);
    JoinMultiColumns(m_rod, *m_frame);
    Checkpoint("After_JoinMultiColumns");
  }

  // Columns that are only the pieces of lines, or of a table.
  void ConvertFalseColumns() {
    GuardedStep(
        kLog, *m_rod.m_setting, "Error in TryConvert2OneColumn function!",
        [&] {
          ForEachBand("After_TryConvert2OneColumn", [&](const Band& band) {
            // Bands are noted one by one, so those converted before a failure remain in
            // m_selected.
            if (TryConvert2OneColumn(m_rod, band, kMaxRejoinedLines)) m_selected.push_back(band);
          });
        },
        kFalseColumnsFailureLine);
    // Taken after the conversion to one column, which can change the layout, and before the table
    // test runs on it.
    m_frame->CalcStatistics(kLayoutStatistics);
    ForEachBand("After_TryConvert2Table", [&](const Band& band) {
      if (TryConvert2Table(m_rod, *m_frame, *band)) m_selected.push_back(band);
    });
    JoinSelectedMultiColumn(m_rod, *m_frame, m_selected);
    Checkpoint("After_JoinSelectedMultiColumn");
  }

  void DropDoubtfulColumns() {
    ForEachBand("After_AnalyseMultiColumns", [](const Band& band) { AnalyseMultiColumns(*band); });
    ForEachBand("After_ConsolidateMultiColumns2", [](const Band& band) { ConsolidateMultiColumns2(*band); });
    ForEachBand("After_RemoveNeedlessColumns", [](const Band& band) { RemoveNeedlessColumns(*band); });
    ForEachBand("After_AnalyseFrameColumns", [](const Band& band) { AnalyseFrameColumns(*band); });
    for (const Band& band : NodesOf<NupaLMultiColumn>(m_frame->m_multiColumns)) AnalyseNarrowColumns(m_rod, band);
    Checkpoint("After_AnalyseNarrowColumns");
    JoinMultiBasedOnIrregularPic(*m_frame);
    Checkpoint("After_JoinMultiBasedOnIrregularPic");
    ForEachBand("After_DropLittleMultiColumn", [&](const Band& band) { DropLittleMultiColumn(*band, *m_frame); });
  }

  void AnalyseWhatDoesNotFlow() {
    DetectLightFrame(m_frame);
    Checkpoint("After_DetectLightFrame");
    ForEachBand("After_AnalyseNonFlowingObjects", [&](const Band& band) {
      AnalyseNonFlowingObjects(m_rod, band);
      Check("After_AnalyseNonFlowingObjects");
    });
    // AnalyseNonFlowingFrames takes the position instead of the band, hence the written-out loop.
    // The position must still be valid when the call returns, because the loop advances from it,
    // and the end is read anew in each round.
    for (auto position = m_frame->m_multiColumns.begin(); position != m_frame->m_multiColumns.end(); ++position) {
      AnalyseNonFlowingFrames(m_rod, m_frame, position);
      Check("After_Part_AnalyseNonFlowingFrames");
    }
    Checkpoint("After_AnalyseNonFlowingFrames");
  }

  void CheckColumns() {
    ForEachBand("After_RemoveIncredibleColumns", [&](const Band& band) {
      RemoveIncredibleColumns(*band);
      Check("After_RemoveIncredibleColumns");
    });
    ForEachBand("After_AnalyseColumns", [&](const Band& band) {
      // With a single column there is no neighbour to compare it with.
      if (band->m_columns.size() > 1) AnalyseColumns(m_rod, *band, m_frame->m_frames);
    });
    // Has to precede AnalyseColumnSeparators, which is given nothing but the band and so sees just
    // the separators that are in it.
    MoveSeparatorsIntoMultiColumns(*m_frame);
    ForEachBand("After_AnalyseColumnSeparators", [](const Band& band) { AnalyseColumnSeparators(*band); });
  }

  void DetectInNestedFrames() {
    for (const Band& band : m_frame->m_multiColumns) DetectInFramesOf(*band);
    // The frames are gathered before the first descent, so changes made by one run do not disturb
    // the loop. Only the nearest frames count here: one that needs no columns is skipped together
    // with its content.
    for (const Ref<NupaLFramed>& nested : NodesOf<NupaLFramed>(NearestOfType(m_frame->m_frames, NodeType::Frame))) {
      if (NeedsOwnColumns(*nested)) Descend(nested, kFramesInListFailureLine, [] {});
    }
    Checkpoint("After_DetectColumnsInFrame");
  }

  void DetectInFramesOf(const NupaLMultiColumn& band) {
    // A queue of frames still to be looked at, filled with the nearest ones in the band.
    NodeList pending = CollectNodesOfType(band, NodeType::Frame);
    for (; !pending.empty(); pending.pop_front()) {
      const Ref<NupaLFramed> nested = pending.front().As<NupaLFramed>();
      if (!NeedsOwnColumns(*nested)) {
        // A frame passed over is replaced by the nearest frames among its children. If it holds
        // just one frame, and that one has five children, the outer fails the size test and the
        // inner is queued and gets its own run, provided that its box and the depth allow it.
        pending.splice(pending.end(), NearestOfType(nested->m_list, NodeType::Frame));
        continue;
      }
      Descend(nested, kFramesInBandFailureLine, [&] {
        // Must follow the nested run, since that run is what can leave a single column in the
        // wrapper.
        if (const Band unwrapped = UnwrapSingleColumn(nested)) m_selected.push_back(unwrapped);
      });
    }
  }

  bool NeedsOwnColumns(const NupaLFramed& nested) const {
    // One child cannot form columns, and a frame with the same box as this one would only have the
    // same area analysed again.
    return nested.m_list.size() > 1 && m_depth < kMaxDepth && nested.Box() != m_frame->Box();
  }

  template <class Step>
  void Descend(const Ref<NupaLFramed>& nested, int failureLine, Step afterwards) {
    // The text of the nested frame is not to be compared with that of this one.
    m_debug.checkOptions.previousCoverage = 0.0;
    // The follow-up runs inside the guard too, so it is skipped when the nested detection throws.
    // The line number passed in tells the two callers apart in the log.
    GuardedStep(
        kLog, *m_rod.m_setting, "Error in Recursive DetectColumns function!",
        [&] {
          DetectColumns(m_rod, nested, m_depth + 1);
          afterwards();
        },
        failureLine);
  }

  CROD& m_rod;
  // Refers to the settings shared by all runs, so a nested run changes them for the outer one as
  // well.
  RodDebugSetting& m_debug;
  const Ref<NupaLFramed> m_frame;
  const int m_depth;
  NodeList m_selected;  // the bands that have just been reduced to one column
};

}  // namespace

void DetectColumns(CROD& rod, const Ref<NupaLFramed>& frame, int depth) {
  // Applies to nested frames too, since Descend comes back through this function; the page size is
  // tested each time.
  if (frame->HasFlag(LFT_FormZone) || IsOversized(rod.m_logPage->Box())) return;
  ColumnDetection(rod, frame, depth).Run();
}
