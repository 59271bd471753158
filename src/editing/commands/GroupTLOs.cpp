// Puts a selection of top-level objects into a new frame or a new multi-column.
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "editing/Deletion.h"
#include "editing/Edits.h"
#include "editing/MakeRoom.h"
#include "editing/NodeLookup.h"
#include "editing/commands/LayoutCommands.h"

namespace {

// Climbs from each object's group through all enclosing groups, so text nested deep inside a
// header still counts. The search starts at the page root, so nested objects are found too; ids
// that name nothing are skipped.
bool AnyInDocumentHeaderOrFooter(const CRTPageFormatter& editor, const ObjIdList& ids) {
  for (const LS_OBJID id : ids) {
    const NupaNodePtr node = FindNodeById(id, *editor.m_pageRoot);
    if (!node) continue;
    for (Ref<NupaLGroup> group = editor.m_logPage->FindGroupOfNode(*node).group; group;
         group = group->m_Parent.As<NupaLGroup>()) {
      if (group->m_groupType == L_GT_DOC_HEADER || group->m_groupType == L_GT_DOC_FOOTER) return true;
    }
  }
  return false;
}

// A new frame is refused if it would overlap one of these. Other overlapped objects give way
// instead: CreatePTLO cuts the frame's outline out of them.
bool BlocksFrame(const NupaNodePtr& object) { return object.Is(NodeType::Frame) || object.Is(NodeType::Area); }

// Just the top and bottom of the box are passed on, so a multi-column to the left or right at the
// same height counts without touching the box.
bool HasMultiColumnBeside(CTLOShapeObjects& shapes, const tagRECT& box) {
  return std::ranges::any_of(shapes.FindInBand(box.top, box.bottom, CTLOShapeObjects::kOther),
                             [](CTLOShapeObjects::Position entry) { return entry->node.Is(NodeType::MultiColumn); });
}

// Fills the columns of a new multi-column, and gathers the text of each in the reading order.
class ColumnFiller {
 public:
  ColumnFiller(CRTPageFormatter& editor, NupaNodePtr multiColumn, NupaNodePtr parentGroup)
      : m_editor(editor), m_multiColumn(std::move(multiColumn)), m_parentGroup(std::move(parentGroup)) {}

  void AddColumn(const CTLOShapeObjects::Column& plan) {
    const Ref<NupaLColumn> column = MakeNode<NupaLColumn>();
    // Left and right come from the plan, top and bottom from the multi-column, so all columns are
    // equally tall. A plan from 0 to 290 in a box from 100 down to 500 gives {0, 100, 290, 500}.
    column->m_shape = NupaShape(tagRECT{plan.left, m_multiColumn->Box().top, plan.right, m_multiColumn->Box().bottom});
    InsertNodeWithUndo(m_editor, column, PlaceAtEnd(*m_multiColumn));
    m_editor.ReportModified(column);
    RecordAttributes(m_editor, column);

    // Worked out before a group moves, so the sibling it names stands ahead of the groups about to
    // be gathered.
    NodePlace groupPlace = PlaceOfEarliestGroup(plan.areas);
    for (const NupaNodePtr& area : plan.areas) {
      if (const Ref<NupaLGroup> group = GroupOf(area)) {
        m_lastFormerParent = group->m_Parent;
        m_editor.ReportModified(group);
        MoveNodeWithUndo(m_editor, group, groupPlace);
        // The next group goes behind this one, which puts the text in the order of `plan.areas`.
        // With the groups standing as 3, 1, other, 2 and the areas in the order 1, 2, 3, the
        // result is 1, 2, 3, other.
        groupPlace.prevSibling = group;
      }
      MoveArea(area, *column);
    }
  }

  // To be called after the last AddColumn, when the groups have all left their former parents.
  void Finish() {
    m_editor.ReportModified(m_lastFormerParent);
    m_editor.ReportModified(m_editor.m_logPage);
  }

 private:
  Ref<NupaLGroup> GroupOf(const NupaNodePtr& area) const { return m_editor.m_logPage->FindGroupOfNode(*area).group; }

  // Walks the parent's children rather than the areas, so the earliest in the present reading
  // order wins, whichever area it belongs to. If none of the groups is a direct child of the
  // parent, the text goes to its end.
  NodePlace PlaceOfEarliestGroup(const NodeList& areas) const {
    NodeSet groups;
    for (const NupaNodePtr& area : areas) groups.insert(GroupOf(area));
    for (const NupaNodePtr& child : m_parentGroup->m_list) {
      if (groups.contains(child)) return PlaceOf(*child);
    }
    return PlaceAtEnd(*m_parentGroup);
  }

  void MoveArea(const NupaNodePtr& area, const NupaLColumn& column) {
    // Kept before the move replaces the parent link: it is the former container that may have lost
    // its last child, and it can be checked for that only after the move.
    const NupaNodePtr container = area->m_Parent;
    m_editor.ReportModified(area);
    RecordAttributes(m_editor, area);
    MoveNodeWithUndo(m_editor, area, PlaceAtEnd(column));
    m_editor.ReportModified(area);
    RemoveIfEmpty(m_editor, container);
  }

  CRTPageFormatter& m_editor;
  NupaNodePtr m_multiColumn;
  NupaNodePtr m_parentGroup;
  // Overwritten with each group that moves, so Finish reports the parent that the last one left.
  NupaNodePtr m_lastFormerParent;
};

}  // namespace

// The checks all come before the first insert, so a refused command leaves the page as it was.
void CreatePTLO(CRTPageFormatter& editor, const ObjIdList& ids) {
  if (AnyInDocumentHeaderOrFooter(editor, ids)) return editor.AddResult(RECERR::InvalidArgument);
  CTLOShapeObjects shapes = BuildTLOShapes(*editor.m_logPage, ids);
  const NupaShape outline(shapes.SelectionBox());
  const NodeList overlapped = shapes.FindOverlappingNodes(outline, CTLOShapeObjects::kOther);
  const CTLOShapeObjects::Positions selected = shapes.GetSelectedEntries();
  if (!outline.IsSet() || std::ranges::any_of(overlapped, BlocksFrame)) return editor.AddResult(RECERR::NotSupported);

  const Ref<NupaLFramed> frame = MakeNode<NupaLFramed>();
  frame->m_shape = outline;
  // The frame is placed while the first selected object still stands on the page, since that
  // object then moves into it. With A, B, C, D on the page and B and C selected, the page becomes
  // A, frame, D.
  InsertNodeWithUndo(editor, frame, PlaceBehind(*selected.front()->node));
  for (const CTLOShapeObjects::Position entry : selected) {
    editor.ReportModified(entry->node);
    // The end is worked out anew for each object, so the frame's children keep the order of
    // `selected`.
    MoveNodeWithUndo(editor, entry->node, PlaceAtEnd(*frame));
  }
  CutShapeFromObjects(editor, overlapped, outline);
  editor.ReportModified(editor.m_logPage);
  editor.AddResult(RECERR::Ok);
}

void CreateMTLO(CRTPageFormatter& editor, const ObjIdList& ids) {
  const NupaLogPage& page = *editor.m_logPage;
  if (AnyInDocumentHeaderOrFooter(editor, ids)) return editor.AddResult(RECERR::InvalidArgument);
  CTLOShapeObjects shapes = BuildTLOShapes(page, ids);
  const tagRECT box = shapes.SelectionBox();
  if (HasMultiColumnBeside(shapes, box)) return editor.AddResult(RECERR::NotSupported);
  const NodeList areas = shapes.CollectSelectedTextAreas();
  const std::vector<CTLOShapeObjects::Column> columns = CTLOShapeObjects::SplitIntoColumns(areas);
  // Comes before `areas.front()`, which needs at least one area.
  if (columns.empty()) return editor.AddResult(RECERR::InvalidArgument);
  const Ref<NupaLGroup> firstGroup = page.FindGroupOfNode(*areas.front()).group;
  // The parent group is where the filler gathers the text of all columns, so without one there is
  // no place to move the groups to.
  if (!firstGroup || !firstGroup->m_Parent.Is(NodeType::Group)) return editor.AddResult(RECERR::GeneralError);

  const Ref<NupaLMultiColumn> multiColumn = MakeNode<NupaLMultiColumn>();
  multiColumn->m_shape = NupaShape(box);
  // In the store behind the first named object, or first; the child list takes the store's order, since the two must
  // keep one. A nested object counts as none: the store cannot put a node behind one of another list.
  const NupaNodePtr firstNamed = FindTLO(page, ids.front());
  // Must come before the filler runs, because each column is inserted as a child of the
  // multi-column.
  InsertNodeWithUndo(editor, multiColumn, firstNamed ? PlaceBehind(*firstNamed) : NodePlace{editor.m_logPage, nullptr});

  ColumnFiller filler(editor, multiColumn, firstGroup->m_Parent);
  for (const CTLOShapeObjects::Column& column : columns) filler.AddColumn(column);
  filler.Finish();
  editor.AddResult(RECERR::Ok);
}
