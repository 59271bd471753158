/*
 * Fits the letter spacing of a logical page to the room that its containers leave between their
 * borders. The page is walked by area, then by container, which is a text area itself or a cell of
 * a table, and then by paragraph. The copy into the character formats reads m_charSpace from the
 * runs, so it has to come after all areas are done.
 */
#include "FontMapper/CharSpace.h"

#include "FontMapper/ParaCharSpace.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/diag/Checkpoint.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaLPara.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "Nupa/physical/NupaPZone.h"
#include "Util/GuardedStep.h"

namespace {

constexpr LogSource kLog{"PF", "FontMapper/CharSpace"};
constexpr char kLogPageFailure[] = "Error in CalcCharSpaceInLogPage";
constexpr char kParagraphFailure[] = "Error in SplitTextRunsAtTab";

// By the filling method that the zone has now, which an edit may have changed since it was loaded.
bool HoldsSymbols(const NupaLArea& area) {
  const auto isSymbolZone = [](const Ref<NupaPZone>& zone) { return zone && IsSymbolFilling(zone->m_fillingMethod); };
  return isSymbolZone(area.m_pZone) || std::ranges::any_of(NodesOf<NupaPZone>(area.m_pZoneList), isSymbolZone);
}

// The first text line found decides the flow for the whole container, and without one it counts as
// horizontal. With left 100, right 900 and only a left border drawn, 20 wide, the extent is 120 to
// 900.
LineExtent InsideBorders(const NupaNode& container) {
  const auto widthOf = [](const _LS_LINEATTR& side) { return IsDrawnLine(side) ? side.width : 0; };
  const Ref<NupaLTextLine> line = FindFirstNode<NupaLTextLine>(container);
  const tagRECT& box = container.Box();
  const _LS_BORDER border = container.GetBorders();
  if (line && !line->Flow().horizontal) return {box.top + widthOf(border.top), box.bottom - widthOf(border.bottom)};
  return {box.left + widthOf(border.left), box.right - widthOf(border.right)};
}

void SplitTextRunsAtTab(const NupaLPara& para) {
  for (const Ref<NupaLTextLine>& line : CollectNodes<NupaLTextLine>(para)) line->MakeRunRangesContiguous();
}

void CalcCharSpaceInContainer(const NupaNode& container, const FormatterSettingImpl& settings) {
  const LineExtent inside = InsideBorders(container);
  for (const Ref<NupaLPara>& para : CollectNodes<NupaLPara>(container)) {
    const LineExtent room{inside.start + para->m_Format.leftIndent, inside.end - para->m_Format.rightIndent};
    // The run ranges are made contiguous before the spacing is worked out. Each step has its own
    // guard, though both log the same text.
    GuardedStep(kLog, settings, kParagraphFailure, [&] { SplitTextRunsAtTab(*para); });
    GuardedStep(kLog, settings, kParagraphFailure, [&] { CalcCharSpaceInPara(*para, room); });
  }
}

void CalcCharSpaceInArea(const NupaLArea& area, const FormatterSettingImpl& settings) {
  // One symbol zone, be it the area's own or one in its list, takes out the whole area, table
  // cells included.
  if (HoldsSymbols(area)) return;
  if (area.IsText()) CalcCharSpaceInContainer(area, settings);
  if (!area.IsTable()) return;
  for (const NupaNodePtr& cell : CollectNodesOfType(area, NodeType::Cell)) CalcCharSpaceInContainer(*cell, settings);
}

void CopyCharSpaceToFormat(const NupaNode& root) {
  for (const Ref<NupaTextRun>& run : CollectNodes<NupaTextRun>(root)) {
    // This reaches every run below the page, also those in areas that were skipped above.
    run->m_charFormat.charSpacing = run->m_charSpace;
    run->m_charFormat.set |= L_CF_CHARSPACING;
  }
}

// At this stage the lines hold the letters, and the ranges count in them.
void CharSpaceCheckpoint(PageDebugSetting& debug, std::string_view name, const NupaNodePtr& page, MANWIN* window) {
  // The old value is kept rather than assumed, so a check that was already off stays off
  // afterwards.
  const bool pageLetterRanges = std::exchange(debug.fm.checkOptions.pageLetterRanges, false);
  Checkpoint(debug, debug.fm, name, page, window);
  debug.fm.checkOptions.pageLetterRanges = pageLetterRanges;
}

void CalcCharSpaceInLogPage(const NupaNode& logPage, FormatterSettingImpl& settings) {
  PageDebugSetting& debug = settings.m_debug;
  const NupaNodePtr page = logPage.FindAncestorOfType(NodeType::PageHeader);
  MANWIN* window = OpenCheckpointWindowIf(debug.draw, page, debug.fm.draw || debug.fm.drawCharSpace, "CalcCharSpace");
  CharSpaceCheckpoint(debug, "Input_of_CalcCharSpace", page, window);

  const ScopedSettingsCollection scratchSettings;
  // With the option off the formats stay untouched, yet both checkpoints still run.
  if (settings.m_fontMap.modifyCharSpace) {
    for (const Ref<NupaLArea>& area : CollectNodes<NupaLArea>(logPage)) CalcCharSpaceInArea(*area, settings);
    CopyCharSpaceToFormat(logPage);
  }
  CharSpaceCheckpoint(debug, "Output_of_CalcCharSpace", page, window);
}

}  // namespace

void CalcCharSpace(const NupaNodePtr& logPage, FormatterSettingImpl* settings) {
  if (!logPage.Is(NodeType::LogPage)) return;
  // GuardedStep needs the settings, so without them the failure is logged directly.
  if (!settings) return kLog.Log(kLogPageFailure);
  GuardedStep(kLog, *settings, "Error in CalcCharSpace", [&] {
    GuardedStep(kLog, *settings, kLogPageFailure, [&] { CalcCharSpaceInLogPage(*logPage, *settings); });
  });
}
