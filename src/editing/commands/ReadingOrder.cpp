// Reorders the area groups; no area moves.
#include "Nupa/base/NodeTree.h"
#include "Nupa/logical/NupaLogPage.h"
#include "editing/Edits.h"
#include "editing/NodeLookup.h"
#include "editing/commands/LayoutCommands.h"

namespace {

using Groups = std::vector<Ref<NupaLGroup>>;

// With a null for an area that has none.
void CollectAreaGroups(const NupaLogPage& page, const NupaNodePtr& object, Groups& groups) {
  // An id that finds no object adds nothing, so it drops out without stopping the others.
  if (!object) return;
  for (const NupaNodePtr& area : CollectNodesOfType(*object, NodeType::Area)) {
    groups.push_back(page.FindGroupOfNode(*area).group);
  }
}

// Chains the groups in list order: the first goes to the given place, and the next right behind
// the one just moved. For A and B it moves A to the place, then B behind A. Nulls are passed over
// and leave the chain as it is.
void LineUp(CRTPageFormatter& editor, const Groups& groups, NodePlace place) {
  if (!place.parent.Is(NodeType::Group)) return editor.AddResult(RECERR::GeneralError);
  for (const Ref<NupaLGroup>& group : groups) {
    if (!group) continue;
    editor.ReportModified(group);
    MoveNodeWithUndo(editor, group, place);
    place.prevSibling = group;
  }
  editor.ReportModified(place.parent);
  editor.AddResult(RECERR::Ok);
}

}  // namespace

void ChangeRODOfTLO(CRTPageFormatter& editor, const ObjIdList& ids) {
  const NupaLogPage& page = *editor.m_logPage;
  Groups groups;
  for (const LS_OBJID id : ids) CollectAreaGroups(page, FindTLO(page, id), groups);
  // Areas without a group are dropped here, so that front() below is a real group.
  std::erase_if(groups, std::logical_not());
  if (groups.empty()) return editor.AddResult(RECERR::Ok);
  LineUp(editor, groups, {groups.front()->m_Parent, nullptr});
}

void ChangeRODInPTLO(CRTPageFormatter& editor, LS_OBJID containerId, const ObjIdList& ids) {
  const NupaLogPage& page = *editor.m_logPage;
  const NupaNodePtr container = FindTLO(page, containerId);
  if (!container) return;
  Groups groups;
  for (const LS_OBJID id : ids) CollectAreaGroups(page, FindNodeById(id, *container), groups);
  // The first group must exist, as the place is taken from it; LineUp skips later nulls.
  if (groups.empty() || !groups.front()) return editor.AddResult(RECERR::GeneralError);
  LineUp(editor, groups, PlaceOf(*groups.front()));
}
