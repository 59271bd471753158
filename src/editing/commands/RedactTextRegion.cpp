// Redacts a stretch of text undoably. The redactor changes the store alone, so all that it may touch is recorded
// beforehand and read back afterwards.
#include "DFormat/core/ObjIds.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/logical/NupaLCrossRef.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "core/KeptFormatter.h"
#include "editing/NodeLookup.h"
#include "editing/StoreSync.h"
#include "editing/commands/LayoutCommands.h"
#include "editing/undo/TextUndoElements.h"
#include "search/TextRedactor.h"

namespace {

// Words are redacted whole, so the change may reach to the ends of the object's paragraph.
_LS_COUNTRANGE ReachOf(NupaNode& object) {
  const NupaNodePtr paragraph = object.FindAncestorOfType(NodeType::Para);
  return paragraph ? paragraph->m_Range : object.CalcRange(false);
}

void RecordParagraphs(CRTPageFormatter& editor, const NupaNodePtr& object, int32_t start) {
  for (const NupaNodePtr& paragraph : CollectNodesOfType(*editor.m_logPage, NodeType::Para)) {
    const bool endsBefore = paragraph->m_Range.low < start && paragraph->m_Range.high <= start;
    // A link loses its target wherever it stands.
    if (endsBefore && !HasChildOfType(*paragraph, NodeType::CrossRef)) continue;
    editor.m_undoList.NewModifySubTreeElement(paragraph, paragraph == object ? UndoReport::Notify : UndoReport::Quiet);
  }
}

bool FollowsShift(const NupaNode& node, _LS_COUNTRANGE reach) {
  const auto [low, high] = node.m_Range;
  const auto isInside = [reach](int32_t bound) { return bound > reach.low && bound < reach.high; };
  return !node.Is(NodeType::PWordInfo) && !isInside(low) && !isInside(high) && (low < 0 || low < high);
}

// The words, and the zones and cells whose ranges no simple shift would restore.
NodeSet RecordRanges(CRTPageFormatter& editor, _LS_COUNTRANGE reach) {
  NodeList nodes;
  CollectDescendantsExceptType(*editor.m_physPage, NodeType::Para, nodes);
  NodeSet recorded;
  for (const NupaNodePtr& node : nodes) {
    if (FollowsShift(*node, reach)) continue;
    editor.m_undoList.NewModifyElement(node, UndoReport::Quiet);
    recorded.insert(node);
  }
  return recorded;
}

void TakeOverText(NupaNode& node, const NupaStorage& fromStore) {
  if (const NupaNodePtr twin = fromStore.FindNode(node.m_ownID)) {
    node.m_Range = twin->m_Range;
    if (node.Is(NodeType::PWordInfo)) node.CopyAttributes(twin);
    if (NupaLCrossRef* link = node.As<NupaLCrossRef>()) link->m_URL = twin.As<NupaLCrossRef>()->m_URL;
  }
  for (const NupaNodePtr& child : node.m_list) TakeOverText(*child, fromStore);
}

// In place: the areas and the undo history refer to these very nodes.
void RefreshText(NupaPageHeader& page) {
  {
    const ScopedNodeOwner twins;
    NupaStorage fromStore;
    NupaPageHeader::LoadFromPage(page.m_ownID, &fromStore);
    TakeOverText(page, fromStore);
  }
  ReloadLetters(*page.m_physPage);
  ReloadTextRuns(page);
}

}  // namespace

void RedactTextRegion(CRTPageFormatter& editor, LS_OBJID id, _LS_COUNTRANGE offsets) {
  const NupaNodePtr object = FindNodeById(id, *editor.m_logPage);
  if (!object) return editor.AddResult(RECERR::InvalidObject);
  const _LS_COUNTRANGE own = object->CalcRange(false);
  // Offsets that reach outside the object would black out the text of others.
  if (own.low < 0 || offsets.low < 0 || offsets.low > offsets.high || offsets.high > own.high - own.low) {
    return editor.AddResult(RECERR::InvalidArgument);
  }
  const _LS_COUNTRANGE region{own.low + offsets.low, own.low + offsets.high};
  const _LS_COUNTRANGE reach = ReachOf(*object);
  const LetterArray& letters = editor.m_physPage->m_letterArray;
  const int32_t oldCount = letters.Count();

  CUndoList& history = editor.m_undoList;
  auto& shift = history.NewRangeShiftElement();
  auto& traces = history.NewPictureReplaceModifyElement(editor.m_physPage);
  RecordParagraphs(editor, object, region.low);
  const NodeSet recorded = RecordRanges(editor, reach);
  history.NewModifyLetterArrayElement(
      editor.m_physPage, _LS_COUNTRANGE{reach.low, CModifyLetterArrayUndoElement::kToPageEnd}, UndoReport::Quiet);

  // A redaction in a running header may part the page from the others of its document header.
  FollowingHeadersAndFooters(
      MakeStorageId(editor.m_physPage->m_ownID.sectionId),
      [&] {
        CTextRedactor redactor(editor.m_logPage->m_ownID);
        redactor.SetTextRange(region);
        redactor.Run(traces.Journal());
      },
      [&] {
        RefreshText(*editor.m_pageRoot);
        shift.Set(editor.m_physPage, reach, {reach.low, reach.high + letters.Count() - oldCount}, recorded);
        editor.ReportModified(object);
      });
  editor.AddResult(RECERR::Ok);
}
