// The undo elements for the page's letters, the ranges that index them, and what a redaction changes beside them.
#pragma once

#include "Nupa/base/LetterArray.h"
#include "editing/undo/NodeUndoElements.h"
#include "search/RedactionJournal.h"

// A span of the page's letters; undo and redo exchange it with the copy.
class CModifyLetterArrayUndoElement final : public CUndoElement {
 public:
  // As the span's end: the rest of the page, which may grow and shrink.
  static constexpr int32_t kToPageEnd = -1;

  CModifyLetterArrayUndoElement(Ref<NupaPhysPage> page, _LS_COUNTRANGE span, UndoReport report = UndoReport::Notify);
  void Undo(CRTPageFormatter& editor) override;
  void Redo(CRTPageFormatter& editor) override { Undo(editor); }

 private:
  Ref<NupaPhysPage> m_physPage;  // null for a span that is not on the page
  _LS_COUNTRANGE m_span;
  LetterArray m_letters;
  UndoReport m_notify;
};

// A text has changed its length, and the ranges behind it have followed. Paragraphs, word information and the spared
// nodes are left to elements of their own.
class CRangeShiftUndoElement final : public CUndoElement {
 public:
  CRangeShiftUndoElement() : CUndoElement(UndoKind::RangeShift) {}
  void Set(NupaNodePtr root, _LS_COUNTRANGE oldRange, _LS_COUNTRANGE newRange, NodeSet spared = {},
           UndoReport report = UndoReport::Notify);
  void Undo(CRTPageFormatter& editor) override { Shift(editor, m_newRange.high, m_oldRange.high); }
  void Redo(CRTPageFormatter& editor) override { Shift(editor, m_oldRange.high, m_newRange.high); }

 private:
  void Shift(CRTPageFormatter& editor, int32_t from, int32_t to) const;

  NupaNodePtr m_root;
  _LS_COUNTRANGE m_oldRange;
  _LS_COUNTRANGE m_newRange;
  NodeSet m_spared;
  UndoReport m_notify = UndoReport::Notify;
};

// The pixels and other traces that a redaction has cleared. It must be older than the element that holds the letters.
class CPictureReplaceModifyUndoElement final : public CUndoElement {
 public:
  explicit CPictureReplaceModifyUndoElement(Ref<NupaPhysPage> page)
      : CUndoElement(UndoKind::PictureReplace), m_physPage(std::move(page)) {}
  RedactionJournal& Journal() { return m_journal; }
  void Undo(CRTPageFormatter& editor) override;
  void Redo(CRTPageFormatter& editor) override;
  // The traces may lie on other pages, in the document's headers and footers and on its virtual page, which others
  // may have changed since.
  std::string WhyNot(UndoStep step, std::set<std::string>& taken) const override {
    return step == UndoStep::Undo ? m_journal.WhyNotUndo(taken) : m_journal.WhyNotRedo(taken);
  }

 private:
  void Step(void (RedactionJournal::*step)() const);

  Ref<NupaPhysPage> m_physPage;
  RedactionJournal m_journal;
};
