#include "editing/undo/TextUndoElements.h"

#include "DFormat/core/ObjIds.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/base/StoreCall.h"
#include "Nupa/physical/NupaPImage.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "core/KeptFormatter.h"
#include "dorvu/Image.h"
#include "dorvu/PhysicalPage.h"
#include "dorvu/Zone.h"
#include "editing/CRTPageFormatter.h"
#include "editing/NodeLookup.h"
#include "editing/StoreSync.h"
#include "zontak/CPage.h"

namespace {

LetterArray LettersOfSpan(const LetterArray& letters, _LS_COUNTRANGE span) {
  const bool open = span.high == CModifyLetterArrayUndoElement::kToPageEnd;
  const std::span<const _LS_LETTER> slice = letters.Slice(span.low, open ? letters.Count() : span.high);
  return LetterArray(slice.begin(), slice.end());
}

// The thumbnail is made again from the picture as the undo or the redo leaves it, whether or not they put pixels
// back. A picture that cannot be read has none to drop.
void DropThumbnail(const NupaPhysPage& page) {
  const Ref<NupaPImage> image = FindPageImageNode(page);
  CPage* kernel = nullptr;
  if (!image || Failed(L_PIGetHImg(image->m_ownID, &kernel))) return;
  const OpenedObject lent(image->m_ownID, L_PIReleaseHImg);
  kernel->DropImage(IMAGEINDEX::Thumbnail);
}

// A picture made of text keeps that text's range in the store alone: the model holds none for it. The store moved it
// with the letters that the edit took or gave, and undo and redo put the letters back without the store's help, so
// they move the range too, or it names the letters of the zones before it, or letters past the page's end.
void ShiftRangeOfStoreOnly(const NupaPZone& zone, int32_t from, int32_t to) {
  if (!zone.IsInStore() || IsPlainTextZone(zone.m_zoneType) || IsTableZone(zone.m_zoneType)) return;
  _LS_COUNTRANGE range;
  ThrowIfFailed(L_PZGetRange(zone.m_ownID, &range));
  if (range.high <= range.low || range.high < from) return;
  if (range.low >= from) range.low += to - from;
  range.high += to - from;
  ThrowIfFailed(L_PZSetRange(zone.m_ownID, range));
}

}  // namespace

CModifyLetterArrayUndoElement::CModifyLetterArrayUndoElement(Ref<NupaPhysPage> page, _LS_COUNTRANGE span,
                                                             UndoReport report)
    : CUndoElement(UndoKind::ModifyLetterArray), m_span(span), m_notify(report) {
  const int32_t count = page->m_letterArray.Count();
  const int32_t end = span.high == kToPageEnd ? count : span.high;
  if (span.low < 0 || span.low > end || end > count) return;
  m_letters = LettersOfSpan(page->m_letterArray, span);
  m_physPage = std::move(page);
}

void CModifyLetterArrayUndoElement::Undo(CRTPageFormatter& editor) {
  if (!m_physPage) return;
  LetterArray& letters = m_physPage->m_letterArray;
  const LetterArray saved = std::exchange(m_letters, LettersOfSpan(letters, m_span));
  const int32_t end = m_span.low + saved.Count();
  if (m_span.high == kToPageEnd || end > letters.Count()) letters.resize(end);
  std::ranges::copy(saved, letters.begin() + m_span.low);
  ThrowIfFailed(L_PPGSetLetters(m_physPage->m_ownID, letters.data(), letters.Count()));
  if (m_notify == UndoReport::Notify) editor.ReportModified(m_physPage);
}

void CRangeShiftUndoElement::Set(NupaNodePtr root, _LS_COUNTRANGE oldRange, _LS_COUNTRANGE newRange, NodeSet spared,
                                 UndoReport report) {
  m_root = std::move(root);
  m_oldRange = oldRange;
  m_newRange = newRange;
  m_spared = std::move(spared);
  m_notify = report;
}

void CRangeShiftUndoElement::Shift(CRTPageFormatter& editor, int32_t from, int32_t to) const {
  if (!m_root || from == to) return;
  NodeList nodes;
  CollectDescendantsExceptType(*m_root, NodeType::Para, nodes);
  for (const NupaNodePtr& node : nodes) {
    if (const Ref<NupaPZone> zone = node.As<NupaPZone>()) ShiftRangeOfStoreOnly(*zone, from, to);
    _LS_COUNTRANGE& range = node->m_Range;
    // A range that starts where the changed text ended lies behind it, and one that ends there holds it: both
    // follow, or undo would leave ranges that overlap the text or stop short of it.
    if (range.high <= range.low || range.high < from) continue;
    if (node.Is(NodeType::PWordInfo) || m_spared.contains(node)) continue;
    if (range.low >= from) range.low += to - from;
    range.high += to - from;
    WriteNode(*node);
    if (m_notify == UndoReport::Notify) editor.ReportModified(node);
  }
}

void CPictureReplaceModifyUndoElement::Undo(CRTPageFormatter&) { Step(&RedactionJournal::Undo); }

void CPictureReplaceModifyUndoElement::Redo(CRTPageFormatter&) { Step(&RedactionJournal::Redo); }

void CPictureReplaceModifyUndoElement::Step(void (RedactionJournal::*step)() const) {
  FollowingHeadersAndFooters(
      MakeStorageId(m_physPage->m_ownID.sectionId), [&] { (m_journal.*step)(); },
      [&] {
        DropThumbnail(*m_physPage);
        ReloadLetters(*m_physPage);
      });
}
