#include "editing/Deletion.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "Nupa/base/NodeTree.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaLPara.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "dorvu/PhysicalPage.h"
#include "editing/Edits.h"
#include "editing/NodeLookup.h"
#include "editing/undo/NodeUndoElements.h"

namespace {

constexpr NodeTypeMask kContainers{NodeType::Area, NodeType::Column, NodeType::MultiColumn, NodeType::Frame};

// What leaves with an area, and an emptied container, is announced whether or not it has a store object.
void RemoveAnnounced(CRTPageFormatter& editor, const NupaNodePtr& node) {
  editor.AddModification(node, MI_DeleteObject);
  editor.NotifyOpenObject(node, true);
  DetachNodeWithUndo(editor, node);
}

void Answer(CRTPageFormatter& editor, PartCodes partCodes, RECERR code) {
  if (partCodes == PartCodes::Add) editor.AddResult(code);
}

void RemoveGroup(CRTPageFormatter& editor, NupaNodePtr group, Emptied emptied, PartCodes partCodes) {
  if (!group.Is(NodeType::Group)) return Answer(editor, partCodes, RECERR::InvalidObject);
  const NupaNodePtr parent = group->m_Parent;
  CNewModifyUndoElement& parentState = editor.m_undoList.NewNewModifyElement(parent);
  RemoveAnnounced(editor, group);
  parentState.SetAfter();
  if (emptied == Emptied::Remove) RemoveEmptyGroups(editor, parent);
  Answer(editor, partCodes, RECERR::Ok);
}

void RemoveArea(CRTPageFormatter& editor, NupaNodePtr area, Emptied emptied, PartCodes partCodes) {
  if (!area.Is(NodeType::Area)) return Answer(editor, partCodes, RECERR::InvalidObject);
  const NupaNodePtr parent = area->m_Parent;
  RemoveGroup(editor, AreaGroupOf(*editor.m_logPage, *area.As<NupaLArea>()), emptied, partCodes);
  for (const NupaNodePtr& child : NodesOf(area->m_list)) {
    if (!NupaLArea::kParalike.Contains(child->GetType())) UnlinkNode(child);
  }
  for (const NupaNodePtr& child : NodesOf(area->m_list)) RemoveAnnounced(editor, child);
  RemoveAnnounced(editor, area);
  if (emptied == Emptied::Remove) RemoveIfEmpty(editor, parent);
  Answer(editor, partCodes, RECERR::Ok);
}

// A deleted letter becomes a blank without a box. It keeps its marks, so that the lines around it are cut where they
// were: a hyphen's softness goes when the page is formatted again, as it goes from every letter that no paragraph
// holds.
void BlankLetter(_LS_LETTER& letter) { letter = {.charCode = u' ', .makeUp = letter.makeUp}; }

// Whether a letter stays named once the zone is gone: by a paragraph, or by a zone's range.
std::vector<bool> NamedLetters(const CRTPageFormatter& editor, _LS_COUNTRANGE span) {
  std::vector<bool> named(span.high - span.low, false);
  const auto name = [&](const _LS_COUNTRANGE& range) {
    const int32_t low = std::clamp(range.low, span.low, span.high);
    const int32_t high = std::clamp(range.high, low, span.high);
    std::fill(named.begin() + (low - span.low), named.begin() + (high - span.low), true);
  };
  for (const Ref<NupaLPara>& paragraph : CollectNodes<NupaLPara>(*editor.m_logPage)) name(paragraph->m_Range);
  for (const Ref<NupaPZone>& zone : CollectNodes<NupaPZone>(*editor.m_physPage)) name(zone->m_Range);
  return named;
}

void BlankLettersNamedByNone(CRTPageFormatter& editor, _LS_COUNTRANGE range) {
  const Ref<NupaPhysPage>& page = editor.m_physPage;
  LetterArray& letters = page->m_letterArray;
  const _LS_COUNTRANGE span{std::clamp(range.low, 0, letters.Count()), std::clamp(range.high, 0, letters.Count())};
  if (span.high <= span.low) return;
  const std::vector<bool> named = NamedLetters(editor, span);
  if (std::ranges::all_of(named, std::identity{})) return;
  editor.m_undoList.NewModifyLetterArrayElement(page, span);
  for (int32_t position = span.low; position < span.high; ++position) {
    if (!named[position - span.low]) BlankLetter(letters[position]);
  }
  ThrowIfFailed(L_PPGSetLetters(page->m_ownID, letters.data(), letters.Count()));
  editor.ReportModified(page);
}

}  // namespace

void DeleteNodeWithUndo(CRTPageFormatter& editor, NupaNodePtr node) {
  if (!node) return;
  if (node->IsInStore()) editor.ReportModified(node->m_Parent);
  RemoveNodeWithUndo(editor, node);
}

void DeleteZoneWithUndo(CRTPageFormatter& editor, NupaNodePtr node, Emptied emptied, PartCodes partCodes) {
  const Ref<NupaPZone> zone = node.As<NupaPZone>();
  if (!zone) return;
  AnnounceDeletion(editor, zone);
  // Put back behind the zone it followed, not first: a page formatted again in zone order is read in this order.
  editor.m_undoList.NewDeleteElement(zone);
  RemoveArea(editor, zone->m_pArea, emptied, partCodes);
  DetachNode(zone);
  editor.AddResult(RECERR::Ok);
}

void DeleteZoneAndTextWithUndo(CRTPageFormatter& editor, NupaNodePtr node, Emptied emptied, PartCodes partCodes) {
  const Ref<NupaPZone> zone = node.As<NupaPZone>();
  const _LS_COUNTRANGE range = zone ? zone->m_Range : _LS_COUNTRANGE{};
  DeleteZoneWithUndo(editor, std::move(node), emptied, partCodes);
  BlankLettersNamedByNone(editor, range);
}

void DeleteArea(CRTPageFormatter& editor, NupaNodePtr area, Emptied emptied) {
  RemoveArea(editor, std::move(area), emptied, PartCodes::Add);
}

void DeleteGroup(CRTPageFormatter& editor, NupaNodePtr group, Emptied emptied) {
  RemoveGroup(editor, std::move(group), emptied, PartCodes::Add);
}

void DeleteChildrenRecursively(CRTPageFormatter& editor, const NupaNode& node) {
  for (const NupaNodePtr& child : NodesOf(node.m_list)) {
    if (child.Is(NodeType::TextRun)) continue;
    // A table cannot be put back without its cells.
    if (!child.Is(NodeType::Table)) DeleteChildrenRecursively(editor, *child);
    RemoveNodeWithUndo(editor, child);
  }
}

void RemoveIfEmpty(CRTPageFormatter& editor, NupaNodePtr node) {
  while (node && kContainers.Contains(node->GetType()) && node->m_list.empty()) {
    const NupaNodePtr parent = node->m_Parent;
    RemoveAnnounced(editor, node);
    if (node.Is(NodeType::Column) && parent.Is(NodeType::MultiColumn)) {
      RecordAttributes(editor, parent);
      parent->RebuildShapeFromChildren();
      WriteAndReport(editor, parent);
    }
    node = parent;
  }
  editor.ReportModified(node);
}

void RemoveEmptyGroups(CRTPageFormatter& editor, NupaNodePtr node) {
  // A group that still holds paragraphs of its own is not empty: deleted, it would leave them in no group, where no
  // reader of the page finds them.
  for (Ref<NupaLGroup> group; (group = node.As<NupaLGroup>()) && group->m_groupLikeList.empty();) {
    node = group->m_Parent;
    RemoveAnnounced(editor, group);
  }
  editor.ReportModified(node);
}
