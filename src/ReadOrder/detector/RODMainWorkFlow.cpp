// The order of the steps of layout detection, what each depends on, and which of them may fail without costing the
// page.
#include "Nupa/diag/Checkpoint.h"
#include "Nupa/diag/NodeDraw.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/SideLists.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "ReadOrder/columns/DetectColumns.h"
#include "ReadOrder/columns/DetectColumnsReduced.h"
#include "ReadOrder/detector/CROD.h"
#include "ReadOrder/detector/CalcMargin.h"
#include "ReadOrder/detector/CreateMainPage.h"
#include "ReadOrder/detector/ExtendZonesToAreas.h"
#include "ReadOrder/detector/NeighbourColumns.h"
#include "ReadOrder/detector/PageFrame.h"
#include "ReadOrder/detector/PageTurn.h"
#include "ReadOrder/detector/PreProcessFormFrames.h"
#include "ReadOrder/detector/PreProcessParagraphZones.h"
#include "ReadOrder/detector/ReduceAreaNumber.h"
#include "ReadOrder/fill/ForcedFrame2SingleArea.h"
#include "ReadOrder/fill/JoinAndGrowBehindImage.h"
#include "ReadOrder/fill/JoinAreas.h"
#include "ReadOrder/floating/RemoveFrameColumn.h"
#include "ReadOrder/frames/AnalyseFrameLayout.h"
#include "ReadOrder/frames/ConvertFrame2SingleArea.h"
#include "ReadOrder/frames/ConvertRodCreatedArea.h"
#include "ReadOrder/frames/OrderMultiColumnsInFrames.h"
#include "ReadOrder/frames/SortFrames.h"
#include "ReadOrder/frames/TryConvertAllFrame2SingleArea.h"
#include "ReadOrder/grow/Growing.h"
#include "ReadOrder/rulelines/AnalyseColoredFrame.h"
#include "ReadOrder/rulelines/AnalyseRuleLines.h"
#include "Util/GuardedStep.h"

namespace {

// Children of the main frame.
constexpr size_t kMaxUnreducedObjects = 100;
// The count is taken after PreProcess, so a crowded page can still fall below it: 180 children
// reduced to 120 are analysed. At 150 the analysis goes on, at 151 everything from FindFrames to
// FinishPage is skipped.
constexpr size_t kMaxAnalysedObjects = 150;

// Carries one CROD through detection. The parameter, debug and check members are references into
// the rod's settings, so what a step writes there outlives the run and is seen by the checkpoints
// that follow. Run controls the turning of the page, and Analyse the order of the steps in
// between.
class WorkFlow {
 public:
  explicit WorkFlow(CROD& rod)
      : m_rod(rod),
        m_parameters(rod.m_setting->m_rod),
        m_debug(rod.m_setting->m_debug.rod),
        m_checks(m_debug.checkOptions) {}

  void Run();

 private:
  void DrawIgnoreZones() const;
  void TurnForDetection();
  void TurnBack();

  void Analyse();
  void PreProcess();
  void FindFrames();
  void FindColumns();
  void ConvertFrames();
  void Grow();
  void Join();
  void FinishPage();

  // The log knows each step by its own line number, which its failure record carries.
  struct StepFailure {
    const char* text;
    int line;
  };
  // A step called without this wrapper, such as AnalyseFrameLayout, lets its exception rise
  // through Analyse to Run, which turns the page back and throws it on.
  template <class Step>
  void Guarded(const StepFailure& failure, Step step) {
    GuardedStep(kRodLog, *m_rod.m_setting, failure.text, step, failure.line);
  }
  // Afterwards the drawing goes back to the main shapes, not to the kind that was set before the
  // call.
  void ShowWithShapes(std::string_view name, ShapeKind kind);
  bool KeepsZoneOrder() const { return m_parameters.keepZoneOrderActPage_Hidden; }
  bool JoinsAreas() const { return m_parameters.joinArea; }

  CROD& m_rod;
  RodParameters& m_parameters;
  RodDebugSetting& m_debug;
  NodeCheckSetting& m_checks;
  Ref<NupaLFramed> m_main;
};

void WorkFlow::Run() {
  // The flag is raised here but not lowered, so a page on which it is already set keeps its zone
  // order even when the general parameter is off.
  if (m_parameters.keepZoneOrder) m_parameters.keepZoneOrderActPage_Hidden = true;
  DrawIgnoreZones();
  CollectNeighbourColumns(m_rod);

  // m_main goes in by reference and is filled by this step; it stays empty when the step fails
  // early.
  Guarded({"Error in CreateMainPage function!", 282}, [&] { CreateMainPage(m_rod, m_main); });
  // Off from here until AnalyseRuleLines is through, so the checkpoints in between run without
  // this check.
  m_checks.pictureAreasChecked = false;
  m_rod.Checkpoint("CreateMainFrame");
  // A main frame that could not be made leaves the later steps nothing to work in.
  if (!m_main) return;

  TurnForDetection();
  try {
    Analyse();
  } catch (...) {
    TurnBack();  // the page may still be formatted further
    throw;
  }
  TurnBack();
}

void WorkFlow::DrawIgnoreZones() const {
  constexpr const char* kName = "Ignore_Zones";
  // Three things are needed: the checkpoint is switched on, there is a window to clone, and
  // drawing is enabled.
  if (!m_debug.IsCheckPointEnabled(kName) || !m_rod.m_window || !m_debug.drawOptions.enabled) return;
  try {
    MANWIN* const window = m_rod.m_window->clone_window(kName);
    int index = 0;
    for (const NupaNodePtr& node : m_rod.m_ignoreZones)
      DrawNodeRecursive(*node, window, 0, index++, m_debug.drawOptions);
  } catch (...) {
    // A drawing is no reason to stop.
  }
}

void WorkFlow::TurnForDetection() {
  // The letter counts read below come from this call, so it must stay in front of them.
  m_main->CalcStatistics(kLayoutStatistics);
  const NodeStatistics& text = m_main->m_statistics;
  _LE_TEXTDIRECTION& direction = m_rod.m_pageHeader->m_txtDirection;
  // More than half of the letters must be vertical: of 100 letters 51 are enough and 50 are not. A
  // page without letters counts as horizontal, since 0 is not greater than 0.
  const bool isVertical = text.verticalLetterCount > text.letterCount / 2;
  // Horizontal text that is not marked right to left is set to left to right, whatever the header
  // said before. The page is not turned and m_detectDirection stays as it is, which TurnBack reads
  // as nothing to undo.
  if (!isVertical && direction != L_TD_RIGHT_TO_LEFT) {
    direction = L_TD_LEFT_TO_RIGHT;
    return;
  }

  // Vertical text takes precedence: a right-to-left page with mostly vertical letters is rotated,
  // not mirrored. The direction has to be stored before TurnPage, which gets nothing but the rod,
  // and TurnBack tests it later.
  m_rod.m_detectDirection = isVertical ? L_ROT_LEFT : L_ROT_MIRRORED;
  TurnPage(m_rod);
  if (isVertical) direction = L_TD_VERTICAL;
  // The old window is kept for TurnBack, because the drawings made from here on go to a window of
  // their own for the turned page.
  m_rod.m_savedWindow = m_rod.m_window;
  m_rod.m_window = m_rod.m_rotatedWindow =
      OpenCheckpointWindowIf(m_rod.m_setting->m_debug.draw, m_rod.m_pageHeader, m_debug.draw.Get(), "Rotated - ROD");
  m_rod.CheckCheckpoint("AfterRotate");
}

void WorkFlow::TurnBack() {
  // Without a turn no window was saved either, so going on would replace the current window with
  // one that TurnForDetection did not set.
  if (m_rod.m_detectDirection == L_ROT_NONE) return;
  TurnPageBack(m_rod);
  m_rod.m_window = m_rod.m_savedWindow;
}

void WorkFlow::Analyse() {
  PreProcess();
  // This is a normal return, not a failure, so Run still turns the page back.
  if (m_main->m_list.size() > kMaxAnalysedObjects) return;
  FindFrames();
  FindColumns();
  ConvertFrames();
  Grow();
  Join();
  FinishPage();
}

void WorkFlow::PreProcess() {
  Guarded({"Error in PreProcessParagraphZones function!", 328}, [&] { PreProcessParagraphZones(m_rod, *m_main); });
  m_rod.Checkpoint("PreProcessParagraphZones");

  // The size is read after the paragraph zones have been gathered into columns, so a page may drop
  // to the limit by that step alone. With 100 children nothing is reduced, with 101 the reduction
  // starts.
  if (m_main->m_list.size() > kMaxUnreducedObjects) {
    Guarded({"Error in ReduceAreaNumber function!", 353}, [&] {
      if (JoinsAreas()) ReduceAreaNumber(m_rod, m_main);
      m_rod.Checkpoint("After_ReduceAreaNumber");
    });
  }

  // Steps that build or reorder frames are left out when the zone order is to be kept. Their
  // checkpoints stand outside the condition and are passed in either case.
  if (!KeepsZoneOrder())
    Guarded({"Error in PreProcessFormFrames function!", 365}, [&] { PreProcessFormFrames(*m_main); });
  m_rod.Checkpoint("PreProcessFormFrames");
}

void WorkFlow::FindFrames() {
  if (!KeepsZoneOrder()) Guarded({"Error in CreatePageFrame function!", 390}, [&] { CreatePageFrame(*m_main); });
  m_rod.Checkpoint("CreatePageFrame");

  if (!KeepsZoneOrder())
    Guarded({"Error in AnalyseRuleLines function!", 409}, [&] { AnalyseRuleLines(m_rod, m_main); });
  // Set whether or not the rule lines were analysed, so the checkpoint right below is the first
  // one with this check on again.
  m_checks.pictureAreasChecked = true;
  m_rod.Checkpoint("AnalyseRuleLines");

  if (!KeepsZoneOrder())
    Guarded({"Error in AnalyseColoredFrame function!", 429}, [&] { AnalyseColoredFrame(m_rod, m_main); });
  m_rod.Checkpoint("AnalyseColoredFrame");
}

void WorkFlow::FindColumns() {
  // The flow order is not settled while columns are detected and frames converted. The check stays
  // off over three checkpoints, until ConvertFrames turns it on ahead of the sorting.
  m_checks.flowOrderCheck = false;
  // Kept zone order does not skip this step as it does the frame steps; it selects the reduced
  // detection instead.
  Guarded({"Error in DetectColumns function!", 454},
          [&] { KeepsZoneOrder() ? DetectColumnsReduced(m_rod, m_main) : DetectColumns(m_rod, m_main); });
  m_rod.Checkpoint("After_DetectColumns");

  Guarded({"Error in RemoveFrameColumn function!", 470}, [&] { RemoveFrameColumn(m_main); });
  m_rod.Checkpoint("After_RemoveFrameColumn");
}

void WorkFlow::ConvertFrames() {
  if (JoinsAreas()) {
    Guarded({"Error in ConvertFrame2SingleArea function!", 489}, [&] { ConvertFrame2SingleArea(m_rod, m_main); });
  }
  m_rod.Checkpoint("After_ConvertFrame2SingleArea");

  m_checks.flowOrderCheck = true;
  if (!KeepsZoneOrder()) {
    // Both steps share one guard, so when the ordering of the multi-columns throws, SortFrames is
    // not tried.
    Guarded({"Error in SortFrames function!", 513}, [&] {
      OrderMultiColumnsInFrames(m_main);
      m_rod.CheckCheckpoint("Before_SortFrames");
      SortFrames(m_rod, m_main);
    });
  }
  m_rod.CheckCheckpoint("After_Sort");

  // Coverage is left out of the comparison for the one checkpoint after this conversion, then
  // compared again.
  m_checks.compareCoverage = false;
  Guarded({"Error in TryConvertAllFrame2SingleArea function!", 549}, [&] {
    // The counts from TurnForDetection date from before the frames and columns were made, so they
    // are renewed before the conversion. This happens even when areas are not joined.
    m_main->CalcStatistics(kLayoutStatistics);
    if (JoinsAreas()) TryConvertAllFrame2SingleArea(m_rod, m_main);
  });
  m_rod.Checkpoint("After_TryConvertAllFrame2SingleArea");
  m_checks.compareCoverage = true;

  if (JoinsAreas()) {
    Guarded({"Error in ConvertRodCreatedArea2TextOnImage function!", 569},
            [&] { ConvertRodCreatedArea2TextOnImage(m_rod, m_main); });
  }
  m_rod.Checkpoint("After_ConvertRodCreatedArea2TextOnImage");

  // Unlike its neighbours this conversion does not depend on joinArea.
  Guarded({"Error in ConvertRodCreatedArea function!", 585}, [&] { ConvertRodCreatedArea(m_main); });
  m_rod.Checkpoint("After_ConvertRodCreatedArea");

  // Runs unguarded: if it throws, Grow, Join and FinishPage are not reached.
  AnalyseFrameLayout(m_rod, m_main);
  m_rod.Checkpoint("After_AnalyseFrameLayout");
}

void WorkFlow::ShowWithShapes(std::string_view name, ShapeKind kind) {
  m_debug.drawOptions.shapeKinds = static_cast<uint32_t>(kind);
  m_rod.ShowCheckpoint(name);
  m_debug.drawOptions.shapeKinds = static_cast<uint32_t>(ShapeKind::Main);
}

void WorkFlow::Grow() {
  ShowWithShapes("Before_Growing_0", ShapeKind::Expanded);
  m_rod.CheckCheckpoint("Before_Growing_0");
  try {
    // Added first, so that Growing already finds the whole page in the extended shape of the main
    // frame.
    m_main->m_extShape.AddRect(PageRect(m_rod.m_logPage->m_PageSize));
    Growing(m_rod, m_main);
  } catch (...) {
    // The layout holds without its growth, so this is not even logged.
  }
  ShowWithShapes("After_Growing", ShapeKind::Layout);
  // Stays on for the rest of the run, and is set even when the growth was broken off.
  m_checks.exactGridCheck = true;
  m_rod.CheckCheckpoint("After_Growing");
}

void WorkFlow::Join() {
  if (JoinsAreas())
    Guarded({"Error in JoinAndGrowBehindImage function!", 673}, [&] { JoinAndGrowBehindImage(m_main); });
  m_rod.Checkpoint("After_JoinAndGrowBehindImage");

  if (JoinsAreas()) Guarded({"Error in JoinAreas function!", 692}, [&] { JoinAreas(m_rod, m_main); });
  m_rod.Checkpoint("After_JoinAreas");

  if (JoinsAreas()) {
    Guarded({"Error in ForcedFrame2SingleArea function!", 731}, [&] {
      // The frames are gathered before the loop, because the call may discard a frame and put its
      // content in its place. One guard covers the whole loop, so a frame that throws also ends
      // the work on those after it.
      for (const Ref<NupaLFramed>& frame : NodesOf<NupaLFramed>(CollectContent(*m_main, {NodeType::Frame}))) {
        ForcedFrame2SingleArea(m_rod, frame);
      }
    });
  }
  m_rod.Checkpoint("After_ForcedFrame2SingleArea");
}

void WorkFlow::FinishPage() {
  AnalysePageLayout(*m_main);
  m_rod.Checkpoint("After_AnalysePageLayout");

  // Neither this call nor AnalysePageLayout is guarded; an exception from either leaves the
  // margins uncalculated.
  ExtendZonesToAreas(m_rod);
  Guarded({"Error in CalcMargin function!", 767}, [&] { CalcMargin(m_rod, *m_main); });
  m_rod.ShowCheckpoint("After_CalcMargin");
}

}  // namespace

void CROD::RODMainWorkFlow() { WorkFlow(*this).Run(); }
