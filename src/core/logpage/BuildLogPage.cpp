/*
 * Runs the steps that lead from a physical page to a logical page with text lines: start the page,
 * apply the size hint, let one of two builders fill it, then make the lines and find each area's
 * commonest size. PageLists carries the results from step to step: the builders put areas and runs
 * in it, and line making uses them up. The builder runs under a guard, and line making follows
 * even if it broke off, with whatever the lists hold by then.
 */
#include "core/logpage/BuildLogPage.h"

#include <map>

#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/DropCapFonts.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/table/NupaLPicture.h"
#include "ParaDetect/CPD.h"
#include "ParaDetect/lines/PageBuilding.h"
#include "Util/GuardedStep.h"
#include "core/PageFormatterImpl.h"
#include "core/PageLog.h"
#include "core/logpage/BuildByGeometry.h"
#include "core/logpage/BuildByZoneOrder.h"
#include "core/logpage/StartLogPage.h"

namespace {

// The builders list the areas of form zones themselves.
void ListLooseAreas(const NupaPhysPage& physPage, PageLists& lists) {
  for (const Ref<NupaLArea>& area : CollectNodes<NupaLArea>(physPage)) {
    // An area below a zone is left out, or it would be listed a second time when its form zone is
    // handled.
    if (!area->FindAncestorOfType(NodeType::PZone)) lists.AddArea(area);
  }
}

// The word information joins the runs that the builder collected, and the form fields get their
// text lines before both are passed on. The exchange empties lists.runs, so the list holds nothing
// after this call.
void MakeTextLines(NupaPageHeader& header, PageLists& lists, const CPD& paraDetector,
                   const PageFormatterImpl& formatter) {
  NupaPhysPage& physPage = *header.m_physPage;
  CollectWordInfos(physPage, lists.runs);
  CollectPFontsOfKind4(physPage, lists.dropFonts);
  CPD::CreateTextLines(header, lists.formFields);
  paraDetector.AnalyzeTextLine(physPage.m_letterArray, {.dropFonts = lists.dropFonts,
                                                        .textAreas = lists.textAreas,
                                                        .tableAreas = lists.tableAreas,
                                                        .textElements = std::exchange(lists.runs, {}),
                                                        .defaultRun = physPage.m_default_LFontAttr,
                                                        .madeLines = lists.formFields,
                                                        .stored = formatter.StoredPageOfRun()});
  for (const Ref<NupaLArea>& area : NodesOf<NupaLArea>(lists.textAreas)) PrepareLinesOfArea(*area);
}

// The commonest size among the first `letterCount` letters of the runs that set a size, in their order, and the default
// for the letters beyond them; the smallest on a tie, 0 for no letters. Counted a run at a time.
int32_t CommonestSize(const std::vector<Ref<NupaLTextLine>>& lines, int32_t letterCount, int32_t defaultSize) {
  std::map<int32_t, int64_t> letters;  // by size
  // Letters still to be assigned a size. With 10 letters, runs of 4 letters in size 10 and 3 in
  // size 12, and a default of 12, 3 letters remain and go to the default: size 12 wins by 6 to 4.
  int32_t uncounted = letterCount;
  for (const Ref<NupaLTextLine>& line : lines) {
    for (const Ref<NupaTextRun>& run : NodesOf<NupaTextRun>(line->m_list)) {
      if (!run->m_charFormat.Has(L_CF_FONTSIZE)) continue;
      // An unset or reversed range counts as 0, and a run longer than what is left is cut, so the
      // counts never add up to more than letterCount.
      const int32_t counted = std::min(std::max(run->m_Range.high - run->m_Range.low, 0), uncounted);
      if (counted > 0) letters[run->m_charFormat.fontSize] += counted;
      uncounted -= counted;
    }
  }
  if (uncounted > 0) letters[defaultSize] += uncounted;
  if (letters.empty()) return 0;
  // The map is ordered by size and max_element returns the first of equal maxima, which is why the
  // smallest size wins a tie.
  return std::ranges::max_element(letters, {}, [](const auto& size) { return size.second; })->first;
}

}  // namespace

bool BuildLogPage(PageFormatterImpl& formatter, PageLists& lists, CPD& paraDetector) {
  const FormatterSettingImpl& settings = *formatter.m_settings;
  NupaPageHeader& header = *formatter.m_pageHeader;
  NupaPhysPage& physPage = *formatter.m_physPage;
  // Has to come first: the size hint is written to the header's logical page, and the builder
  // fills the page kept here.
  formatter.m_logPage = StartLogPage(header);
  ApplyPageSizeHint(formatter.m_hintMan, header);

  // The colours are adjusted under the same guard, so they are skipped when the builder breaks
  // off. The result tells of this step alone: a failure in the font size step below does not
  // change it.
  const bool built = GuardedStep(kWorkflowLog, settings, "Error in BuildLogPage function", [&] {
    ListLooseAreas(physPage, lists);
    const auto build = settings.m_rod.keepZoneOrderActPage_Hidden ? BuildLogPageKeepZoneOrder : BuildLogPageByGeometry;
    build(physPage, *formatter.m_logPage, lists);
    AdjustBackgroundColors(header);
  });
  MakeTextLines(header, lists, paraDetector, formatter);
  GuardedStep(kWorkflowLog, settings, "Error in CalcMostAreaFontSize function!",
              [&] { CalcMostAreaFontSize(physPage, lists.textAreas); });
  return built;
}

void AdjustBackgroundColors(NupaPageHeader& header) {
  if (header.m_backgroundColor == L_C_White) header.m_backgroundColor = L_C_DefBackground;
  NupaLogPage& logPage = *header.m_logPage;
  // Redundant colours go before the pictures are given theirs, as EffectiveBackground is to work
  // on the colours that remain.
  logPage.ClearRedundantBackground(logPage.CollectFramesDeep());
  for (const Ref<NupaLArea>& area : CollectNodes<NupaLArea>(logPage)) {
    const Ref<NupaLPicture> picture = area->IsPicture() ? FindFirstNode<NupaLPicture>(*area) : nullptr;
    if (picture) picture->m_fillColor = EffectiveBackground(*area);
  }
}

void CalcMostAreaFontSize(const NupaPhysPage& physPage, const NodeList& textAreas) {
  const int32_t defaultSize = physPage.m_default_LFontAttr ? physPage.m_default_LFontAttr->m_charFormat.fontSize : 0;
  for (const Ref<NupaLArea>& area : NodesOf<NupaLArea>(textAreas)) {
    const std::vector<Ref<NupaLTextLine>> lines = NodesOf<NupaLTextLine>(area->m_list);
    // Reset first, so that a second call does not add to the old count. Letters in the lines that
    // no sized run accounts for are counted under the default size, or under 0 if the page has no
    // default run.
    area->m_charNumber = 0;
    for (const Ref<NupaLTextLine>& line : lines) area->m_charNumber += line->m_letters.Count();
    area->m_mostFontSize = CommonestSize(lines, area->m_charNumber, defaultSize);
  }
}
