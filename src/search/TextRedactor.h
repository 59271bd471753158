// Makes text unrecoverable from one stored page: its words become black bars, in the text and in the page's images.
#pragma once

#include "FontMetrics/FontInfoCache.h"
#include "Nupa/base/NodeOwner.h"
#include "Nupa/base/NupaStorage.h"
#include "search/FindPageText.h"
#include "search/RedactItems.h"
#include "search/RedactionJournal.h"

// The background colour of text that waits to be redacted.
inline constexpr uint32_t kRedactionMark = 0xFE000000;

// It reads a tree of its own, or one that its caller holds, and writes to the store alone. Every operation throws a
// RECERR when it cannot do all of its work; on a page without a logical page there is no work.
class CTextRedactor {
 public:
  explicit CTextRedactor(LS_OBJID logicalPage);
  // For a tree that the caller holds, set up with SetParagraphRange.
  CTextRedactor() = default;

  // The set-ups add to what Run redacts. Letters that no paragraph holds are passed over.

  // A hit: indices of the page's text in reading order, which must lie in the text.
  void InitFromRange(_LS_COUNTRANGE indices);
  // All text that is marked with kRedactionMark.
  void InitFromMarks();
  // Positions on the page.
  void SetTextRange(_LS_COUNTRANGE positions);
  // Positions on the page, within a paragraph of a tree that the caller holds and keeps: the redactor reads the page
  // from that tree, and neither loads nor releases it. In place of every other set-up.
  void SetParagraphRange(const NupaNodePtr& paragraph, _LS_COUNTRANGE positions);

  // Once.
  void Run(RedactionJournal& journal);
  void Run();

 private:
  void LoadPageHeader(LS_OBJID logicalPage);
  bool HasText() const;
  // Positions on the page, which must not overlap.
  void CollectRuns(const TextRanges& ranges);
  void AddRun(const NupaNodePtr& paragraph, _LS_COUNTRANGE range);
  void CollectItems();
  const LetterArray& Letters() const;

  FontInfoCache m_fontCache;
  NupaStorage m_storage;
  NodeOwner m_nodes;
  Ref<NupaPageHeader> m_pageHeader;
  NodeList m_paragraphs;
  std::vector<RedactRun> m_runs;
  RedactItems m_items;
};
