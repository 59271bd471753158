/*
 * Formats one page held as a node tree: PageFormatterMain hands the page to the formatter, drops
 * its old logical page and picks one of three ways to make a new one. The full way is a
 * NormalWorkflow object made for a single run, whose steps pass their area lists on through
 * m_lists, so their order is fixed. The outcome is left in the formatter's m_pageIsWhole, and a
 * stop request, looked at between the steps, ends the full way before that is set. Debug
 * checkpoints look at the same tree between the steps.
 */
#include "core/PageWorkflow.h"

#include <algorithm>

#include "DFormat/styles/ParagraphStylePass.h"
#include "FontMapper/MappingFonts.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/diag/Checkpoint.h"
#include "Nupa/diag/NodeDraw.h"
#include "Nupa/diag/NodeDump.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/logical/NupaLPara.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPImage.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "ParaDetect/CPD.h"
#include "ReadOrder/detector/CROD.h"
#include "Util/DumpPath.h"
#include "Util/GuardedStep.h"
#include "core/DebugPageCopy.h"
#include "core/PageFormatterImpl.h"
#include "core/PageLog.h"
#include "core/logpage/BuildLogPage.h"
#include "core/logpage/StartLogPage.h"
#include "core/simple/BlanksOfMarks.h"
#include "core/simple/SimplePage.h"
#include "dorvu/Page.h"
#include "input/forms/FormInput.h"

namespace {

constexpr uint32_t kLayoutBeginsPercent = 65;
constexpr uint32_t kLayoutEndsPercent = 95;
constexpr int32_t kFillingNeedsNewFontMapper = 14;
// Formatting a page anew undoes the work of these passes.
constexpr uint32_t kDocumentPassStates =
    L_PS_CHARACTER_STYLES | L_PS_STYLES | L_PS_HEADER_FOOTER | L_PS_MARGINS | L_PS_FORMATTED | L_PS_HEADINGS;

// The debug outputs between the steps. Each does nothing unless its setting is on.
class WorkflowCheckpoints {
 public:
  WorkflowCheckpoints(PageFormatterImpl& formatter, NupaPageHeader& header)
      : m_formatter(formatter), m_header(header), m_debug(formatter.m_settings->m_debug) {}

  void DumpText(const CUStringSetting& name, std::u16string_view extension = {}) const {
    // An empty path means that this dump is not wanted.
    const std::u16string path = MakePageDumpPath(m_debug.dump, name.Get(), extension);
    if (path.empty()) return;
    DumpNodeToFile(m_header, path);
  }

  void Draw(bool wanted, std::string_view windowName) const {
    if (wanted) DrawNodeInWindow(m_header, m_formatter.GetCheckpointWindow(windowName));
  }

  void BeforeFormatting() const {
    DumpXml(m_debug.dump.beforePF, {});
    Draw(m_debug.draw.beforePF, "Before_PF");
    NodeCheckSetting physicalOnly;
    // This check runs before the old logical page is dropped, so that page is kept out of it, both
    // as a node and as a way down to its children.
    physicalOnly.excludeTypes = physicalOnly.noDescendTypes = {NodeType::LogPage};
    Check(m_debug.check.beforePF, "BeforePF", physicalOnly);
  }

  void AfterFormatting() const {
    Check(m_debug.check.afterPF, "AfterPF", {});
    DumpText(m_debug.dump.afterPFMain);
    NodeDumpSetting layoutOnly;
    layoutOnly.noDescendTypes = {NodeType::PhysPage, NodeType::Area, NodeType::Article};
    layoutOnly.excludeTypes = {NodeType::Font};
    DumpXml(m_debug.dump.afterPF, layoutOnly);
  }

 private:
  void DumpXml(const CUStringSetting& name, NodeDumpSetting options) const {
    const std::u16string path = MakePageDumpPath(m_debug.dump, name.Get(), u"xml");
    if (path.empty()) return;
    m_debug.CopyImagePath(options);
    DumpNodeTreeXml(m_header, path, options);
  }

  void Check(bool wanted, std::string_view point, NodeCheckSetting options) const {
    // A check needs both its own switch and the general one, and the window is asked for only when
    // there are findings to show.
    if (!wanted || !m_debug.check.enabled) return;
    CheckList findings;
    CheckNodeTree(m_header, options, findings);
    if (!findings.empty()) m_debug.Check(point, findings, m_formatter.GetCheckpointWindow("Check"));
  }

  PageFormatterImpl& m_formatter;
  NupaPageHeader& m_header;
  PageDebugSetting& m_debug;
};

NodeList AreasOfType(const NupaNode& root, _LE_AREATYPE type) {
  NodeList areas;
  for (const Ref<NupaLArea>& area : CollectNodes<NupaLArea>(root)) {
    if (area->m_Type == type) areas.push_back(area);
  }
  return areas;
}

NodeList CollectTextAreas(const CROD& detector) { return AreasOfType(*detector.m_logPage, L_AREA_TEXT); }
NodeList CollectTableAreas(const CROD& detector) { return AreasOfType(*detector.m_logPage, L_AREA_TABLE); }

class NormalWorkflow {
 public:
  explicit NormalWorkflow(PageFormatterImpl& formatter)
      : m_formatter(formatter),
        m_settings(*formatter.m_settings),
        m_header(*formatter.m_pageHeader),
        m_checkpoints(formatter, m_header),
        m_paraDetector(&m_settings) {}

  // Each stop check returns before m_pageIsWhole is assigned, so a stopped run leaves the flag as
  // it was and never reaches the styles.
  void Run() {
    MapFonts();
    if (Stopped()) return;
    kWorkflowLog.Log("End Map Fonts");

    const bool built = BuildLogPage(m_formatter, m_lists, m_paraDetector);
    if (Stopped()) return;
    m_checkpoints.Draw(m_settings.m_debug.draw.beforeROD, "Before_ROD");
    m_checkpoints.DumpText(m_settings.m_debug.dump.beforeROD, u"txt");

    kWorkflowLog.Log("Begin ROD");
    CROD detector(&m_header, m_lists.textAreas, m_lists.setAside, &m_settings, &m_formatter.m_hintMan);
    // Only a run with a stored page gives the detector these hints. The lambda keeps the bare
    // pointer, so the stored page must outlive the detector, which is used again below for the
    // reading order.
    if (const StoredPage* stored = m_formatter.StoredPageOfRun()) {
      detector.m_storedReadingPlace = [stored](const NupaLPara& para) { return stored->PlaceOf(para.m_storedLine); };
      detector.m_zonesAreStoredAreas = stored->KeepsDecisions();
    }
    Guarded("Error in rod.DetectLayout!", [&] { DetectLayout(detector); });
    if (Stopped()) return;
    NoteTextInPageState();
    kWorkflowLog.Log("End ROD");
    m_checkpoints.Draw(m_settings.m_debug.draw.afterROD, "After_ROD");
    m_checkpoints.DumpText(m_settings.m_debug.dump.afterROD);

    kWorkflowLog.Log("Begin CPD::PDMainWorkFlow");
    const bool hasText = Guarded("Error in pPD.PDMainWorkFlow!", [&] { DetectParagraphs(); });
    if (Stopped()) return;
    kWorkflowLog.Log("End CPD::PDMainWorkFlow");

    const bool hasOrder = Guarded("Error in rod.DetectReadingOrder!", [&] { detector.DetectReadingOrder(); });
    if (Stopped()) return;
    // A failed step does not end the run, it only spoils this result: with built and hasOrder true
    // but hasText false, the page is not whole, yet the styles are still found. The flag is set
    // before them, so a failure in the style pass does not take it back.
    m_formatter.m_pageIsWhole = built && hasText && hasOrder;
    FindStyles();
  }

 private:
  bool Stopped() const { return m_settings.m_progress.stopped; }

  template <class Step>
  bool Guarded(const char* failureText, Step step, int line = __builtin_LINE()) const {
    return GuardedStoppableStep(kWorkflowLog, m_settings, failureText, step, line);
  }

  void MapFonts() {
    kWorkflowLog.Log("Begin Map Fonts");
    m_checkpoints.DumpText(m_settings.m_debug.dump.beforeFontMapper);
    // This has to come before MappingFonts, which gets the same settings. It only turns the mapper
    // on: a page without such a zone leaves the setting as it is.
    if (NeedsNewFontMapper(m_header)) m_settings.m_fontMap.useNewFM = true;
    const std::vector<ZoneLetters> beyondZones =
        m_formatter.m_storedPage ? m_formatter.m_storedPage->TakeLettersBeyondZones() : std::vector<ZoneLetters>();
    MappingFonts(m_settings, m_header, beyondZones);
  }

  void DetectLayout(CROD& detector) {
    detector.DetectLayout(kLayoutBeginsPercent, kLayoutEndsPercent);
    // Paragraph detection works from these lists, so they are collected again from the logical
    // page once the layout is done. If the layout throws, these lines are skipped and the lists
    // stay as page building left them.
    m_lists.textAreas = CollectTextAreas(detector);
    m_lists.tableAreas = CollectTableAreas(detector);
    m_lists.formFields =
        CollectNodesOfTypes(*detector.m_logPage, {NodeType::CheckBox, NodeType::CircleText, NodeType::InputLine});
  }

  // Reads the lists that DetectLayout has just filled, so it must follow it. A table area alone is
  // enough for the text bit, but only text areas are asked for their direction: a page with
  // nothing but a table gets L_PS_HAS_TEXT and never the vertical bit. Upside-down text counts as
  // vertical here.
  void NoteTextInPageState() {
    if (!m_lists.textAreas.empty() || !m_lists.tableAreas.empty()) m_header.m_pageState |= L_PS_HAS_TEXT;
    for (const Ref<NupaLArea>& area : NodesOf<NupaLArea>(m_lists.textAreas)) {
      if (area->m_txtDirection == L_TD_UPSIDE_DOWN || area->m_txtDirection == L_TD_VERTICAL) {
        m_header.m_pageState |= L_PS_HAS_VERTICAL_TEXT;
      }
    }
  }

  void DetectParagraphs() {
    ParaDetectInput input{.owner = m_formatter.m_physPage,
                          .textAreas = m_lists.textAreas,
                          .tableAreas = m_lists.tableAreas,
                          .pictureAreas = m_lists.pictureAreas,
                          .formFields = m_lists.formFields,
                          .defaultRun = m_formatter.m_physPage->m_default_LFontAttr,
                          .dropFonts = m_lists.dropFonts,
                          .page = &m_header,
                          .normalWorkflow = true,
                          .stored = m_formatter.StoredPageOfRun()};
    m_paraDetector.PDMainWorkFlow(input);
  }

  void FindStyles() {
    m_checkpoints.DumpText(m_settings.m_debug.dump.beforeSTYLE);
    kWorkflowLog.Log("Begin Paragraph Styles");
    bool characterStyles = false, paragraphStyles = false;
    m_settings.GetStyleSwitches(characterStyles, paragraphStyles);
    ParagraphStylePass(m_header, characterStyles, paragraphStyles);
    m_checkpoints.DumpText(m_settings.m_debug.dump.afterSTYLE);
    // Set last, so the bit shows that the style pass returned, even when both switches were off.
    m_header.m_pageState |= L_PS_PAGE_STYLES;
  }

  // Members are initialised in the order of declaration: m_header must stay before m_checkpoints,
  // and m_settings before m_paraDetector, because the later ones are built from them.
  PageFormatterImpl& m_formatter;
  FormatterSettingImpl& m_settings;
  NupaPageHeader& m_header;
  WorkflowCheckpoints m_checkpoints;
  CPD m_paraDetector;
  PageLists m_lists;
};

void FormatEmptyPage(PageFormatterImpl& formatter) {
  kWorkflowLog.Log("Empty Page. There isn't any zone.");
  formatter.m_logPage = StartLogPage(*formatter.m_pageHeader);
  ApplyPageSizeHint(formatter.m_hintMan, *formatter.m_pageHeader);
  formatter.m_pageHeader->m_pageState |= L_PS_PAGE_FORMATTED;
  // A page without zones is a complete result, not a failure.
  formatter.m_pageIsWhole = true;
}

void FormatSimply(PageFormatterImpl& formatter) {
  // Stays empty without a stored page, and PFMain then gets no reading places to go by.
  ZoneReadingPlaces places;
  if (const StoredPage* stored = formatter.StoredPageOfRun()) {
    places = ReadingPlacesOfZones(*formatter.m_physPage, *stored);
    GiveBackTheBlanksOfMarks(*formatter.m_physPage);
  }
  formatter.m_logPage = PFMain(*formatter.m_pageHeader, places);
  // Reached only when nothing above has thrown, so a failure leaves the flag untouched.
  formatter.m_pageIsWhole = true;
}

void TakePage(PageFormatterImpl& formatter, const Ref<NupaPageHeader>& header) {
  // Tested before the first assignment, so a page that is refused changes nothing in the
  // formatter.
  if (!header->m_physPage) throw RECERR::InvalidObject;
  formatter.m_pageHeader = header;
  formatter.m_physPage = header->m_physPage;
  formatter.m_pageImage = FindPageImageNode(*header->m_physPage);
  // This is still the old logical page. DropOldLogPage takes it out of the header, and the empty
  // and simple ways then put the new one in its place.
  formatter.m_logPage = header->m_logPage;
}

// Only in the tree: the stored one goes when the new one is saved over it. Deleted from the store here, it would take
// the text of a page formatted into another page with it, and that of a page whose run fails before it is saved.
void DropOldLogPage(NupaPageHeader& header) {
  // Other bits survive: a state of L_PS_STYLES and L_PS_HAS_TEXT keeps L_PS_HAS_TEXT.
  header.m_pageState &= ~kDocumentPassStates;
  header.RemoveLogPage();
}

}  // namespace

bool NeedsNewFontMapper(const NupaPageHeader& header) {
  // One such zone is enough, and a page without zones gives false.
  return std::ranges::any_of(CollectNodes<NupaPZone>(header), [](const Ref<NupaPZone>& zone) {
    return zone->m_loadedFillingMethod == kFillingNeedsNewFontMapper;
  });
}

void PageFormatterMain(PageFormatterImpl& formatter, const Ref<NupaPageHeader>& header) {
  FormatterSettingImpl& settings = *formatter.m_settings;
  PageDebugSetting& debug = settings.m_debug;
  const WorkflowCheckpoints checkpoints(formatter, *header);

  // A form that cannot be read or converted leaves the page unfit to be stored.
  if (!settings.m_readLFR.empty() && Failed(ReadFormIntoPage(*header, settings.m_readLFR))) {
    kWorkflowLog.Log("Error in ReadFormIntoPage");
    // Returning here, before TakePage and DropOldLogPage, leaves the old logical page in the tree
    // and m_pageIsWhole as the caller had it.
    return;
  }
  checkpoints.DumpText(debug.dump.beforePFMain);
  kWorkflowLog.Log("Begin PageFormatterMain");
  settings.SaveToFile(MakePageDumpPathUtf8(debug.dump, "settingBeforePf", "sts"));
  // A stop left over from an earlier run would otherwise end the normal workflow at its first
  // check.
  settings.m_progress.stopped = false;

  TakePage(formatter, header);
  InitImagePath(settings, formatter.m_pageImage.get());
  SaveDebugPageCopy(debug, *header, formatter.m_pageImage.get());
  checkpoints.BeforeFormatting();
  DropOldLogPage(*header);

  // Asked before the simple setting, so neither of the other two ways ever gets a page without
  // zones.
  if (!FindFirstNodeOfType(*header->m_physPage, NodeType::PZone)) {
    FormatEmptyPage(formatter);
  } else if (settings.m_simplePF) {
    GuardedStep(kWorkflowLog, settings, "Error in PFMain", [&] { FormatSimply(formatter); });
  } else {
    GuardedStep(kWorkflowLog, settings, "Error in NormalWorkflow", [&] { NormalWorkflow(formatter).Run(); });
  }

  formatter.m_hintMan.OnPageChanged(header->m_ownID);
  kWorkflowLog.Log("End PageFormatterMain");
  checkpoints.AfterFormatting();
  // Set after a stopped run too, so this bit does not tell whether the page is fit to be stored;
  // m_pageIsWhole does.
  header->m_pageState |= L_PS_PAGE_FORMATTED;
  // Cleared only after AfterFormatting, whose XML dump still calls CopyImagePath on these
  // settings.
  debug.imagePath = u"";
  debug.pageNumber = PageDebugSetting::kNoNumber;
  formatter.DropPage();
  kWorkflowLog.Log("End PageFormatterMain");
}
