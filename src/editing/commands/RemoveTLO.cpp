// Deletes top-level objects, or dissolves them into their parts.
#include "Nupa/base/NodeTree.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaLogPage.h"
#include "editing/Deletion.h"
#include "editing/Edits.h"
#include "editing/NodeLookup.h"
#include "editing/commands/LayoutCommands.h"

namespace {

void DeleteDissolved(CRTPageFormatter& editor, const NupaNodePtr& container) {
  RemoveNodeWithUndo(editor, container);
  editor.AddResult(RECERR::Ok);
}

// Moves the object's parts out behind it, a column giving up its contents rather than itself, and
// then removes the empty shell. For one column with a and b and another with c, the moves put a,
// b, c in this order behind the object.
void Dissolve(CRTPageFormatter& editor, const NupaNodePtr& object) {
  NodePlace place = PlaceBehind(*object);
  const auto moveOut = [&](const NupaNodePtr& part) {
    MoveNodeWithUndo(editor, part, place);
    place.prevSibling = part;
  };
  // A copy, because moving a part out changes the object's own list during the loop.
  const NodeList parts = kLayoutTLOs.Contains(object->GetType()) ? object->m_list : NodeList();
  for (const NupaNodePtr& child : parts) {
    if (child.Is(NodeType::Column)) {
      std::ranges::for_each(NodesOf(child->m_list), moveOut);
      DeleteDissolved(editor, child);
    } else {
      editor.ReportModified(child);
      moveOut(child);
    }
  }

  // Other types stay where they are and get InvalidObject. A multi-column with two columns adds Ok
  // three times here: once for each column and once for itself.
  if (object.Is(NodeType::Frame) || object.Is(NodeType::MultiColumn)) {
    DeleteDissolved(editor, object);
  } else {
    editor.AddResult(RECERR::InvalidObject);
  }
  editor.ReportModified(editor.m_logPage);
}

}  // namespace

// A rule line is deleted wherever it stands on the page. Another object must be a direct child of
// the page, and goes by way of the zones of its areas.
void DeleteTLO(CRTPageFormatter& editor, const ObjIdList& ids) {
  for (const LS_OBJID id : ids) {
    const NupaNodePtr object = FindNodeById(id, *editor.m_logPage);
    if (object.Is(NodeType::RuleLine)) {
      DeleteNodeWithUndo(editor, object);
    } else if (object && object->m_Parent == editor.m_logPage) {
      for (const Ref<NupaLArea>& area : CollectNodes<NupaLArea>(*object)) {
        DeleteZoneAndTextWithUndo(editor, area->m_pZone, Emptied::Remove, PartCodes::Omit);
      }
    }
  }
  editor.AddResult(RECERR::Ok);
}

void BreakTLO(CRTPageFormatter& editor, const ObjIdList& ids) {
  for (const LS_OBJID id : ids) {
    const NupaNodePtr object = FindTLO(*editor.m_logPage, id);
    if (!object) {
      editor.AddResult(RECERR::InvalidObject);
    } else if (!object.Is(NodeType::Area)) {
      Dissolve(editor, object);
    }
  }
  editor.AddResult(RECERR::Ok);
}
