#include "DFormat/headerfooter/apply/ReflowArea.h"

#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaLPara.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "Nupa/physical/NupaPImage.h"
#include "Nupa/table/NupaLPicture.h"
#include "ParaDetect/lines/RecalcLineData.h"
#include "ParaDetect/paragraphs/CalcPara.h"
#include "ParaDetect/paragraphs/FindPara.h"
#include "ParaDetect/paragraphs/LineStatistics.h"
#include "Util/DFTrace.h"
#include "dorvu/Paragraph.h"
#include "dorvu/Picture.h"

namespace {

constexpr uint32_t kRowEnds = L_MU_ENDOFLINE | L_MU_SOFTBREAK | L_MU_ENDOFPARA | L_MU_ENDOFZONE;
// A run that ends with any of these ends its line.
constexpr uint32_t kLineEndingMakeUp = 0xFF & ~L_MU_SOFTHYPHEN;

bool Logged(RECERR code, const char* callText, int line = __builtin_LINE()) {
  return LogStoreResult(code, {kDFFormatterSource, line, callText}) == RECERR::Ok;
}

struct StoreRun {
  LetterArray letters;
  _LS_CHARACTERFORMAT format;
  LS_OBJID fontId;
  LS_OBJID charStyleId;
  uint32_t makeUp = 0;
};

// Runs are made to end where rows do, whatever the last reader of the paragraph asked for, so that each rebuilt line
// is a stored row; the iterator is left as it starts out, ending runs at changes of format only.
std::vector<StoreRun> ReadRuns(LS_OBJID paraId) {
  L_LPSetEndOfTextRun(paraId, kRowEnds, L_FALSE);
  Logged(L_LPInitTextRunIterator(paraId), "L_LPInitTextRunIterator(paraPtr->m_ownID)");
  std::vector<StoreRun> runs;
  StoreRun run;
  _LS_COUNTRANGE range;
  bool isRun = false;
  while (Logged(L_LPNextTextRun(paraId, &range, &isRun), "L_LPNextTextRun(paraPtr->m_ownID, &textRange, &isTextRun)") &&
         isRun) {
    Logged(L_LPGetTextRunFormat(paraId, &run.format, L_FALSE),
           "L_LPGetTextRunFormat (paraPtr->m_ownID, &charFormat, L_FALSE)");
    Logged(L_LPGetTextRunLFontId(paraId, &run.fontId, L_FALSE),
           "L_LPGetTextRunLFontId (paraPtr->m_ownID, &fontId, L_FALSE)");
    Logged(L_LPGetTextRunLCharStyle(paraId, &run.charStyleId),
           "L_LPGetTextRunLCharStyle(paraPtr->m_ownID, &charStyleId)");
    Logged(L_LPGetTextRunMakeUpBits(paraId, &run.makeUp), "L_LPGetTextRunMakeUpBits (paraPtr->m_ownID, &makeUpBits)");
    const _LS_LETTER* letters = nullptr;
    Logged(L_LPGetLetters(paraId, &letters, range), "L_LPGetLetters (paraPtr->m_ownID, &pLetters, textRange)");
    run.letters.clear();
    if (letters && range.high > range.low) run.letters.assign(letters, letters + (range.high - range.low));
    runs.push_back(run);
  }
  L_LPSetEndOfTextRun(paraId, 0, L_FALSE);
  return runs;
}

// The area in the element model, without its page, for as long as it is worked on.
class LoadedArea {
 public:
  explicit LoadedArea(LS_OBJID areaId) { m_area->m_ownID = areaId; }
  LoadedArea(const LoadedArea&) = delete;
  ~LoadedArea() {
    DiscardLine();
    m_area->ReleaseReferences();
  }

  void Reflow(int32_t tabShift, bool dropAttributes) {
    m_area->Load({});
    KeepPictureImages();
    const std::vector<Ref<NupaLPara>> paras = CollectNodes<NupaLPara>(*m_area);
    for (const Ref<NupaLPara>& para : paras) {
      ResetFormat(*para);
      if (dropAttributes) para->m_dParaAttrId = L_NULL_ID;
      RebuildLines(*para);
    }
    CalcLineDistances(*m_area);
    CalcPara({m_area}, nullptr);
    for (const Ref<NupaLPara>& para : paras) {
      RestoreTabs(*para, tabShift);
      KeepMarker(*para);
      // Loading leaves the band out, and writing would clear it.
      L_LPGetPixelRange(para->m_ownID, &para->pixtop, &para->pixbot);
      DropContent(*para);
    }
    m_area->WriteTree(L_NULL_ID, NodeType::None);
  }

 private:
  // The page's images are not loaded, so the pictures would be written back without theirs.
  void KeepPictureImages() const {
    for (const Ref<NupaLPicture>& picture : CollectNodes<NupaLPicture>(*m_area)) {
      picture->m_image = MakeNode<NupaPImage>();
      _LS_SHAPE part;
      L_LPIGetImage(picture->m_ownID, &picture->m_image->m_ownID, &part);
    }
  }

  static void ResetFormat(NupaLPara& para) {
    para.m_OrigFormat = para.m_Format;
    const bool tabbed = !para.m_OrigFormat.Tabs().empty();
    para.m_Format.ClearTabs();
    para.m_Format.set = tabbed ? L_PF_ALIGNMENT : 0;
    para.m_Format.alignment = tabbed ? L_ALIGN_LEFT : L_ALIGN_NOSET;
  }

  // The tab bit is the original's. Only stops that the original had replace those that the format found.
  static void RestoreTabs(NupaLPara& para, int32_t tabShift) {
    if (!para.m_OrigFormat.Has(L_PF_TABS)) return para.m_Format.ClearTabs();
    para.m_Format.set |= L_PF_TABS;
    if (para.m_OrigFormat.Tabs().empty()) return;
    para.m_Format.SetTabs(para.m_OrigFormat.Tabs());
    for (_LS_TAB& tab : para.m_Format.EditTabs()) tab.position += tabShift;
  }

  // A list item's marker lives only in its format: paragraph detection took its letters out of the text, and the
  // format step does not find it again, so clearing it would lose the marker.
  static void KeepMarker(NupaLPara& para) {
    if (!para.m_OrigFormat.Has(L_PF_BULLETS) || para.m_OrigFormat.bullets.type == L_BULT_NONE) return;
    para.m_Format.bullets = para.m_OrigFormat.bullets;
    para.m_Format.set |= L_PF_BULLETS;
  }

  // Only its attributes are to be written. It keeps its place in the tree.
  static void DropContent(NupaLPara& para) {
    const NupaNodePtr parent = para.m_Parent;
    para.ReleaseReferences();
    para.m_Parent = parent;
  }

  void RebuildLines(NupaLPara& para) {
    for (const StoreRun& run : ReadRuns(para.m_ownID)) {
      if (!m_line) {
        m_line = MakeNode<NupaLTextLine>();
        m_line->m_Parent = m_area;
      }
      const int32_t start = m_line->m_letters.Count();
      m_line->m_letters.Append(run.letters);
      CreateChildNode<NupaTextRun>(*m_line)->Assign({start, m_line->m_letters.Count()}, run.format, run.fontId,
                                                    run.charStyleId);
      if (run.makeUp & kLineEndingMakeUp) EndLine(para);
    }
    if (m_line) EndLine(para);
  }

  // A line that would begin a new paragraph takes no part in the format.
  void EndLine(NupaLPara& para) {
    m_line->m_Range = {0, m_line->m_letters.Count()};
    RecalcLineData(*m_line);
    if (TryAppendLine(para, *m_line, m_measures)) m_line.reset();
    DiscardLine();
  }

  void DiscardLine() {
    if (!m_line) return;
    m_line->m_Parent.reset();
    m_line->ReleaseReferences();
    m_line.reset();
  }

  const Ref<NupaLArea> m_area = MakeNode<NupaLArea>();
  Ref<NupaLTextLine> m_line;  // being put together
  ParaLineMeasures m_measures;
};

}  // namespace

void ReflowArea(LS_OBJID areaId, int32_t tabShift, bool dropAttributes) {
  LoadedArea(areaId).Reflow(tabShift, dropAttributes);
}
