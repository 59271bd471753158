#include "DFormat/styles/StyleSelector.h"

#include <string_view>

#include "DFormat/cluster/DFStyleParams.h"
#include "DFormat/core/CPageInfo.h"
#include "DFormat/core/CheckedOpen.h"
#include "DFormat/styles/StyleTypeSelection.h"
#include "Nupa/geometry/Units.h"
#include "dorvu/DocumentStyles.h"
#include "dorvu/Paragraph.h"
#include "dorvu/Styles.h"
#include "morvat/Formatter.h"

namespace {

constexpr DFReporter kReporter(kStyleSelectorSource);
constexpr TraceLog kTrace(TraceModule::DocFormatter, kStyleSelectorSource);

constexpr uint32_t kMinUntrimmedRun = 5;  // characters

void EndLineWithPara(LS_OBJID paraId) {
  TraceObjId(kTraceSummary, "paraId", paraId);
  kTrace.Line(kTraceSummary, "");
}

void TraceIfSpecial(const CPageInfo& page, const DFParaInfo& para) {
  for (const DFParaInfoMap* copies : {&page.m_footerstore, &page.m_headerstore}) {
    const auto copy = copies->Find(para.Key());
    if (copy == copies->end() || !IsHeaderFooterGroupType(copy->original)) continue;
    kTrace.Piece(kTraceSummary, "Para is special (original = %d): ", copy->original);
    return EndLineWithPara(para.id);
  }
}

void TraceBrokenChain(const char* text, const LinkedParaInfo& member) {
  kTrace.Piece(kTraceSummary, text);
  EndLineWithPara(member.paraInfo->id);
}

// Of the current run. A short one counts without its trailing blanks.
uint32_t CountedLength(LS_OBJID paraId, _LS_COUNTRANGE range) {
  const auto length = static_cast<uint32_t>(range.high - range.low);
  const char16_t* text = nullptr;
  if (length >= kMinUntrimmedRun || L_LPGetTextRunText(paraId, &text) != RECERR::Ok || text == nullptr) return length;
  return static_cast<uint32_t>(std::u16string_view(text).find_last_not_of(u"\r\n\t ") + 1);
}

DFStyleFinderCharFormat2 ReadCurrentRun(LS_OBJID paraId, _LS_COUNTRANGE range, const OldCharStyle& oldStyle) {
  DFStyleFinderCharFormat2 run;
  LS_OBJID fontId;
  _LS_FONTATTR font;
  kReporter.Check(L_LPGetTextRunFormat(paraId, &run, false), "L_LPGetTextRunFormat(paraId, &aCharFormat, L_FALSE)");
  kReporter.Check(L_LPGetTextRunLFontId(paraId, &fontId, false), "L_LPGetTextRunLFontId(paraId, &fontId, L_FALSE)");
  if (fontId) {
    kReporter.Check(L_LFGetAttr(fontId, &font), "L_LFGetAttr(fontId, &fontAttr)");
  } else if (oldStyle.dFontId) {
    kReporter.Check(L_DFGetAttr(oldStyle.dFontId, &font), "L_DFGetAttr(styleDFontId, &fontAttr)");
  }
  static_cast<NupaFontAttr&>(run) = NupaFontAttr::FromStore(font);
  run.set |= oldStyle.set;
  run.runLength = run.visibleLength = CountedLength(paraId, range);
  return run;
}

// The representative of the heaviest cluster that sets anything; null when there is none.
DFStyleFinderCharFormat2* GetDominantCharFormat(DFCharFindClusterer2& runs) {
  if (runs.m_elements.empty()) return nullptr;
  runs.Compute();
  DFStyleFinderCharFormat2* dominant = nullptr;
  for (auto& cluster : runs.m_clusters) {
    if (!cluster.UpdateRepresentative() || cluster.m_repr.set == 0) continue;
    if (cluster.m_repr.runLength > (dominant ? dominant->runLength : 0)) dominant = &cluster.m_repr;
  }
  return dominant;
}

NupaParaFormat ReadParaFormat(LS_OBJID paraId) {
  CheckedOpen opened(kReporter, paraId, L_LPOpenLPara, L_LPCloseLPara, "L_LPOpenLPara(paraId)");
  _LS_PARAGRAPHFORMAT fromStore;
  kReporter.Check(L_LPGetParFormat(paraId, &fromStore, false), "L_LPGetParFormat(paraId, &aParFormat, L_FALSE)");
  NupaParaFormat format = fromStore;
  opened.Close("L_LPCloseLPara(paraId)");
  return format;
}

bool IsLargeSpace(int32_t space, int32_t fontSize, float limit) {
  if (fontSize == 0) return space > 0;
  return static_cast<float>(double{kFontUnitsPerTwip} * space / fontSize) > limit;
}

}  // namespace

void ApplyIgnoreRules(DFStyleFinderParFormat2& element) {
  const DFStyleParams& params = DFStyleParams::Current();
  const auto ignore = [&](uint32_t field) {
    element.set &= ~field;
    element.ignoreMask |= field;
  };
  if (IsLargeSpace(element.spaceBefore, element.fontSize, params.unsetSpaceBefore)) ignore(L_PF_SPACEBEFORE);
  if (IsLargeSpace(element.spaceAfter, element.fontSize, params.unsetSpaceAfter)) ignore(L_PF_SPACEAFTER);
  if (element.alignment == L_ALIGN_NOSET || element.alignment == L_ALIGN_LEFT) ignore(L_PF_RIGHTINDENT);
  if (element.alignment == L_ALIGN_NOSET || element.alignment == L_ALIGN_RIGHT) ignore(L_PF_LEFTINDENT);
  if (!element.Has(L_PF_FIRSTLINEINDENT)) return;

  if (element.firstLineIndent >= 0) {
    if (static_cast<float>(element.firstLineIndent) < params.metricIndent) element.ignoreMask |= L_PF_FIRSTLINEINDENT;
    return;
  }
  ignore(L_PF_FIRSTLINEINDENT);
  if (!element.Has(L_PF_LEFTINDENT)) return;
  if (element.Has(L_PF_BULLETS)) {
    ignore(L_PF_LEFTINDENT);
  } else {
    element.leftIndent += element.firstLineIndent;
  }
}

bool StyleSelector::UsesCrossRefs() const { return (m_mode & DFM_CrossrefFind) != 0; }

DFStyleType StyleSelector::ParaStyleType(const CPageInfo& page, const DFParaInfo& para) const {
  DFStyleType type = SelectParaStyleType(page, para, UsesCrossRefs());
  if (type == DST_None) type = QueryParaStyleType(m_logdoc, para);
  return type == DST_None ? DST_NumberedBodyText : type;
}

void StyleSelector::SelectPageStyles(CPageInfo& page) {
  for (DFParaInfo& para : page.m_tempparas) {
    TraceIfSpecial(page, para);
    CheckedOpen opened(kReporter, para.id, L_LPOpenLPara, L_LPCloseLPara, "L_LPOpenLPara(paraInfo.id)");
    const DFStyleType type = ParaStyleType(page, para);
    LS_OBJID prevId, nextId;
    kReporter.Check(L_LPGetPrevLPara(para.id, &prevId), "L_LPGetPrevLPara(paraInfo.id, &prevParaId)");
    kReporter.Check(L_LPGetNextLPara(para.id, &nextId), "L_LPGetNextLPara(paraInfo.id, &nextParaId)");
    opened.Close("L_LPCloseLPara(paraInfo.id)");

    if (prevId || nextId) {
      m_linkedParas.try_emplace(para.id, LinkedParaInfo{prevId, nextId, L_NULL_ID, page.m_logicalPage, &para, type});
    } else {
      AddParaElement(page.m_logicalPage, AddDominantCharFormat({para.id}, type), type, para);
    }
  }
}

void StyleSelector::CollectRunFormats(DFCharFindClusterer2& local, LS_OBJID paraId, DFStyleType paraType) {
  const OldCharStyle oldStyle = GetOldDCharStyleSet(paraId);
  _LS_COUNTRANGE range;
  const auto nextRun = [&] {
    bool isRun = false;
    kReporter.Check(L_LPNextTextRun(paraId, &range, &isRun), "L_LPNextTextRun(paraId, &textRange, &isTextRun)");
    return isRun;
  };
  kReporter.Check(L_LPInitTextRunIterator(paraId), "L_LPInitTextRunIterator(paraId)");
  while (nextRun()) {
    const DFStyleFinderCharFormat2 run = ReadCurrentRun(paraId, range, oldStyle);
    if (run.runLength == 0) continue;
    DFStyleType type = SelectCharStyleType(paraId, range, UsesCrossRefs());
    if (type == DST_None) type = paraType;
    (type == DST_NumberedBodyText ? local : m_charClusterers[type]).AddElements(run);
  }
}

DFStyleFinderCharFormat2* StyleSelector::AddDominantCharFormat(const std::vector<LS_OBJID>& paraIds, DFStyleType type) {
  DFCharFindClusterer2 bodyRuns;
  for (const LS_OBJID paraId : paraIds) CollectRunFormats(bodyRuns, paraId, type);
  // The runs of other kinds have gone to their own clusterers; those that look like body text stay here.
  if (type != DST_NumberedBodyText) return nullptr;
  DFStyleFinderCharFormat2* dominant = GetDominantCharFormat(bodyRuns);
  if (dominant == nullptr) return nullptr;
  dominant->paraId = paraIds.front();
  return m_charClusterers[DST_NumberedBodyText].AddElements(*dominant);
}

DFStyleFinderParFormat2* StyleSelector::AddParaElement(LS_OBJID pageId, DFStyleFinderCharFormat2* dominant,
                                                       DFStyleType type, DFParaInfo& para) {
  DFStyleFinderParFormat2 element;
  static_cast<NupaParaFormat&>(element) = ReadParaFormat(para.id);
  element.pageId = pageId;
  element.paraInfo = &para;
  element.paraId = para.id;
  element.weight = static_cast<uint32_t>(para.TextLength());
  element.charFormat = dominant;
  element.InitFontSize();
  ApplyIgnoreRules(element);

  DFStyleFinderParFormat2* added = m_paraClusterers[type].AddElements(element);
  if (dominant != nullptr) dominant->paraElement = added;
  return added;
}

void StyleSelector::ProcessLinkedParas() {
  for (auto& [id, member] : m_linkedParas) {
    if (member.visited) continue;
    LinkedParaInfo* head = FindHead(member);
    // A link that is not returned can lead to a chain that is done.
    if (head == nullptr || head->element != nullptr) continue;
    if (const Chain chain = WalkChain(*head); !chain.empty()) AddLinkedParaElements(chain);
  }
}

// A walk that is longer than the map has run into a cycle, and ends as at a missing link.
LinkedParaInfo* StyleSelector::FindHead(LinkedParaInfo& member) {
  LinkedParaInfo* current = &member;
  for (size_t steps = 0; current->prevId; ++steps) {
    const auto previous = m_linkedParas.find(current->prevId);
    if (previous == m_linkedParas.end() || steps == m_linkedParas.size()) {
      TraceBrokenChain("LINKED PARA ERROR: no prevId for ", *current);
      return nullptr;
    }
    current = &previous->second;
  }
  return current;
}

StyleSelector::Chain StyleSelector::WalkChain(LinkedParaInfo& head) {
  for (Chain chain{&head};;) {
    LinkedParaInfo& current = *chain.back();
    current.visited = true;
    current.headId = head.paraInfo->id;
    if (!current.nextId) return chain;
    const auto next = m_linkedParas.find(current.nextId);
    if (next == m_linkedParas.end() || chain.size() == m_linkedParas.size()) {
      TraceBrokenChain("LINKED PARA ERROR: no nextId for ", current);
      return {};
    }
    chain.push_back(&next->second);
  }
}

void StyleSelector::AddLinkedParaElements(const Chain& chain) {
  const DFStyleType type = chain.front()->styleType;
  std::vector<LS_OBJID> paraIds;
  for (const LinkedParaInfo* member : chain) paraIds.push_back(member->paraInfo->id);
  DFStyleFinderCharFormat2* dominant = AddDominantCharFormat(paraIds, type);
  // Each paragraph keeps its own page: under the page on which the chain ends, a paragraph of an earlier page would
  // get a logical style of another page than its own.
  for (LinkedParaInfo* member : chain) {
    member->element = AddParaElement(member->pageId, dominant, type, *member->paraInfo);
    member->element->linked = true;
  }
}
