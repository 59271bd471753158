#include "editing/KeepParagraphLinks.h"

#include <algorithm>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

#include "Nupa/base/Letters.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/base/StoreCall.h"
#include "Nupa/base/StoreNodes.h"
#include "Nupa/logical/NupaLPara.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "dorvu/Store.h"
#include "editing/undo/NodeUndoElements.h"

namespace {

// A letter is known by its place and its code: an edit that makes a zone anew gives it copies of the page's letters.
using LetterKey = std::tuple<int32_t, int32_t, int32_t, int32_t, char16_t>;

LetterKey KeyOf(const _LS_LETTER& letter) { return {letter.l, letter.t, letter.r, letter.b, letter.charCode}; }

std::optional<LetterKey> FirstShownLetter(const NupaLPara& para, const LetterArray& letters) {
  const int32_t end = std::min(para.m_Range.high, letters.Count());
  for (int32_t position = std::max(para.m_Range.low, 0); position < end; ++position) {
    const _LS_LETTER& letter = letters[position];
    if (IsShownCode(letter.charCode)) return KeyOf(letter);
  }
  return std::nullopt;
}

std::optional<_LS_LETTER> LastShownLetter(const NupaLPara& para, const LetterArray& letters) {
  const int32_t begin = std::max(para.m_Range.low, 0);
  for (int32_t position = std::min(para.m_Range.high, letters.Count()) - 1; position >= begin; --position) {
    if (IsShownCode(letters[position].charCode)) return letters[position];
  }
  return std::nullopt;
}

// The paragraph that the link names, before and after the edit; the link reaches the store when the message ends, and
// one taken away is taken away there at once.
class CParagraphLinkUndoElement final : public CNodeUndoElement {
 public:
  CParagraphLinkUndoElement(const Ref<NupaLPara>& para, Ref<NupaLPara> after)
      : CNodeUndoElement(UndoKind::Modify, para), m_before(para->m_para2Link), m_after(std::move(after)) {}

  void Undo(CRTPageFormatter& editor) override { Apply(editor, m_before); }
  void Redo(CRTPageFormatter& editor) override { Apply(editor, m_after); }

 private:
  void Apply(CRTPageFormatter& editor, const Ref<NupaLPara>& link) {
    NupaLPara& para = *m_node->As<NupaLPara>();
    para.m_para2Link = link;
    if (para.IsInStore() && !IdOrNull(link)) NUPA_STORE_CALL(L_LPSetNextLPara(para.m_ownID, L_NULL_ID));
    para.SaveLinks();
    editor.ReportModified(m_node);
  }

  Ref<NupaLPara> m_before, m_after;
};

// The paragraph that took the text of the one that `from` went on in and that left the page: of a text area, since only
// such a paragraph goes on from a column to the next, beginning with the same letter, and gone on in from no other
// paragraph. Not `from` itself, which may hold that text now.
Ref<NupaLPara> CopyOf(const NupaLPara& from, const std::vector<Ref<NupaLPara>>& paras,
                      const std::set<const NupaLPara*>& linkedTo, const LetterArray& letters) {
  const std::optional<LetterKey> first = FirstShownLetter(*from.m_para2Link, letters);
  if (!first) return nullptr;
  for (const Ref<NupaLPara>& para : paras) {
    if (para.get() == &from || linkedTo.contains(para.get()) || !para->m_Parent.Is(NodeType::Area)) continue;
    if (FirstShownLetter(*para, letters) == first) return para;
  }
  return nullptr;
}

// The store keeps each link twice, as the next paragraph of one and the previous of the other, and the model only the
// first: a paragraph that went on from one that the edit took away, with its area or zone, still names it as its
// previous. This takes that name away, and undo writes it back.
class CPreviousParagraphUndoElement final : public CNodeUndoElement {
 public:
  CPreviousParagraphUndoElement(const Ref<NupaLPara>& para, LS_OBJID before)
      : CNodeUndoElement(UndoKind::Modify, para), m_before(before) {}

  void Undo(CRTPageFormatter&) override { Apply(m_before); }
  void Redo(CRTPageFormatter&) override { Apply(L_NULL_ID); }

 private:
  void Apply(LS_OBJID previous) {
    const LS_OBJID para = m_node->m_ownID;
    if (!para.IsNull()) NUPA_STORE_CALL(L_LPSetPrevLPara(para, previous));
  }

  LS_OBJID m_before;
};

// The previous paragraph that the store names for this one, where that is no longer in the store.
std::optional<LS_OBJID> RemovedPrevious(const NupaLPara& para) {
  if (!para.IsInStore()) return std::nullopt;
  LS_OBJID previous = L_NULL_ID;
  if (Failed(NUPA_STORE_CALL(L_LPGetPrevLPara(para.m_ownID, &previous))) || previous.IsNull() ||
      L_IsValidObj(previous)) {
    return std::nullopt;
  }
  return previous;
}

}  // namespace

void KeepParagraphLinks(CRTPageFormatter& editor) {
  if (!editor.m_logPage || !editor.m_physPage) return;
  const std::vector<Ref<NupaLPara>> paras = CollectNodes<NupaLPara>(*editor.m_logPage);
  std::set<const NupaLPara*> onPage, linkedTo;
  for (const Ref<NupaLPara>& para : paras) onPage.insert(para.get());
  for (const Ref<NupaLPara>& para : paras) {
    if (para->m_para2Link && onPage.contains(para->m_para2Link.get())) linkedTo.insert(para->m_para2Link.get());
  }
  for (const Ref<NupaLPara>& para : paras) {
    if (!para->m_para2Link || onPage.contains(para->m_para2Link.get())) continue;
    const Ref<NupaLPara> copy = CopyOf(*para, paras, linkedTo, editor.m_physPage->m_letterArray);
    if (copy) linkedTo.insert(copy.get());
    CUndoElement& element = editor.m_undoList.PushFront(std::make_unique<CParagraphLinkUndoElement>(para, copy));
    element.Redo(editor);
  }
  for (const Ref<NupaLPara>& para : paras) {
    const std::optional<LS_OBJID> removed = RemovedPrevious(*para);
    if (!removed) continue;
    CUndoElement& element =
        editor.m_undoList.PushFront(std::make_unique<CPreviousParagraphUndoElement>(para, *removed));
    element.Redo(editor);
  }
}

std::vector<NupaLArea::GoesOn> ShownParagraphLinks(const NupaLogPage& logPage, const LetterArray& pageLetters) {
  std::vector<NupaLArea::GoesOn> links;
  for (const Ref<NupaLPara>& para : CollectNodes<NupaLPara>(logPage)) {
    if (!para->m_para2Link) continue;
    if (const std::optional<_LS_LETTER> end = LastShownLetter(*para, pageLetters)) {
      links.push_back({*end, para->m_para2Link});
    }
  }
  return links;
}

void NoteWhereTextGoesOn(const CRTPageFormatter& editor, NupaLArea& area) {
  if (!area.IsText()) return;
  for (const NupaLArea::GoesOn& link : editor.m_linksBefore) {
    const LetterKey end = KeyOf(link.end);
    const auto isEnd = [&end](const _LS_LETTER& letter) { return KeyOf(letter) == end; };
    if (std::ranges::any_of(area.m_letterArray, isEnd)) {
      area.m_goesOn = link;
      return;
    }
  }
}
