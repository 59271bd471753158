// Resizes and moves a top-level object. Its neighbours give way, or grow into the space that it leaves.
#include "Nupa/geometry/CoveredShare.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/NupaLRuleLine.h"
#include "Nupa/logical/NupaLogPage.h"
#include "Nupa/physical/NupaPZone.h"
#include "editing/Edits.h"
#include "editing/MakeRoom.h"
#include "editing/NewAreaShapes.h"
#include "editing/NodeLookup.h"
#include "editing/StoreSync.h"
#include "editing/commands/LayoutCommands.h"

namespace {

// The share of a kept shape that a resize must still cover: 0.98 is refused, while 0.99 passes, as
// the test is for less.
constexpr double kMinZoneCover = 0.99;

constexpr NodeTypeMask kMovedTypes{NodeType::Para,  NodeType::Table,    NodeType::Cell,
                                   NodeType::Area,  NodeType::Column,   NodeType::MultiColumn,
                                   NodeType::Frame, NodeType::RuleLine, NodeType::TextLine};

// A move may cut into multi-columns and extra frames, but an area in its way stops it; a resize
// may cut into that as well.
constexpr NodeTypeMask kGivesWayToMove{NodeType::MultiColumn, NodeType::Frame};
constexpr NodeTypeMask kGivesWayToResize{NodeType::MultiColumn, NodeType::Frame, NodeType::Area};

// Holds when nothing is overlapped. A framed object must also be an extra frame, so the type mask
// alone does not admit it.
bool CanAllGiveWay(const NodeList& objects, NodeTypeMask types, const NupaShape& region) {
  return std::ranges::all_of(objects, [&](const NupaNodePtr& object) {
    const NupaLFramed* frame = object->As<NupaLFramed>();
    return types.Contains(object->GetType()) && (!frame || frame->m_extraFrame) &&
           CanCutShapeFromObject(*object, region);
  });
}

// False, with nothing changed, when a neighbour cannot give way.
bool MakeRoomFor(CRTPageFormatter& editor, CTLOShapeObjects& shapes, const NupaShape& outline, NodeTypeMask types) {
  const NodeList overlapped = shapes.FindOverlappingNodes(outline, CTLOShapeObjects::kOther);
  // Tested for the whole list before the first edit: found halfway, a refusal would leave some
  // neighbours already changed.
  if (!CanAllGiveWay(overlapped, types, outline)) return false;

  const NupaShape oldOutline(shapes.SelectionBox());
  // The box is still the old one here, since the callers reshape the object later. The contents of
  // multi-columns that touch it are offered the space that it gives up.
  for (const auto& multiColumn : NodesOf<NupaLMultiColumn>(shapes.FindOverlappingNodes(oldOutline))) {
    for (const Ref<NupaLColumn>& column : NodesOf<NupaLColumn>(multiColumn->m_list)) {
      for (const NupaNodePtr& content : column->m_list) GrowNodeIntoFreeSpace(editor, content, shapes);
    }
  }
  // Cutting follows growing, so what an overlapped neighbour may have gained inside the new
  // outline is cut away again.
  CutShapeFromObjects(editor, overlapped, outline);
  return true;
}

// An area without a zone passes. Otherwise each rectangle of the zone must lie within the area's
// shape.
bool CoversItsZone(const Ref<NupaLArea>& area) {
  const auto covered = [&area](const tagRECT& rect) { return Covers(area->m_shape, rect); };
  return !area->m_pZone || std::ranges::all_of(area->m_pZone->m_shape.rects, covered);
}

NupaShape MovedShape(NupaShape shape, int32_t dx, int32_t dy) {
  if (IsVoidRect(shape.boundingRect)) return shape;
  shape.boundingRect = Translated(shape.boundingRect, dx, dy);
  for (tagRECT& rect : shape.rects) rect = Translated(rect, dx, dy);
  return shape;
}

void MoveSubTree(CRTPageFormatter& editor, const NupaNodePtr& root, int32_t dx, int32_t dy) {
  NodeList pending{root};
  // The walk also reaches what it appends.
  for (const NupaNodePtr& node : pending) {
    // Children are queued before the type test, so a node of a type that does not move still
    // passes the shift on to them. The loop needs a NodeList whose iterators stay valid when its
    // end grows.
    pending.insert(pending.end(), node->m_list.begin(), node->m_list.end());
    if (!kMovedTypes.Contains(node->GetType())) continue;
    editor.ReportModified(node);
    RecordAttributes(editor, node);
    node->m_shape = MovedShape(node->m_shape, dx, dy);
    // A rule line holds its end points apart from its shape, so both take the same shift: with dx
    // 10 and dy -5, a point at 100, 50 goes to 110, 45.
    if (NupaLRuleLine* line = node->As<NupaLRuleLine>()) {
      for (tagPOINT* end : {&line->m_startPosition, &line->m_endPosition}) *end = {end->x + dx, end->y + dy};
    }
    WriteNode(*node);
  }
}

}  // namespace

// Refusals come before the first change: MakeRoomFor is the last step that can refuse and the
// first that edits. After it the object takes its shape and its areas grow.
void ResizingPTLO(CRTPageFormatter& editor, LS_OBJID id, const NupaShape& drawn) {
  const NupaShape shape = BelowAndRightOfTheOrigin(drawn);
  const NupaNodePtr object = FindTLO(*editor.m_logPage, id);
  // The store keeps no shape for an article, a font or a style, so a new one would live in the model alone.
  if (!object || !kLayoutTLOs.Contains(object->GetType())) return editor.AddResult(RECERR::InvalidObject);
  if (const NupaLFramed* frame = object->As<NupaLFramed>(); frame && frame->HasFlag(LFT_FormZone)) {
    return editor.AddResult(RECERR::NotSupported);
  }
  // A shape of which nothing is left on the page is no place for the object, whether or not it holds areas: taken as
  // drawn, it would put an object that holds none off the page.
  if (!shape.IsSet()) return editor.AddResult(RECERR::InvalidArgument);
  const std::vector<Ref<NupaLArea>> areas = CollectNodes<NupaLArea>(*object);
  for (const Ref<NupaLArea>& area : areas) {
    // The zone's shape counts where there is one; the area's own stands in for it otherwise.
    const NupaShape& kept = area->m_pZone ? area->m_pZone->m_shape : area->m_shape;
    if (CoveredShare(kept, shape) < kMinZoneCover) return editor.AddResult(RECERR::InvalidArgument);
  }
  CTLOShapeObjects shapes = BuildTLOShapes(*editor.m_logPage, {&id, 1});
  if (!MakeRoomFor(editor, shapes, shape, kGivesWayToResize)) return editor.AddResult(RECERR::NotSupported);

  RecordAttributes(editor, object);
  object->m_shape = shape;
  for (const Ref<NupaLArea>& area : areas) GrowNodeIntoFreeSpace(editor, area, shapes);
  WriteAndReport(editor, object);
  editor.AddResult(RECERR::Ok);
}

void MoveTLO(CRTPageFormatter& editor, LS_OBJID id, int32_t dx, int32_t dy) {
  const NupaNodePtr object = FindTLO(*editor.m_logPage, id);
  if (!object) return editor.AddResult(RECERR::InvalidObject);
  if (!std::ranges::all_of(CollectNodes<NupaLArea>(*object), CoversItsZone)) {
    return editor.AddResult(RECERR::InvalidArgument);
  }
  CTLOShapeObjects shapes = BuildTLOShapes(*editor.m_logPage, {&id, 1});
  // Room is made for the shape shifted by the same dx and dy that MoveSubTree applies next, so the
  // object lands where the neighbours gave way.
  if (!MakeRoomFor(editor, shapes, MovedShape(object->m_shape, dx, dy), kGivesWayToMove)) {
    return editor.AddResult(RECERR::NotSupported);
  }
  MoveSubTree(editor, object, dx, dy);
  editor.AddResult(RECERR::Ok);
}
