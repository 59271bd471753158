// The walk over a form, its boxes, lines, pictures and tables, and the links between its fields.
#include "input/forms/Lfr2Nupa.h"

#include "Nupa/form/NupaLetterField.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/NupaLRuleLine.h"
#include "Nupa/physical/NupaPImage.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "Nupa/table/NupaLCell.h"
#include "Nupa/table/NupaLPicture.h"
#include "Nupa/table/NupaLTable.h"

namespace {

// Tries both kinds of node that carry a tab link, and leaves other nodes as they are. LinkTabChain
// passes an empty node for its first stop, so that has to remain allowed.
void SetNextTab(const NupaNodePtr& node, const NupaNodePtr& next) {
  if (const auto table = node.As<NupaLTable>()) table->m_nextTab = next;
  if (const auto element = node.As<NupaFormElement>()) element->m_nextTab = next;
}

}  // namespace

RECERR ConvertFormPage(NupaNode& zone, const FormConversionInput& input) {
  const Ref<NupaPageHeader> page = zone.FindAncestor<NupaPageHeader>();
  // The constructor dereferences m_physPage, so this test must come before it.
  if (!page || !page->m_physPage) return RECERR::CreateFailed;
  try {
    // A RECERR thrown anywhere in the walk becomes the return value; exceptions of other types
    // pass through to the caller.
    Lfr2Nupa(*page, input).Run(zone);
    return RECERR::Ok;
  } catch (RECERR code) {
    return code;
  }
}

// m_input is a copy, but its members form, letters and fonts are references, so what they refer to
// must outlive the converter.
Lfr2Nupa::Lfr2Nupa(NupaPageHeader& page, const FormConversionInput& input)
    : m_page(page),
      m_input(input),
      m_image(FindPageImageNode(*page.m_physPage)),
      m_letterWriter(page.m_physPage->m_letterArray, input.letters, input.fonts, input.resolution) {}

// Works in two passes: the visits create the nodes and record them in m_memberNodes and
// m_tabNodes, then the links are set. Linking during the visits would fail wherever a link leads
// to an object that comes later in reading order.
void Lfr2Nupa::Run(NupaNode& zone) {
  const auto frame = CreateChildNode<NupaLFramed>(zone);
  frame->m_frameTypeFlags = LFT_FormZone;
  frame->m_shape = frame->m_origShape = zone.m_shape;
  m_currentParent = frame;

  const CWZFormPage& form = m_input.form;
  // Objects without a parent are collected under nullptr, and the walk starts from them.
  for (const CWZFormObject* object : form.GetReadingOrder()) m_contents[object->m_parent].push_back(object);
  for (const CWZFormObject* object : m_contents[nullptr]) object->Accept(*this);
  for (const CWZGroupObject* group : form.ObjectsOf<CWZGroupObject>()) LinkGroupMembers(*group);
  for (const CWZTabObject* object : form.ObjectsOf<CWZTabObject>()) {
    if (object->StartsTabChain()) LinkTabChain(*object);
  }
}

// Makes the node the current parent while the children are visited, then puts the outer one back,
// so that the siblings that follow land in the right place. The children come from m_contents and
// thus from the parent links. Nested calls may add entries to that map during the loop; this works
// because inserting into a std::map leaves references to its other elements valid.
void Lfr2Nupa::VisitChildren(const CWZFormObject& object, NupaNodePtr node) {
  if (!object.m_firstChild || !node) return;
  const NupaNodePtr outer = std::exchange(m_currentParent, std::move(node));
  for (const CWZFormObject* child : m_contents[&object]) child->Accept(*this);
  m_currentParent = outer;
}

void Lfr2Nupa::VisitTable(const CWZTableObject& object) {
  // A table inside a cell counts its own cells from 0. If the outer table had placed 5 and the
  // inner one places 4, the outer table goes on from 5 and not from 9.
  const int32_t placedInOuterTable = std::exchange(m_placedCells, 0);
  VisitChildren(object, ConvertFormTable(object));
  m_placedCells = placedInOuterTable;
}

Ref<NupaLArea> Lfr2Nupa::MakeFieldArea(const CWZFormObject& object, _LE_AREATYPE type) {
  const auto area = CreateChildNode<NupaLArea>(*m_currentParent);
  area->m_shape = area->m_OShape = ShapeOf(object);
  area->m_Type = type;
  area->m_areaType = LAT_OutOfCell;
  area->m_zoneOrigin = L_ZO_USER;
  area->m_appZoneID = NupaLArea::kNoAppZone;
  area->m_language = LANG_AUTO;
  area->m_contents = FILTER_ALL;
  area->m_pImage = m_image;
  return area;
}

NupaNodePtr Lfr2Nupa::CellOrFieldArea(const CWZFormObject& object, _LE_AREATYPE type) {
  // Inside a cell no area is made, and the type is not used.
  if (m_currentParent.Is<NupaLCell>()) return m_currentParent;
  return MakeFieldArea(object, type);
}

NupaNodePtr Lfr2Nupa::ConvertBox(const CWZBoxObject& object) {
  const auto frame = MakeFramed<NupaLFramed>(*m_currentParent, object);
  frame->m_frameTypeFlags = LFT_Framed;
  frame->m_extraFrame = true;
  frame->m_origShape = frame->m_shape;
  return frame;
}

NupaNodePtr Lfr2Nupa::ConvertLine(const CWZLineObject& object) {
  const bool slanted = !IsEmptyRect(object.m_rect);
  // Only lines without width or without height become rule lines: {100, 50, 400, 50} does, {100,
  // 50, 400, 90} does not. The null result also drops whatever the line contains.
  if (slanted) return nullptr;
  const auto line = CreateChildNode<NupaLRuleLine>(*m_currentParent);
  line->m_shape = ShapeOf(object);
  line->m_lineAttr = FormBorderLine(object.m_appearance);
  line->m_startPosition = {line->Box().left, line->Box().top};
  line->m_endPosition = {line->Box().right, line->Box().bottom};
  return line;
}

NupaNodePtr Lfr2Nupa::ConvertRegGraphic(const CWZRegGraphicObject& object) {
  const auto picture = CreateChildNode<NupaLPicture>(*CellOrFieldArea(object, L_AREA_PICTURE));
  picture->ShowImagePart(m_image, ShapeOf(object));
  return picture;
}

NupaNodePtr Lfr2Nupa::ConvertSingleFill(const CWZSingleFillObject& object) {
  return CellOrFieldArea(object, L_AREA_TEXT);
}

NupaNodePtr Lfr2Nupa::ConvertFormTable(const CWZTableObject& object) {
  const auto area = MakeFramed<NupaLArea>(*m_currentParent, object);
  area->m_Type = L_AREA_TABLE;
  area->m_areaType = LAT_OutOfCell;
  const auto table = CreateChildNode<NupaLTable>(*area);
  table->m_shape = area->m_shape;
  table->m_type = L_TT_RECOGNISED;
  table->m_render = L_RT_GRID;
  table->m_grid.Resize(object.m_gridRows, object.m_gridColumns);
  m_tabNodes[&object] = table;
  // Returns the table and not the area around it, because ConvertFormCell accepts only a table as
  // the current parent.
  return table;
}

// The cells fill the grid in the order in which they come, wherever they lie.
NupaNodePtr Lfr2Nupa::ConvertFormCell(const CWZCellObject& object) {
  const auto table = m_currentParent.As<NupaLTable>();
  // Besides cells outside a table, this turns away a grid without columns, which would be a
  // division by zero below.
  if (!table || table->m_grid.columns < 1) return nullptr;
  CellGrid& grid = table->m_grid;
  // With 3 columns and 7 cells placed, the next one goes to row 7 / 3 = 2 and column 7 % 3 = 1.
  const int32_t row = m_placedCells / grid.columns;
  const int32_t column = m_placedCells % grid.columns;
  // Cells beyond the grid are dropped together with their contents. Note that the column comes
  // first here, while SetGridRanges takes the rows first.
  if (!grid.HasSlot(column, row)) return nullptr;
  ++m_placedCells;

  const auto cell = CreateChildNode<NupaLCell>(*table);
  cell->m_shape = ShapeOf(object);
  cell->m_backgroundColor = ConvertAppearanceBackground(object.m_appearance);
  cell->SetGridRanges({row, row}, {column, column});
  grid.FillCellMap(cell);
  // Each cell overwrites the width of its column and the height of its row, so the last one placed
  // decides.
  grid.columnWidths[column] = Width(cell->Box());
  grid.rowHeights[row] = Height(cell->Box());
  grid.SetCellBorders(column, row, ConvertAppearanceBorders(object.m_appearance));
  return cell;
}

std::vector<NupaNodePtr> Lfr2Nupa::MemberNodes(const CWZGroupObject& group) const {
  std::vector<NupaNodePtr> nodes;
  // The test for an entry keeps at() from throwing std::out_of_range, which ConvertFormPage does
  // not catch. The loop relies on the group chain having an end, as IsSoundFormPage checks.
  for (const CWZBooleanObject* member = group.m_firstMember; member && m_memberNodes.contains(member);
       member = member->m_nextInGroup) {
    nodes.push_back(m_memberNodes.at(member));
  }
  return nodes;
}

void Lfr2Nupa::LinkGroupMembers(const CWZGroupObject& group) {
  const std::vector<NupaNodePtr> members = MemberNodes(group);
  // Every node in m_memberNodes has to be a NupaLetterField, since the cast is used without a
  // test. A group with fewer than two nodes gets no links.
  for (size_t i = 1; i < members.size(); ++i) members[i - 1].As<NupaLetterField>()->SetNext(members[i]);
}

// The tab key stops at each member of a group, and passes over the objects that gave no node.
void Lfr2Nupa::LinkTabChain(const CWZTabObject& first) {
  NupaNodePtr previous;
  NodeSet linked;
  const auto addStop = [&](const NupaNodePtr& node) {
    // A node is linked only at its first stop: the order A, B, A gives just A -> B, where a second
    // visit to A would close a ring. An empty node leaves `previous` alone, so A, none, C gives A
    // -> C.
    if (node && linked.insert(node).second) SetNextTab(std::exchange(previous, node), node);
  };
  for (const CWZTabObject* object = &first; object; object = object->m_nextTab) {
    if (const auto* group = dynamic_cast<const CWZGroupObject*>(object)) {
      for (const NupaNodePtr& member : MemberNodes(*group)) addStop(member);
    } else {
      // For an object without a node, operator[] adds an empty entry, which addStop skips.
      addStop(m_tabNodes[object]);
    }
  }
}
