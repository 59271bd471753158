// The steps of paragraph detection in their order, with the checkpoints between them.
#include "FontMapper/CharSpace.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/diag/Checkpoint.h"
#include "Nupa/diag/Quietly.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPImage.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "ParaDetect/CPD.h"
#include "ParaDetect/CellAreas.h"
#include "ParaDetect/ParameterDump.h"
#include "ParaDetect/StoredPage.h"
#include "ParaDetect/TextTree.h"
#include "ParaDetect/Tunables.h"
#include "ParaDetect/TurnText.h"
#include "ParaDetect/lines/CompensateSlope.h"
#include "ParaDetect/lines/KeepStoredLineOrder.h"
#include "ParaDetect/lines/PrepareLines.h"
#include "ParaDetect/lists/AdjustTabulators.h"
#include "ParaDetect/lists/FindBulletedParas.h"
#include "ParaDetect/lists/KeepStoredMarkers.h"
#include "ParaDetect/lists/OrderNumbering.h"
#include "ParaDetect/lists/PolishBulletedParaIndents.h"
#include "ParaDetect/lists/PolishNumbering.h"
#include "ParaDetect/lists/TableFormatter.h"
#include "ParaDetect/paragraphs/CalcPara.h"
#include "ParaDetect/paragraphs/CheckTheParas.h"
#include "ParaDetect/paragraphs/CreateResult.h"
#include "ParaDetect/paragraphs/CutAreas.h"
#include "ParaDetect/paragraphs/FindPara.h"
#include "ParaDetect/paragraphs/IrregularParas.h"
#include "ParaDetect/paragraphs/LinkParagraphs.h"
#include "ParaDetect/paragraphs/ParaLines.h"
#include "ParaDetect/paragraphs/SetAlignment.h"
#include "ParaDetect/spacing/DetectFootnotes.h"
#include "ParaDetect/spacing/FindParagraphCrossRefs.h"
#include "ParaDetect/spacing/LSPlacer.h"
#include "ParaDetect/spacing/SetDropCaps.h"
#include "Util/FeatureSettings.h"
#include "Util/FormatterSettingImpl.h"
#include "Util/LogSource.h"
#include "dorvu/Image.h"
#include "zontak/Images.h"
#include "zontak/KernelSettings.h"

namespace {

constexpr LogSource kLog{"PF", "ParaDetect/ParaDetect"};
constexpr uint32_t kFilledAreaColor = 0xF3F3F3;
constexpr int32_t kUnmeasuredSlope = kMaxCoordinate;

// The paragraphs are good without it, so its failure is never passed on, whatever the settings ask for.
template <class Step>
void OptionalStep(const char* failureText, Step step) {
  try {
    // What the step changed before it threw stays changed; nothing is rolled back here.
    step();
  } catch (...) {
    kLog.Log(failureText);
  }
}

// 0 when it is not known.
int32_t ImageSlope(const NupaPhysPage& page) {
  const Ref<NupaPImage> image = FindPageImageNode(page);
  CPage* pixels = nullptr;
  // The release below belongs to a successful get only, so a page without an image node or with a
  // failed get returns ahead of it.
  if (!image || Failed(L_PIGetOCRHImg(image->m_ownID, &pixels))) return 0;
  // The starting value shows afterwards whether a slope was written. If it is still there, the
  // result is 0, which SetUp takes as nothing to compensate.
  int32_t slope = kUnmeasuredSlope;
  Quietly([&] { ImgAskSlope(pixels, &slope); });
  L_PIReleaseOCRHImg(image->m_ownID);
  return slope == kUnmeasuredSlope ? 0 : slope;
}

// One run of the steps over the input's own list of text areas. The list is held by reference, so
// what is added to it or taken off it here is seen by later steps and by the caller. SetUp takes
// filled areas off and puts cell areas on; Restore reverses both.
class Workflow {
 public:
  // Both pages are null when one area is formatted.
  Workflow(CPD& detector, ParaDetectInput& input, Ref<NupaPhysPage> physPage, Ref<NupaLogPage> logPage)
      : m_detector(detector),
        m_settings(*detector.m_settings),
        m_drawing(m_settings.m_debug.pd.drawOptions),
        m_input(input),
        m_areas(input.textAreas),
        m_physPage(std::move(physPage)),
        m_logPage(std::move(logPage)) {}

  // WriteResult has to follow Restore: only then are the filled areas back in the list and the
  // cell areas gone from it.
  void Run() {
    NodeDumpSetting& dumping = m_settings.m_debug.pd.dumpOptions;
    // These options belong to the settings and not to the run, so they are still set when it is
    // over.
    dumping.excludeTypes.Add(NodeType::Font);
    dumping.letterArrays = true;
    kLog.Log("Begin PDMainWorkFlow");

    SetUp();
    PrepareLines();
    CutAreas();
    FormParagraphs();
    FormatParagraphs();
    PolishParagraphs();
    Restore();
    WriteResult();
    FindCrossReferences();

    kLog.Log("End PDMainWorkFlow");
    Pass("Endof_PDMainWorkFlow");
  }

 private:
  void SetUp() {
    // Ahead of the wrapping, so that the areas made for cells are not tested for a fill and stay
    // in the list.
    HoldFilledAreas();
    // Ahead of the turn below, which takes the same list, so that the text of the cells is turned
    // with the rest.
    WrapCellsInAreas(m_input.tableAreas, m_areas);
    m_drawing.noDescendTypes.Add(NodeType::TextLine);
    m_drawing.excludeTypes.Add(NodeType::Font);
    // Null when one area is formatted. Restore tests the same pointer, so that turning and turning
    // back stay paired.
    if (m_logPage) {
      TurnTextLeftToRight(*m_logPage, m_areas);
      const PageDebugSetting& debug = m_settings.m_debug;
      m_detector.m_debugWindow = OpenCheckpointWindowIf(debug.draw, m_input.page, debug.pd.draw, "PD");
    }
    DumpParametersAtStart(m_settings.m_pd.dumpPath.Get(), m_input);

    // A 0 stands for a straight page as well as for an unknown slope, and in both cases the lines
    // are left as they are.
    const int32_t slope = m_physPage && PdSlopeCompensationEnabled.Value() ? ImageSlope(*m_physPage) : 0;
    if (slope != 0) ForEachArea([slope](NupaLArea& area) { CompensateSlope(area, slope); });
  }

  // Moves the filled areas from m_areas to m_heldAreas, so that the steps working on the list pass
  // them by. Nodes that are no areas stay. The entry is copied to the second list before remove_if
  // drops it from the first.
  void HoldFilledAreas() {
    m_areas.remove_if([this](const NupaNodePtr& node) {
      NupaLArea* area = node.As<NupaLArea>().get();
      if (!area || !IsFilledArea(*area)) return false;
      area->m_backgroundColor = kFilledAreaColor;
      m_heldAreas.push_back(node);
      return true;
    });
  }

  void PrepareLines() {
    // One page's drop capital is no concern of the next page formatted: the box lives for this run only.
    tagRECT dropCapital;
    ForEachArea([&](NupaLArea& area) { ReFreshLines(area, m_detector, dropCapital); });
    // A first run has no stored page, and its lines keep the order that ReFreshLines left.
    if (m_input.stored) ForEachArea([&](NupaLArea& area) { KeepStoredLineOrder(area, *m_input.stored); });
    m_drawing.paraDetails = true;
    Pass("After_ReFreshLines");
    ForEachArea(ProtectDropCapLines);
    Pass("After_ProtectDropCapLines");
    ForEachArea(SetPushedValues);
    Pass("After_SetPushedValues");
    if (m_settings.m_findBullets) {
      OrderNumbering(NumberingList());
      KeepStoredMarkers(NumberingList());
    }
    Pass("After_OrderNumbering");
    // This loop and the next take the list's elements as they are, whereas ForEachArea goes
    // through AreasIn.
    for (const NupaNodePtr& element : m_areas) AdjustTabulators(element, m_input.defaultRun);
    Pass("After_AdjustTabulators");
    for (const NupaNodePtr& element : m_areas) SetDistForLines(*element);
    Pass("After_SetDistForLines");
  }

  void CutAreas() {
    // From here on the drawing stops at paragraphs.
    m_drawing.noDescendTypes.Add(NodeType::Para);
    Step(CutAreasLinesSize, "After_CutAreasLinesSize");
    Step(CutAreasLSP, "After_CutAreasLSP");
    Step(CutAreasDiffLineWidth, "After_CutAreasDiffLineWidth");
    Step(CutAreasByTabulators, "After_CutAreasByTabulators");
    Step(SetLeftSize_DropCap, "After_SetLeftSize_DropCap");
    Step(CutAreasBulletTabsDropped, "After_CutAreasBulletTabsDropped");
    Step(CutAreasLastLine, "After_CutAreasLastLine");
    Step(CutAreasFirstLine, "After_CutAreasFirstLine");
    // Works on the areas as the cuts above left them. It has no checkpoint of its own; the next
    // one, "Before_FindBulletedParas", is the first to show its outcome.
    CutAreasAtStoredParagraphs(m_areas);
  }

  void FormParagraphs() {
    Pass("Before_FindBulletedParas");
    if (m_settings.m_findBullets) FindBulletedParas(m_areas);
    Pass("After_FindBulletedParas");
    // Of the two middle labels, the indents go on here and the pixel range only around "After_UpdateParaLSP", the
    // reverse of their order in the draw setting: that step places the range, and while the range is on the drawing
    // shows nothing else, so that the other order would draw bands at every later checkpoint, in the next runs too,
    // and never the indents.
    m_drawing.paraIndents = true;
    SetAlignmentParas(m_areas, m_input.stored);
    Pass("After_SetAlignmentParas");
    Step(GetBackTheLines, "After_GetBackTheLines");
    FindPara(m_areas);
    // The held areas need paragraphs too, as they return to the list before the result is written.
    // The alignment steps around this one do not get them.
    FindPara(m_heldAreas);
    Pass("After_FindPara");
    SetAlignmentForArea(m_areas, m_input.stored);
    Pass("After_SetAlignmentForArea");
  }

  void FormatParagraphs() {
    CalcPara(m_areas, m_input.defaultRun, {.stored = m_input.stored});
    // CalcPara above went over m_areas only, so the paragraphs of the held areas get their format
    // here.
    for (const NupaNodePtr& area : m_heldAreas) {
      for (const Ref<NupaLPara>& para : ParasOf(*area)) SetPlainFormat(para->m_Format);
    }
    Pass("After_CalcPara");

    Pass("Before_UpdateParaLSP");
    // The letters of a stored page hold its markers spelled back, which may stand as text.
    UpdateParaLSP(m_areas, m_input.defaultRun, m_physPage, m_settings,
                  m_input.stored ? AreaEdges::KeepZonesWhole : AreaEdges::FollowBands);
    m_drawing.paraPixelRange = true;
    Pass("After_UpdateParaLSP");
    m_drawing.paraPixelRange = false;

    CalcPara(m_input.pictureAreas, m_input.defaultRun, {.calcAreaValues = false});
    AddHangingIndentTabs(m_areas, m_input.stored);
    Pass("Before_TableFormat");
    // Runs while the cells still hold their temporary areas, which Restore dissolves.
    OptionalStep("Error in FindTablePara function", [this] { FormatTables(m_input.tableAreas); });
    Pass("After_TableFormat");
  }

  void PolishParagraphs() {
    CalcMostFontSizes(m_areas);
    OptionalStep("Error in IrrergularParas", [this] { IrrergularParas(m_areas); });
    Pass("Before_SetDropCaps");
    SetDropCaps(m_input.dropFonts, m_logPage, m_areas, m_input.defaultRun);

    Pass("Before_LinkParagraphs");
    const Ref<NupaPageHeader> header = m_input.owner->m_Parent.As<NupaPageHeader>();
    // The owner decides here and not m_logPage: an owner that is a physical page has its
    // paragraphs linked even if the run was given no pages.
    if (m_input.owner.Is<NupaPhysPage>() && header && header->m_logPage) LinkParagraphs(*header->m_logPage);
    if (m_input.goesOn) LinkOnAsBefore(m_areas, *m_input.goesOn);
    ForEachArea(MarkTabLineBreaks);

    Pass("Before_ProofingSBSAs");
    Pass("Before_DoPolishNumbering");
    // Not tied to m_findBullets, unlike OrderNumbering and FindBulletedParas.
    DoPolishNumbering(NumberingList());
    Pass("Before_PolishBulletedParaIndents");
    Step(PolishBulletedParaIndents, "After_PolishBulletedParaIndents");

    m_drawing.paraDetails = false;
    Pass("Before_CheckTheParas");
    if (PdCheckTheParasEnabled.Value()) ForEachArea(CheckTheParas);
    // Appended to the file that SetUp began under the same path. Taken ahead of Restore, it shows
    // the cell areas still in place and the text of a page still turned.
    DumpParametersAfterSteps(m_settings.m_pd.dumpPath.Get(), m_input);
  }

  // Undoes the set-up. Character spacing comes between: it needs the real cells, with their text still turned.
  void Restore() {
    // Once the cell areas are off the list, TurnTextBack can no longer find the cells' text
    // through m_areas, so it gets this record of nodes and directions as well.
    const std::vector<DirectedNode> cellContent = DissolveCellAreas(m_areas);
    if (m_logPage) CalcCharSpace(m_logPage, &m_settings);
    // FormParagraphs has switched the indents on. The value is kept and put back, so that the
    // later checkpoints draw them as before.
    const bool indents = m_drawing.paraIndents;
    m_drawing.paraStatistics = m_drawing.paraIndents = true;
    Pass("After_CharSpace");
    m_drawing.paraStatistics = false;
    m_drawing.paraIndents = indents;

    Pass("Before_Rotate_back");
    if (m_logPage) TurnTextBack(*m_logPage, m_areas, cellContent);
    // Comes after the turn back, because these areas were not in the list that SetUp turned. The
    // splice empties m_heldAreas and puts them last: with F filled, a list A, F, B comes back as
    // A, B, F.
    m_areas.splice(m_areas.end(), m_heldAreas);
  }

  void WriteResult() {
    Pass("Before_CreateResult");
    CreateResult(*m_input.owner, m_areas, m_input.tableAreas, m_input.formFields, m_input.stored);
    // The page is not null here, since PDMainWorkFlow starts no normal workflow without one.
    if (m_input.normalWorkflow) m_input.page->CalcRange(true);
    Pass("After_CreateResult");
    ForgetLines(m_areas, m_input.tableAreas);
    Pass("After_ForgetLines");
    UpdateZoneRanges(m_areas, m_input.tableAreas);
    Pass("After_ForgetLines");
  }

  void FindCrossReferences() {
    // Starts as false, so that a getter that writes nothing leaves the search off.
    bool wanted = false;
    m_settings.GetCrossrefFind(wanted);
    if (!wanted) return;
    FindParagraphCrossRefs(m_input.owner, m_areas);
    FindParagraphCrossRefs(m_input.owner, m_input.tableAreas);
    // Either condition is enough, but only within a wanted search: the mode flag alone does not
    // get past the return above.
    if (IsWordProcessorMode() || (CurrentDocFormatMode() & DFM_CrossrefFind) != 0) {
      DetectFootnotes(m_input.owner, m_areas, m_input.tableAreas);
    }
  }

  // On a page the numbering steps get the children of the logical page. Holding the filled areas
  // back changes m_areas only, not this list.
  const NodeList& NumberingList() const { return m_logPage ? m_logPage->m_list : m_areas; }

  template <class AreaStep>
  void ForEachArea(AreaStep step) {
    for (const Ref<NupaLArea>& area : AreasIn(m_areas)) step(*area);
  }

  // For steps that need nothing but the list. Those that also take the default run, the stored
  // page or the settings are called directly and followed by a Pass of their own.
  void Step(void (*step)(const NodeList&), std::string_view checkpoint) {
    step(m_areas);
    Pass(checkpoint);
  }

  // The drawing options go along as they stand at the moment of the call, which is why the steps
  // switch flags of m_drawing right around a checkpoint.
  void Pass(std::string_view checkpoint) const {
    ShowCheckpoint(m_settings.m_debug, m_settings.m_debug.pd, checkpoint, m_logPage, m_detector.m_debugWindow);
  }

  CPD& m_detector;
  // Has to be declared ahead of m_drawing, which is initialised from it: members are initialised
  // in the order of their declaration.
  FormatterSettingImpl& m_settings;
  // Part of the settings: a flag that a step leaves on is still on in the next run with them.
  NodeDrawSetting& m_drawing;
  ParaDetectInput& m_input;
  // The same list as m_input.textAreas, so the dumps that read the input see the changes made
  // through it.
  NodeList& m_areas;
  NodeList m_heldAreas;  // those of filled zones, which only get a plain paragraph for each line
  const Ref<NupaPhysPage> m_physPage;
  const Ref<NupaLogPage> m_logPage;
};

}  // namespace

// One area is formatted without any pages. A whole page needs its header, a logical page, which is
// made here if there is none, and a physical page. Where one of them is lacking, no step runs and
// the input stays as it was, though the logical page may have been made by then.
void CPD::PDMainWorkFlow(ParaDetectInput& input) {
  if (!input.normalWorkflow) return Workflow(*this, input, nullptr, nullptr).Run();
  if (!input.page) return;
  const Ref<NupaLogPage> logPage = input.page->GetOrCreateLogPage();
  if (logPage && input.page->m_physPage) Workflow(*this, input, input.page->m_physPage, logPage).Run();
}
