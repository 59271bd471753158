// The layout of a ground-truth page, from the logical or from the physical layer.

#include <set>

#include "Nupa/base/LetterArray.h"
#include "Nupa/diag/GroundTruth.h"
#include "dorvu/Store.h"

namespace ground_truth {
namespace {

using ShapeGetter = RECERR (*)(LS_OBJID, _LS_SHAPE*);

// Keeps just the bounding rectangle. Pictures and zones, which are written with their full
// outline, build a NupaShape from the store's shape instead.
tagRECT BoxOf(ShapeGetter get, LS_OBJID id) { return Read(get, id).boundingRect; }

// The line's end points, moved apart by its width.
tagRECT LineBox(RECERR (*getPosition)(LS_OBJID, tagPOINT*, tagPOINT*), LS_OBJID id, const _LS_LINEATTR& line) {
  tagPOINT start;
  tagPOINT end;
  getPosition(id, &start, &end);
  const tagRECT box{start.x, start.y, end.x, end.y};
  // A box narrower than it is high is a vertical line and grows sideways; any other box grows up
  // and down. A line from (100, 50) to (100, 450) with width 6 gets left 97 and right 103, with
  // top and bottom unchanged.
  return Width(box) < Height(box) ? Inflated(box, line.width / 2, 0) : Inflated(box, 0, line.width / 2);
}

// The store calls that the two kinds of table have in common.
struct TableCalls {
  RECERR (*getRows)(LS_OBJID, int32_t*, const int32_t**);
  RECERR (*getColumns)(LS_OBJID, int32_t*, const int32_t**);
  RECERR (*getBorders)(LS_OBJID, int32_t, int32_t, _LS_BORDER*);
  RECERR (*getCell)(LS_OBJID, int32_t, int32_t, LS_OBJID*);
  // This call and the two below take the id of a cell, while the ones above take the id of the
  // table.
  RECERR (*getRowRange)(LS_OBJID, _LS_COUNTRANGE*);
  RECERR (*getColumnRange)(LS_OBJID, _LS_COUNTRANGE*);
  RECERR (*getBackground)(LS_OBJID, uint32_t*);
};

// Filled by position, so the order must follow the members of TableCalls. The row and column calls
// have the same signatures, so swapping two of them would still compile and would turn the table's
// grid around.
const TableCalls kLogicalTable{L_LTGetRows,     L_LTGetCols,     L_LTGetBorderStyle,    L_LTGetLCellInGrid,
                               L_LCGetRowRange, L_LCGetColRange, L_LCGetBackgroundColor};
const TableCalls kPhysicalTable{L_PTGetRows,     L_PTGetCols,     L_PTGetBorderStyle,    L_PTGetPCellInGrid,
                                L_PCGetRowRange, L_PCGetColRange, L_PCGetBackgroundColor};

// Copies the sizes out, so the result does not depend on how long the store's pointer stays valid.
// A count of zero gives an empty vector.
std::vector<int32_t> ReadSizes(RECERR (*get)(LS_OBJID, int32_t*, const int32_t**), LS_OBJID table) {
  const int32_t* sizes = nullptr;
  const int32_t count = Read(get, table, &sizes);
  return {sizes, sizes + count};
}

// Both ends of a range are inclusive. In a grid of 4 rows, 2 to 6 becomes 2 to 3, and 5 to 6
// becomes 3 to 3. The high end has to be cut first, because the low end is then limited by it,
// which keeps low from passing high.
_LS_COUNTRANGE ClampedToGrid(_LS_COUNTRANGE range, int32_t count) {
  range.high = std::min(range.high, count - 1);
  range.low = std::min(range.low, range.high);
  return range;
}

// The by-value position serves as a running sum, so each element holds the far edge of its column
// or row, not its size. With a left edge of 100, widths of 50 and 70 are written as 150 and 220;
// the starting edge itself is not written.
void WriteGridLines(Writer& writer, const char* name, int32_t position, const std::vector<int32_t>& sizes) {
  for (int32_t size : sizes) writer.WriteTextXml(name, std::to_string(position += size));
}

// Declared ahead because the writing is mutually recursive: cells, sections and frames write their
// content through it, and it leads back to them through WriteObject.
void WriteContent(Writer& writer, TypedObjId container);

// Serves both layers; the calls decide which kind of table is read. The table's borders and grid
// come first, then its cells, row by row.
void WriteTable(Writer& writer, const TableCalls& calls, LS_OBJID table, const _LS_PARAGRAPHFORMAT& placement,
                const tagRECT& box) {
  const std::vector<int32_t> heights = ReadSizes(calls.getRows, table);
  const std::vector<int32_t> widths = ReadSizes(calls.getColumns, table);
  const int32_t rows = static_cast<int32_t>(heights.size());
  const int32_t columns = static_cast<int32_t>(widths.size());

  const XmlElement element = writer.WriteTableBegin(placement, {}, box);
  _LS_BORDER first;
  _LS_BORDER last;
  // The outer borders are put together from two opposite corners of the grid: top and left from
  // the first slot, bottom and right from the last.
  calls.getBorders(table, 0, 0, &first);
  calls.getBorders(table, rows - 1, columns - 1, &last);
  writer.WriteBordersXml({.top = first.top, .bottom = last.bottom, .left = first.left, .right = last.right});
  {
    // The inner scope closes this element before the first cell begins; without it the cells would
    // end up inside the grid.
    const XmlElement grid(writer, "gridTable");
    WriteGridLines(writer, "gridCol", box.left, widths);
    WriteGridLines(writer, "gridRow", box.top, heights);
  }
  // One index covers the grid row by row: with 3 columns, slot 7 is row 2, column 1.
  for (int32_t slot = 0; slot < rows * columns; ++slot) {
    LS_OBJID cell;
    calls.getCell(table, slot / columns, slot % columns, &cell);
    // Slots without a cell leave no trace in the output, so a cell's place must be taken from the
    // ranges written with it and not from its position among the elements.
    if (!cell) continue;
    const L_OBJTYPE type = L_GetObjType(cell);
    // Alignment is read for logical cells only; a cell of any other type is written with the value
    // for no setting.
    const XmlElement cellElement = writer.WriteCellBegin(
        type == L_OT_LCELL ? Read(L_LCGetAlignment, cell) : L_ALIGN_NOSET,
        ClampedToGrid(Read(calls.getColumnRange, cell), columns), ClampedToGrid(Read(calls.getRowRange, cell), rows),
        {L_C_Black, Read(calls.getBackground, cell)});
    // ContentOf has a case for logical cells but none for physical ones, so the cells of a
    // physical table are written without content.
    WriteContent(writer, {type, cell});
  }
}

// Both layers write this table ahead of their body, and both take it from the physical page.
void WriteZoneTable(Writer& writer, LS_OBJID physicalPage) {
  const XmlElement table(writer, "zoneTable");
  for (const auto& [type, zone] : StoreChildren(physicalPage, L_PPGInitPZoneIterator, L_PPGNextPZoneId)) {
    writer.WriteZoneXml(NupaShape(Read(L_PZGetShape, zone)), Read(L_PZGetType, zone));
  }
}

// A body starts with an empty section, since everything in it is placed on its own.
XmlElement BeginBody(Writer& writer) {
  XmlElement body = writer.WriteBodyBegin({});
  // The section and its column close when this function returns, while the body is handed to the
  // caller still open. Whatever the caller writes next therefore lands beside the empty section,
  // not in it.
  const XmlElement section = writer.WriteSectionBegin({}, {});
  const XmlElement column = writer.WriteColumnBegin({}, true, {});
  return body;
}

// --- The logical layer ---

using LengthGetter = RECERR (*)(LS_OBJID, int32_t*);

// Pictures and tables have the same five placement values behind different store calls, so the
// calls are passed in. The last four share one type, which leaves the order of the arguments as
// the only thing that keeps indents and spaces apart.
_LS_PARAGRAPHFORMAT ReadPlacement(LS_OBJID id, RECERR (*alignment)(LS_OBJID, _LE_ALIGNMENT*), LengthGetter leftIndent,
                                  LengthGetter rightIndent, LengthGetter spaceBefore, LengthGetter spaceAfter) {
  _LS_PARAGRAPHFORMAT placement;
  placement.set = kPlacementFields;
  placement.alignment = Read(alignment, id);
  placement.leftIndent = Read(leftIndent, id);
  placement.rightIndent = Read(rightIndent, id);
  placement.spaceBefore = Read(spaceBefore, id);
  placement.spaceAfter = Read(spaceAfter, id);
  return placement;
}

tagRECT LogicalLineBox(LS_OBJID line) { return LineBox(L_LRLGetPosition, line, Read(L_LRLGetLineAttr, line)); }

// The element name carries the line's role: "rightRulerLine" for a line that belongs to the column
// before it, "rulerline" for others.
void WriteRuleLine(Writer& writer, const char* name, LS_OBJID line) {
  writer.WriteRulerLineXml(name, LogicalLineBox(line), Read(L_LRLGetLineAttr, line));
}

void WriteSection(Writer& writer, TypedObjId multiColumn) {
  const XmlElement section = writer.WriteSectionBegin(BoxOf(L_LMCOLGetShape, multiColumn.id), {});
  const std::vector<TypedObjId> children = ContentOf(multiColumn);
  for (size_t index = 0; index < children.size(); ++index) {
    const TypedObjId child = children[index];
    // Reached only by a line that does not directly follow a column, since the lookahead below
    // takes those. Children that are neither lines nor columns are passed over.
    if (child.type == L_OT_LRULELINE) WriteRuleLine(writer, "rulerline", child.id);
    if (child.type != L_OT_LCOLUMN) continue;
    const XmlElement column = writer.WriteColumnBegin(BoxOf(L_LCOLGetShape, child.id), false, {});
    // Looks one child ahead, so that a line after a column is written inside that column's
    // element, before its content. The increment consumes the line; without it the next pass would
    // write it again. Column, line, column thus gives two columns, the first with a right line.
    if (index + 1 < children.size() && children[index + 1].type == L_OT_LRULELINE) {
      WriteRuleLine(writer, "rightRulerLine", children[++index].id);
    }
    WriteContent(writer, child);
  }
}

void WriteFrame(Writer& writer, TypedObjId frame) {
  const XmlElement element =
      writer.WriteFrameBegin(BoxOf(L_LFRGetShape, frame.id), {.background = Read(L_LFRGetBackgroundColor, frame.id)});
  writer.WriteBordersXml(Read(L_LFRGetBorder, frame.id));
  WriteContent(writer, frame);
}

// Picks the element for an object by its type. Containers come back here through WriteContent, so
// the elements nest as the objects do in the store.
void WriteObject(Writer& writer, TypedObjId object) {
  const LS_OBJID id = object.id;
  switch (object.type) {
    case L_OT_LPARA:
      return WriteParagraph(writer, id);
    case L_OT_LPICTURE:
      return writer.WritePictureXml(NupaShape(Read(L_LPIGetShape, id)), L_C_DefBackground,
                                    ReadPlacement(id, L_LPIGetAlignment, L_LPIGetLeftIndent, L_LPIGetRightIndent,
                                                  L_LPIGetSpaceBefore, L_LPIGetSpaceAfter));
    case L_OT_LTABLE:
      return WriteTable(writer, kLogicalTable, id,
                        ReadPlacement(id, L_LTGetAlignment, L_LTGetLeftIndent, L_LTGetRightIndent, L_LTGetSpaceBefore,
                                      L_LTGetSpaceAfter),
                        BoxOf(L_LTGetShape, id));
    case L_OT_LRULELINE:
      return WriteRuleLine(writer, "rulerline", id);
    case L_OT_LMULTICOLUMN:
      return WriteSection(writer, object);
    case L_OT_LFRAMED:
      return WriteFrame(writer, object);
    // A type that ContentOf does not know has no content either, so it writes nothing.
    default:  // areas and columns have no element of their own
      return WriteContent(writer, object);
  }
}

void WriteContent(Writer& writer, TypedObjId container) {
  for (const TypedObjId& child : ContentOf(container)) WriteObject(writer, child);
}

// What stands directly on the page goes into a block that places it; a section places itself.
void WriteTopLevelObject(Writer& writer, TypedObjId object) {
  const auto writeInBlock = [&](const tagRECT& box, const _LS_ANCHOR& anchor) {
    // Has to stay alive across the WriteObject call, so that the object's own element nests in the
    // block. A frame or rule line therefore has two elements, the block for its place and its own
    // inside it.
    const XmlElement block = writer.WriteBlockBegin(box, anchor, {});
    WriteObject(writer, object);
  };
  const LS_OBJID id = object.id;
  switch (object.type) {
    case L_OT_LAREA:
      return writeInBlock(BoxOf(L_LAGetShape, id), Read(L_LAGetAnchor, id));
    case L_OT_LCOLUMN:
      return writeInBlock(BoxOf(L_LCOLGetShape, id), {});
    case L_OT_LFRAMED:
      return writeInBlock(BoxOf(L_LFRGetShape, id), Read(L_LFRGetAnchor, id));
    case L_OT_LRULELINE:
      return writeInBlock(LogicalLineBox(id), Read(L_LRLGetAnchor, id));
    default:
      return WriteObject(writer, object);
  }
}

Writer::TextStyle ReadCharStyle(LS_OBJID style) {
  // A character style refers to its font by id, so the font's attributes take a second lookup.
  return {Read(L_LCSGetCharFormat, style), Read(L_LFGetAttr, Read(L_LCSGetLFontId, style))};
}

void WriteStyles(Writer& writer, LS_OBJID page) {
  const auto charStyles = StoreChildren(page, L_LPGInitLCharStyleIterator, L_LPGNextLCharStyleId);
  // Optional, so that no table element appears when there are no character styles. It is declared
  // outside the if to stay open until the function returns, which puts the paragraph styles into
  // it as well.
  std::optional<XmlElement> table;
  if (!charStyles.empty()) table.emplace(writer, "styleTable");
  for (const auto& [type, style] : charStyles) {
    const XmlElement element = writer.WriteStyleBegin({}, ReadCharStyle(style));
  }
  for (const auto& [type, style] : StoreChildren(page, L_LPGInitLParaStyleIterator, L_LPGNextLParaStyleId)) {
    const XmlElement element =
        writer.WriteStyleBegin(Read(L_LPSGetParFormat, style), ReadCharStyle(Read(L_LPSGetLCharStyle, style)));
  }
}

using GroupTypes = std::array<_LE_GROUPTYPE, 3>;

constexpr GroupTypes kHeaderGroups{L_GT_HEADER, L_GT_DOC_HEADER, L_GT_PAGE_HEADER};
constexpr GroupTypes kFooterGroups{L_GT_FOOTER, L_GT_DOC_FOOTER, L_GT_PAGE_FOOTER};

// Being passed by value, the inside flag holds for everything below a matching group but not for
// that group's siblings. Deeper groups can only switch it on: a paragraph in a group of another
// type within a header group still counts as header text.
void CollectGrouped(TypedObjId object, const GroupTypes& types, bool inside, std::set<LS_OBJID>& paragraphs) {
  if (object.type == L_OT_LGROUP) inside |= std::ranges::count(types, Read(L_LGGetType, object.id)) > 0;
  if (object.type == L_OT_LPARA && inside) paragraphs.insert(object.id);
  for (const TypedObjId& member : ContentOf(object)) CollectGrouped(member, types, inside, paragraphs);
}

void WriteRunningText(Writer& writer, const char* name, LS_OBJID page, const GroupTypes& types) {
  // The set drops a paragraph that is reached more than once. It also fixes the output order,
  // which is that of the ids and not that of the groups.
  std::set<LS_OBJID> paragraphs;
  for (const TypedObjId& article : StoreChildren(page, L_LPGInitArticleIterator, L_LPGNextArticleId)) {
    CollectGrouped(article, types, false, paragraphs);
  }
  // Without matching paragraphs no element is written, not even an empty one.
  if (paragraphs.empty()) return;
  NupaShape extent;
  // The column's box must enclose all the paragraphs and is needed before the first one is
  // written, hence two passes over the set.
  for (LS_OBJID paragraph : paragraphs) extent.AddRect(BoxOf(L_LPGetShape, paragraph));

  const XmlElement element(writer, name);
  const XmlElement column = writer.WriteColumnBegin(extent.boundingRect, false, {});
  for (LS_OBJID paragraph : paragraphs) WriteParagraph(writer, paragraph);
}

// --- The physical layer ---

void WriteZone(Writer& writer, LS_OBJID zone, const LetterArray& letters) {
  const NupaShape shape(Read(L_PZGetShape, zone));
  const uint32_t background = Read(L_PZGetBackgroundColor, zone);
  // Opened before the type is looked at, so every zone gets a block with its place and background,
  // even if nothing is written into it.
  const XmlElement block = writer.WriteBlockBegin(shape.boundingRect, {}, {.background = background});
  switch (Read(L_PZGetType, zone)) {
    case L_ZONE_TEXT:
    case L_ZONE_INVERTED_TEXT:
    case L_ZONE_NUMBERED_TEXT: {
      // The range counts within the letters of the whole page, which is why WritePhysicalLayer
      // fills the array before it writes the first zone.
      const auto [low, high] = Read(L_PZGetRange, zone);
      return WriteZoneText(writer, letters.Slice(low, high), shape.boundingRect);
    }
    case L_ZONE_TABLE:
    case L_ZONE_NUMBERED_TABLE:
      // A zone without a table object keeps an empty block. The table itself is placed by its own
      // shape, not by that of the zone.
      if (const LS_OBJID table = Read(L_PZGetPTableId, zone)) {
        WriteTable(writer, kPhysicalTable, table, {}, BoxOf(L_PTGetShape, table));
      }
      return;
    case L_ZONE_GRAPHIC:
    case L_ZONE_NUMBERED_GRAPHIC:
      return writer.WritePictureXml(shape, background, {});
    default:
      return;
  }
}

void WritePhysicalRuleLine(Writer& writer, LS_OBJID id) {
  const _LS_LINEATTR line = Read(L_PRLGetLineAttr, id);
  const tagRECT box = LineBox(L_PRLGetPosition, id, line);
  const XmlElement block = writer.WriteBlockBegin(box, {}, {});
  writer.WriteRulerLineXml("rulerline", box, line);
}

void WritePhysicalFrame(Writer& writer, LS_OBJID frame) {
  writer.WriteBordersXml(Read(L_PFRGetBorder, frame));
  const XmlElement block =
      writer.WriteBlockBegin(BoxOf(L_PFRGetShape, frame), {}, {.background = Read(L_PFRGetBackgroundColor, frame)});
  // Nested frames are written while this block is open, so the blocks nest as the frames do.
  for (const TypedObjId& nested : StoreChildren(frame, L_PFRInitPFrameIterator, L_PFRNextPFrameId)) {
    WritePhysicalFrame(writer, nested.id);
  }
}

}  // namespace

void WriteLogicalLayer(Writer& writer, LS_OBJID logicalPage, LS_OBJID physicalPage) {
  const OpenedObject opened(logicalPage, L_LPGOpenLLogicalPage, L_LPGCloseLLogicalPage);
  WriteStyles(writer, logicalPage);
  // The zones belong to the physical page, so this is what the physical page is needed for in the
  // logical layer.
  WriteZoneTable(writer, physicalPage);
  WriteRunningText(writer, "header", logicalPage, kHeaderGroups);
  {
    // The scope closes the body before the footer is written, which makes header, body and footer
    // siblings.
    const XmlElement body = BeginBody(writer);
    for (const TypedObjId& object : ContentOf({L_OT_LOGICALPAGE, logicalPage})) WriteTopLevelObject(writer, object);
  }
  WriteRunningText(writer, "footer", logicalPage, kFooterGroups);
}

void WritePhysicalLayer(Writer& writer, LS_OBJID physicalPage) {
  const OpenedObject opened(physicalPage, L_PPGOpenLPhysicalPage, L_PPGCloseLPhysicalPage);
  WriteZoneTable(writer, physicalPage);
  const XmlElement body = BeginBody(writer);
  LetterArray letters;
  // Loaded once for the page; the zones then take slices of it.
  letters.Append(ReadArray(L_PPGGetLetters, physicalPage));
  for (const TypedObjId& zone : StoreChildren(physicalPage, L_PPGInitPZoneIterator, L_PPGNextPZoneId)) {
    WriteZone(writer, zone.id, letters);
  }
  // The output goes by kind, first zones, then rule lines, then frames, and does not follow their
  // positions on the page.
  for (const TypedObjId& line : StoreChildren(physicalPage, L_PPGInitPRuleLineIterator, L_PPGNextPRuleLineId)) {
    WritePhysicalRuleLine(writer, line.id);
  }
  for (const TypedObjId& frame : StoreChildren(physicalPage, L_PPGInitPFrameIterator, L_PPGNextPFrameId)) {
    WritePhysicalFrame(writer, frame.id);
  }
}

}  // namespace ground_truth
