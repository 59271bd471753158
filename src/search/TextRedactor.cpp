#include "search/TextRedactor.h"

#include <algorithm>

#include "Nupa/base/NodeTree.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPImage.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "dorvu/Object.h"
#include "search/RedactImage.h"
#include "search/RedactTraces.h"
#include "search/RedactionFailures.h"
#include "search/ReplaceText.h"

CTextRedactor::CTextRedactor(LS_OBJID logicalPage) { LoadPageHeader(logicalPage); }

// A page without a logical page has no text to redact: the set-ups then find nothing, and Run does nothing.
void CTextRedactor::LoadPageHeader(LS_OBJID logicalPage) {
  if (L_GetObjType(logicalPage) != L_OT_LOGICALPAGE) return;
  LS_OBJID page;
  ThrowIfFailed(L_LOGetParentId(logicalPage, &page));

  const NodeOwner::Scope scope(m_nodes);
  m_storage.m_fontCache = &m_fontCache;
  m_pageHeader = NupaPageHeader::LoadFromPage(page, &m_storage);
  if (m_pageHeader->m_logPage && m_pageHeader->m_physPage)
    m_paragraphs = CollectNodesOfType(*m_pageHeader->m_logPage, NodeType::Para);
}

const LetterArray& CTextRedactor::Letters() const { return m_pageHeader->m_physPage->m_letterArray; }

bool CTextRedactor::HasText() const { return m_pageHeader && m_pageHeader->m_logPage; }

// The paragraphs are found by the reading order of the stored page, as the search found the hit.
void CTextRedactor::InitFromRange(_LS_COUNTRANGE indices) {
  if (!HasText()) return;
  CollectRuns(CFindPageText(m_pageHeader->m_ownID).SplitIndexRange(indices));
}

void CTextRedactor::InitFromMarks() {
  if (!HasText()) return;
  TextRanges ranges;
  for (const Ref<NupaTextRun>& run : CollectNodes<NupaTextRun>(*m_pageHeader->m_logPage)) {
    if (run->m_charFormat.backgroundColor == kRedactionMark) AddTextRange(ranges, run->m_Range);
  }
  CollectRuns(ranges);
}

void CTextRedactor::SetTextRange(_LS_COUNTRANGE positions) { CollectRuns({positions}); }

void CTextRedactor::SetParagraphRange(const NupaNodePtr& paragraph, _LS_COUNTRANGE positions) {
  m_pageHeader = paragraph->FindAncestor<NupaPageHeader>();
  m_paragraphs.clear();
  m_runs.clear();
  if (!m_pageHeader || !m_pageHeader->m_logPage || !m_pageHeader->m_physPage) return;
  m_paragraphs = CollectNodesOfType(*m_pageHeader->m_logPage, NodeType::Para);
  AddRun(paragraph, positions);
}

void CTextRedactor::CollectRuns(const TextRanges& ranges) {
  for (const _LS_COUNTRANGE range : ranges) {
    for (const NupaNodePtr& paragraph : m_paragraphs) AddRun(paragraph, range);
  }
}

void CTextRedactor::AddRun(const NupaNodePtr& paragraph, _LS_COUNTRANGE range) {
  const _LS_COUNTRANGE own = paragraph->m_Range;
  // A paragraph may claim letters beyond the page's last one, which would be read past the end of the letters.
  const _LS_COUNTRANGE shared{std::max(range.low, own.low), std::min({range.high, own.high, Letters().Count()})};
  if (own.low >= 0 && shared.low < shared.high) m_runs.push_back({paragraph, shared});
}

void CTextRedactor::CollectItems() {
  for (const RedactRun& run : m_runs) m_items.Collect(run, Letters());
  m_runs.clear();
  std::ranges::stable_sort(m_items.words, RedactItemLess);
}

void CTextRedactor::Run(RedactionJournal& journal) {
  CollectItems();
  if (m_items.words.empty() && m_items.gaps.empty()) return;
  ChooseReplacementLengths(m_items.words, m_fontCache);

  RedactionFailures failures;
  // The traces are found at the positions that the letters have before the text is replaced.
  failures.Attempt([&] { ClearTracesOfWords(m_pageHeader->m_ownID, m_items.words, m_paragraphs, journal); });
  failures.Attempt([&] { ReplaceText(m_pageHeader->m_ownID, m_items, Letters()); });
  if (const Ref<NupaPImage> image = FindPageImageNode(*m_pageHeader->m_physPage)) {
    failures.Attempt([&] { FillImage(image->m_ownID, m_items.words, Letters(), journal); });
  }
  failures.ThrowFirst();
}

void CTextRedactor::Run() {
  RedactionJournal discarded;
  Run(discarded);
}
