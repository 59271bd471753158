/*
 * Builds areas from physical zones, copies them, resizes and turns them, and moves them to and
 * from the store. An area and its zone point at each other through `m_pZone` and `m_pArea`, and
 * copying and releasing must keep that pair straight. Store access is bracketed: an area is opened
 * or newly added, its attributes and children are handled, and it is closed again. Geometry
 * changes start at the area's own edge and then go on to the children, with different treatment
 * for the kinds that the store keeps.
 */
#include "Nupa/layout/NupaLArea.h"

#include "Nupa/base/StoreNodes.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/geometry/Orientation.h"
#include "Nupa/layout/SideEdge.h"
#include "Nupa/layout/SideLists.h"
#include "Nupa/layout/StoreAnchor.h"
#include "Nupa/layout/StoreAreaMarks.h"
#include "Nupa/layout/StorePlace.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "dorvu/Area.h"
#include "dorvu/Column.h"
#include "dorvu/Frame.h"
#include "dorvu/LogicalPage.h"

namespace {

constexpr StorePlace kPlaces[] = {
    NUPA_STORE_PLACE(NodeType::LogPage, L_LPGAddLArea, L_LPGInsertLArea, L_LPGInsertThisLArea),
    NUPA_STORE_PLACE(NodeType::Column, L_LCOLAddLArea, L_LCOLInsertLArea, L_LCOLInsertThisLArea),
    NUPA_STORE_PLACE(NodeType::Frame, L_LFRAddLArea, L_LFRInsertLArea, L_LFRInsertThisLArea),
};

// The marks that the store keeps. In either direction they are only ever added.
constexpr std::pair<AreaMark, uint32_t> kStoreMarks[] = {
    {LAT_OnImage, L_AF_ON_IMAGE},         {LAT_ImageUnderText, L_AF_IMAGE_UNDER_TEXT},
    {LAT_FormContent, L_AF_FORM_CONTENT}, {LAT_OutOfCell, L_AF_OUT_OF_CELL},
    {LAT_LineNumbers, L_AF_LINE_NUMBERS}, {LAT_OverlappedImage, L_AF_OVERLAPPED_IMAGE},
    {LAT_PictureLike, L_AF_PICTURE_LIKE},
};

bool IsAreaOfType(const NupaNodePtr& node, _LE_AREATYPE type) {
  const Ref<NupaLArea> area = node.As<NupaLArea>();
  return area && area->m_Type == type;
}

double SurfaceOfNodes(const NodeList& nodes, NodeTypeMask types) {
  double surface = 0;
  for (const NupaNodePtr& node : nodes) {
    if (types.Contains(node->GetType())) surface += ShapeSurface(node->m_shape);
  }
  return surface;
}

}  // namespace

// Flags that have no entry in `kStoreMarks` are ignored here; they live on in `m_dorvuFlag`.
uint32_t AreaMarksOfStoreFlags(uint32_t flags) {
  uint32_t marks = 0;
  for (const auto& [mark, flag] : kStoreMarks) {
    if (flags & flag) marks |= mark;
  }
  return marks;
}

bool IsTextArea(const NupaNodePtr& node) { return IsAreaOfType(node, L_AREA_TEXT); }
bool IsPictureArea(const NupaNodePtr& node) { return IsAreaOfType(node, L_AREA_PICTURE); }
bool IsTableArea(const NupaNodePtr& node) { return IsAreaOfType(node, L_AREA_TABLE); }

void NupaLArea::SetTypeFromZoneType(_LE_ZONETYPE zoneType) {
  switch (zoneType) {
    case L_ZONE_TEXT:
    case L_ZONE_VERTICAL_TEXT:
    case L_ZONE_INVERTED_TEXT:
    case L_ZONE_AUTO:
    case L_ZONE_UNKNOWN:
    case L_ZONE_NUMBERED_TEXT:
      m_Type = L_AREA_TEXT;
      break;
    case L_ZONE_TABLE:
    case L_ZONE_NUMBERED_TABLE:
      m_Type = L_AREA_TABLE;
      break;
    case L_ZONE_GRAPHIC:
    case L_ZONE_NUMBERED_GRAPHIC:
      m_Type = L_AREA_PICTURE;
      break;
    default:
      break;
  }
}

// The area's own values are overwritten, except that `m_areaType` can only gain a mark and
// `m_Type` stays when the zone type is not one that `SetTypeFromZoneType` knows.
void NupaLArea::SetAttachedZone(const NupaNodePtr& node) {
  const Ref<NupaPZone> zone = node.As<NupaPZone>();
  if (!zone) return;

  m_pZone = zone;
  // Both directions are set, because `ReleaseReferences` unlinks a zone only when it points back
  // at this area.
  zone->m_pArea = this;

  m_shape = m_OShape = zone->m_shape;
  // A zone without rectangles still gives the area one, made from its box, while `m_OShape` keeps
  // the empty list as the zone had it.
  if (m_shape.rects.empty()) m_shape = NupaShape(Box());
  m_Range = zone->m_Range;
  m_charNumber = zone->m_charNumber;
  m_sign = zone->m_sign;

  SetTypeFromZoneType(zone->m_zoneType);
  m_mostFontSize = 0;
  m_zoneType = zone->m_zoneType;
  m_zoneOrigin = zone->m_Origin;
  m_pImage = zone->m_pImage;
  m_appZoneID = zone->m_appZoneID;
  m_language = zone->m_language;
  m_txtDirection = zone->m_txtDirection;
  m_backgroundColor = zone->m_backgroundColor;
  m_contents = zone->m_filter;
  if (zone->m_marked) m_areaType |= LAT_LineNumbers;
}

int32_t NupaLArea::GetZoneRODNumber() const { return m_pZone ? m_pZone->m_rodNumber : 0; }

void NupaLArea::ReleaseReferences() {
  const NupaNodePtr self = this;  // the zone may hold the last reference
  // An area that got its zone through `CopyAttributes` shares it without being its `m_pArea`. The
  // test keeps such a copy from tearing down the zone of the area it was copied from.
  if (const Ref<NupaPZone> zone = m_pZone; zone && zone->m_pArea == this) {
    // A zone that has no parent is released together with its area; one that still sits in a tree
    // only loses its link to the area. The local `zone` keeps the object alive until both steps
    // are done.
    if (!zone->m_Parent) zone->ReleaseReferences();
    zone->m_pArea.reset();
  }
  m_pZone.reset();
  m_pImage.reset();
  m_groupNode.reset();
  m_goesOn.reset();
  NupaNode::ReleaseReferences();
}

// Drops this area's side of the links and leaves the zone's `m_pArea` as it is, unlike
// `ReleaseReferences`. The chain to the previous and next area and the list of merged zones go as
// well.
void NupaLArea::ClearLinks() {
  m_pZone.reset();
  m_pZoneList.clear();
  m_pImage.reset();
  m_prevArea.reset();
  m_nextArea.reset();
  m_groupNode.reset();
  m_goesOn.reset();
  NupaNode::ClearLinks();
}

void NupaLArea::CopyAttributes(const NupaNodePtr& source) {
  NupaNode::CopyAttributes(source);
  const Ref<NupaLArea> area = source.As<NupaLArea>();
  // Copying an area onto itself has to stop here, since the letters below are appended and would
  // be doubled.
  if (!area || area == this) return;

  m_border = area->m_border;
  m_backgroundColor = area->m_backgroundColor;
  m_shadow = area->m_shadow;
  m_pattern = area->m_pattern;
  m_roundCorner = area->m_roundCorner;
  m_distfromtext = area->m_distfromtext;
  m_txtDirection = area->m_txtDirection;

  m_Type = area->m_Type;
  m_areaType = area->m_areaType;
  m_dorvuFlag = area->m_dorvuFlag;
  m_OShape = area->m_OShape;

  m_pZone = area->m_pZone;
  m_zoneType = area->m_zoneType;
  m_zoneOrigin = area->m_zoneOrigin;
  m_pImage = area->m_pImage;
  m_appZoneID = area->m_appZoneID;
  m_language = area->m_language;
  m_contents = area->m_contents;

  m_prevArea = area->m_prevArea;
  m_nextArea = area->m_nextArea;
  m_groupNode = area->m_groupNode;

  // Letters are added behind those already present, where the other fields are replaced. A target
  // that holds 10 letters and a source with 5 end up as 15.
  m_letterArray.Append(area->m_letterArray);
  m_mostFontSize = area->m_mostFontSize;
  m_LSP = area->m_LSP;
  m_alignment = area->m_alignment;
  m_mainLeftSpace = area->m_mainLeftSpace;
  m_secondLeftSpace = area->m_secondLeftSpace;
  m_mainRightSpace = area->m_mainRightSpace;
  m_secondRightSpace = area->m_secondRightSpace;
  m_minRightSpace = area->m_minRightSpace;
}

// The copy and its zone give up the application's zone number, so that two areas never answer to
// the same one.
void NupaLArea::CopyWithZone(const Ref<NupaLArea>& source, bool withZone) {
  CopyAttributes(source);
  m_appZoneID = kNoAppZone;
  if (withZone) {
    // `CopyAttributes` has just left `m_pZone` on the source's zone. The new zone takes its place
    // and points back at the copy, so the source's pair stays untouched.
    const Ref<NupaPZone> zone = MakeNode<NupaPZone>();
    zone->CopyAttributes(source->m_pZone);
    zone->m_pArea = this;
    zone->m_appZoneID = kNoAppZone;
    m_pZone = zone;
  }
  for (const NupaNodePtr& child : NodesOf(source->m_list)) {
    // Nested areas go through this method again instead of `CloneNode`, so that the zone handling
    // and the reset number reach every level.
    if (const Ref<NupaLArea> nested = child.As<NupaLArea>()) {
      const Ref<NupaLArea> copy = MakeNode<NupaLArea>();
      copy->CopyWithZone(nested, withZone);
      AppendChildNode(*this, copy);
    } else {
      AppendChildNode(*this, CloneNode(child));
    }
  }
}

void NupaLArea::ExtendLeft(int32_t delta) { ExtendSide(SideEdge::Left(), delta); }

void NupaLArea::ExtendRight(int32_t delta) { ExtendSide(SideEdge::Right(), delta); }

// Works with the distance that the edge really moved, not with `delta`. When `ExtendOwnSide` puts
// the whole growth into the distance from text, the move is 0 and the children and the zone stay
// where they are.
void NupaLArea::ExtendSide(SideEdge side, int32_t delta) {
  const int32_t move = ExtendOwnSide(side, delta);
  if (move == 0) return;

  for (const NupaNodePtr& child : m_list) {
    const int32_t overhang = side.Overhang(*child, *this);
    // Text lines, nested areas and other kinds outside `kParalike` are clipped to the new edge and
    // do not grow with it.
    if (!kParalike.Contains(child->GetType())) {
      side.Clip(*child, *this);
    } else if (overhang > 0 && !child.Is(NodeType::Table)) {
      side.Extend(child->m_shape, -overhang);
    } else {
      side.Extend(*child, move);
    }
  }
  // The zone is clipped against the area but does not grow with it.
  if (m_pZone) side.Clip(*m_pZone, *this);
}

// A step above the visible limit goes into the distance as a whole, and the children keep their
// place. Otherwise the stored kinds move their tops by the same step, while text lines and nested
// areas are left alone.
void NupaLArea::ExtendTop(int32_t delta) {
  if (GrowsByDistance(delta)) {
    m_distfromtext.top += delta;
    return;
  }
  NupaNode::ExtendTop(delta);
  for (const NupaNodePtr& child : m_list) {
    if (kParalike.Contains(child->GetType())) child->ExtendTop(delta);
  }
}

// The other three sides ask `GrowsByDistance`, which lets small and negative steps through to the
// edge. Here `StandsOut` decides alone, so a step of 20 or of -20 also lands in the distance.
void NupaLArea::ExtendBottom(int32_t delta) {
  // A visible bottom edge never moves, however small the step.
  if (StandsOut(*this)) {
    m_distfromtext.bottom += delta;
    return;
  }
  NupaNode::ExtendBottom(delta);
  for (const NupaNodePtr& child : m_list) {
    if (kParalike.Contains(child->GetType())) child->ExtendBottom(delta);
  }
}

// As in the base class, the applied turn must be taken before the call upwards. The original shape
// and the letters are turned here by that same amount, so that they stay aligned with the box.
void NupaLArea::ChangeOrientation(_LE_ROTATION turn, _LS_SIZE pageSize) {
  const _LE_ROTATION applied = AppliedTurn(turn, m_orientation);
  NupaDecoratedNode::ChangeOrientation(turn, pageSize);
  m_OShape.RotateForTextDirection(applied, pageSize);
  RotateLetterArray(m_letterArray, applied, pageSize, true);
}

// Layout asks for the room that the area takes up, so the distances from text are included. The
// original shape is the one recorded from the zone or the store, whatever has happened to
// `m_shape` since.
NupaShape NupaLArea::GetShapeByKind(ShapeKind kind) const {
  if (kind == ShapeKind::Layout) return ShapeWithDistances();
  if (kind == ShapeKind::Original) return m_OShape;
  return NupaNode::GetShapeByKind(kind);
}

double NupaLArea::CalcTextAreaSize() const { return IsText() || IsTable() ? ShapeSurface(m_shape) : 0; }

// For text only direct children count, so lines inside nested areas add nothing. A table area
// whose table covers 1000 and whose lines cover 600 gives (1000 + 600) / 2 = 800.
double NupaLArea::CalcTextLineAreaSize() const {
  if (!IsText() && !IsTable()) return 0;
  const double direct = SurfaceOfNodes(m_list, {NodeType::TextLine, NodeType::Table});
  if (IsText()) return direct;
  // A table counts half by its outline and half by the lines in it.
  return (direct + SurfaceOfNodes(CollectNodesOfType(*this, NodeType::TextLine), {NodeType::TextLine})) / 2;
}

bool NupaLArea::HasDecoration() const { return NupaDecoratedNode::HasDecoration() || m_areaType == LAT_PictureLike; }

// The attributes are read whatever the filter says. If it refuses areas, the child ids stay in
// `m_childIds` for a later `LoadChildren`.
void NupaLArea::Load(const NupaLoadFilter& filter) {
  LoadAttributes();
  if (FilterAccepts(filter, L_OT_LAREA)) LoadChildren(filter);
}

void NupaLArea::LoadAttributes() {
  // Emptied before anything can return, so that a repeated load does not leave ids from the
  // previous one.
  m_childIds.clear();
  NUPA_STORE_CALL(L_LAOpenLArea(m_ownID));
  if (!IsInStore()) return;
  const auto opened = NUPA_CLOSE_AT_EXIT(L_LACloseLArea, m_ownID);
  RegisterInStorage();

  // Zones are looked up by this area's store id. Without a header, a physical page or a match the
  // present `m_pZone` is kept.
  if (const Ref<NupaPageHeader> header = FindAncestor<NupaPageHeader>(); header && header->m_physPage) {
    if (const Ref<NupaPZone> zone = FindPZoneById(header->m_physPage->m_zonesByLogicalId, m_ownID)) m_pZone = zone;
  }

  // Both shapes start out empty, so nothing from before this load can remain in them.
  m_shape = m_OShape = {};
  _LS_ANCHOR anchor;
  NUPA_STORE_CALL(L_LAGetType(m_ownID, &m_Type));
  NUPA_STORE_CALL(L_LAGetBackgroundColor(m_ownID, &m_backgroundColor));
  NUPA_LOAD_SHAPE(L_LAGetShape, m_ownID, m_shape);
  NUPA_LOAD_SHAPE(L_LAGetOriginalShape, m_ownID, m_OShape);
  NUPA_STORE_CALL(L_LAGetDistanceFromText(m_ownID, &m_distfromtext));
  NUPA_STORE_CALL(L_LAGetTextDirection(m_ownID, &m_txtDirection));
  m_childIds = NUPA_STORE_CHILDREN(L_LAInitLParlikeIterator, L_LANextLParlikeId, m_ownID);
  NUPA_STORE_CALL(L_LAGetAnchor(m_ownID, &anchor));
  LoadAnchor(*this, anchor);
  NUPA_STORE_CALL(L_LAGetFlags(m_ownID, &m_dorvuFlag));
  // Marks that layout detection has set are kept, since the stored ones are merged in.
  m_areaType |= AreaMarksOfStoreFlags(m_dorvuFlag);
  NUPA_STORE_CALL(L_LAGetBorder(m_ownID, &m_border));
  NUPA_STORE_CALL(L_LAGetShadow(m_ownID, &m_shadow));
  NUPA_STORE_CALL(L_LAGetPattern(m_ownID, &m_pattern));
  NUPA_STORE_CALL(L_LAGetRoundCorner(m_ownID, &m_roundCorner));
}

void NupaLArea::LoadChildren(const NupaLoadFilter& filter) {
  // The member is emptied before the loop, so refused ids can be put back while the old list is
  // walked. With a paragraph, a table and a picture waiting and a filter that takes paragraphs,
  // the table and the picture remain, and a later call with a wider filter loads just those.
  for (const TypedObjId& child : std::exchange(m_childIds, {})) {
    if (FilterAccepts(filter, L_OT_LAREA, child.type)) {
      LoadChild(*this, child, filter);
    } else {
      m_childIds.push_back(child);
    }
  }
}

// An area already in the store is opened and rewritten in place; any other is added under the
// parent first. If that fails, nothing below it is written either, as the children need this
// area's id as their parent.
void NupaLArea::WriteTree(LS_OBJID parentId, NodeType parentType) {
  if (IsInStore()) {
    NUPA_STORE_CALL(L_LAOpenLArea(m_ownID));
  } else if (!AdoptStoreObject(*this, PlaceInTree(kPlaces, parentType).add(parentId))) {
    return;
  }
  // Closes the area on the way out, after the children have been written under it.
  const auto opened = NUPA_CLOSE_AT_EXIT(L_LACloseLArea, m_ownID);
  WriteAttributes();
  WriteChildrenOfTypes(*this, kParalike);
}

void NupaLArea::WriteAttributes() {
  if (!IsInStore()) return;
  NUPA_STORE_CALL(L_LASetType(m_ownID, m_Type));
  NUPA_STORE_CALL(L_LASetBackgroundColor(m_ownID, m_backgroundColor));
  NUPA_STORE_CALL(L_LASetShape(m_ownID, m_shape.ToStore()));
  NUPA_STORE_CALL(L_LASetOriginalShape(m_ownID, m_OShape.ToStore()));
  NUPA_STORE_CALL(L_LASetDistanceFromText(m_ownID, m_distfromtext));
  NUPA_STORE_CALL(L_LASetTextDirection(m_ownID, m_txtDirection));
  // The anchor may have to wait until the node it refers to has been stored. `SaveLinks` can be
  // called again later for that.
  if (AnchorToSaveNow(*this)) SaveLinks();
  for (const auto& [mark, flag] : kStoreMarks) {
    // The bits build on what was loaded, so store flags that have no matching mark are written
    // back unchanged.
    if (HasMark(mark)) m_dorvuFlag |= flag;
  }
  NUPA_STORE_CALL(L_LASetFlags(m_ownID, m_dorvuFlag));
  NUPA_STORE_CALL(L_LASetBorder(m_ownID, m_border));
  NUPA_STORE_CALL(L_LASetShadow(m_ownID, m_shadow));
  NUPA_STORE_CALL(L_LASetPattern(m_ownID, m_pattern));
  NUPA_STORE_CALL(L_LASetRoundCorner(m_ownID, m_roundCorner));
}

void NupaLArea::SaveLinks() {
  if (const auto anchor = AnchorToSave(*this)) NUPA_STORE_CALL(L_LASetAnchor(m_ownID, *anchor));
}

// Nested areas and text lines are skipped, as the store does not keep them under an area. The
// nodes in memory stay in `m_list`.
void NupaLArea::DeleteChildrenInStore() {
  if (!IsInStore()) return;
  const auto opened = NUPA_OPEN(L_LAOpenLArea, L_LACloseLArea, m_ownID);
  for (const NupaNodePtr& child : m_list) {
    if (kParalike.Contains(child->GetType())) child->DeleteInStore();
  }
}

RECERR NupaLArea::DeleteInStore() { return NUPA_STORE_CALL(L_LADeleteLArea(m_ownID)); }

// Creates the store object alone; attributes and children are not written here. The close pairs
// with the add, just as `WriteTree` closes what it adopts.
void NupaLArea::AddToStore(const NupaNodePtr& parent) {
  const StorePlace& place = PlaceUnder(kPlaces, parent);
  AdoptStoreObject(*this, place.add(parent->m_ownID));
  L_LACloseLArea(m_ownID);
}

void NupaLArea::InsertInStore(const NupaNodePtr& parent, const NupaNodePtr& sibling) {
  const StorePlace& place = PlaceUnder(kPlaces, parent);
  AdoptStoreObject(*this, place.insert(parent->m_ownID, IdOrNull(sibling)));
  L_LACloseLArea(m_ownID);
}

// Saves the area and then places that existing object under the parent instead of creating a new
// one. The result is that of the insertion.
RECERR NupaLArea::SaveAndInsertThis(const NupaNodePtr& parent, const NupaNodePtr& sibling) {
  NUPA_STORE_CALL(L_LASave(m_ownID));
  return PlaceUnder(kPlaces, parent).InsertSaved(parent->m_ownID, IdOrNull(sibling));
}
