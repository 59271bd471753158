/*
 * Turns stored pages into elements and attributes of the ground-truth schema.
 * BeginGroundTruthDocument opens the root element and keeps the image family, so it has to run
 * before WriteGroundTruthPage, which repeats that family in the page's description.
 * WriteGroundTruthPage writes history and description itself, then passes this writer on to the
 * ground_truth functions, which add the logical or the physical layer. The other methods supply
 * single elements or groups of attributes. Within an element the attributes come first and the
 * children after them, because attributes belong to the start tag.
 */
#include "Nupa/diag/OCRGTPageXMLWriter.h"

#include <chrono>

#include "Nupa/base/NupaFormats.h"
#include "Nupa/diag/GroundTruth.h"
#include "Nupa/diag/NameTable.h"
#include "dibrel/Format.h"
#include "dorvu/Page.h"

namespace {

// The fallback for a code that has no name in the tables below. WritePushedAttribute is the
// exception: it falls back to an empty name and so to no attribute.
constexpr char kUndefined[] = "undefined";
constexpr char kSchemaNamespace[] = "http://morvat.invalid/schema/GTSchema.xsd";

// Keeps only the quarter turn. Mirroring is lost: None and DownFlipped both give "0", so a reader
// cannot tell them apart. Auto counts as upright.
const char* OrientationName(IMG_ROTATE rotation) {
  switch (rotation) {
    case IMG_ROTATE::Auto:
    case IMG_ROTATE::None:
    case IMG_ROTATE::DownFlipped:
      return "0";
    case IMG_ROTATE::Right:
    case IMG_ROTATE::LeftFlipped:
      return "90";
    case IMG_ROTATE::Down:
    case IMG_ROTATE::Flipped:
      return "180";
    case IMG_ROTATE::Left:
    case IMG_ROTATE::RightFlipped:
      return "270";
  }
  // Reached only by a value that the switch does not name.
  return kUndefined;
}

// Finds the name by exact comparison with eight symbols. The plain letter o counts as the hollow
// circle, while an asterisk, which is not in the table, gives "undefined".
const char* BulletValueName(char16_t code) {
  static constexpr std::pair<char16_t, const char*> kNames[] = {
      {u'-', "dash"},       {u'o', "whiteCircle"}, {u'•', "smallCircle"}, {u'▪', "smallSquare"},
      {u'►', "triangular"}, {u'♦', "diamond"},     {u'✓', "squareRoot"},  {u'❑', "whiteSquare"}};
  for (const auto& [symbol, name] : kNames) {
    if (symbol == code) return name;
  }
  return kUndefined;
}

// Relies on the numbered kinds lying side by side from L_BULT_NUMBER to L_BULT_ASIANNUMBER; a kind
// inserted between them counts as ordered too.
const char* BulletTypeName(_LE_BULLETTYPE type) {
  if (type == L_BULT_BULLET) return "bulleted";
  return type >= L_BULT_NUMBER && type <= L_BULT_ASIANNUMBER ? "ordered" : kUndefined;
}

}  // namespace

// Leaves the root open with no XmlElement to end it, so EndGroundTruthDocument must follow after
// the last page.
void OCRGTPageXMLWriter::BeginGroundTruthDocument(std::u16string imageFamily) {
  m_imageFamily = std::move(imageFamily);
  StartBeginNode("docu");
  AddAttribute("xmlns", kSchemaNamespace);
  AddAttribute("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
  // The attribute holds pairs of namespace and location, parted by a space. Its first half must
  // equal the xmlns value, or a validator cannot match the location to these elements.
  AddAttribute("xsi:schemaLocation", std::string(kSchemaNamespace) + " ../schema/GTSchema.xsd");
  StopBeginNode("docu");
}

void OCRGTPageXMLWriter::WriteGroundTruthPage(LS_OBJID page, const char* imagePath) {
  using ground_truth::Read;
  // A null id leaves no trace in the document, not even an empty page element.
  if (!page) return;
  // Declared ahead of the page element and therefore destroyed after it, so the page is held until
  // all reads are done and the element has ended.
  const OpenedObject opened(page, L_PGOpenPage, L_PGClosePage);
  const XmlElement element(*this, "page");
  { const XmlElement history = WriteHistoryBegin("Automatic", "It was generated from sdd file."); }
  {
    // The enclosing block ends the description before a layer is written; without it the layer
    // would become a child of the description.
    const XmlElement description(*this, "description");
    WriteGenreXml(Genre::Magazine);
    WriteCategoryXml(ground_truth::CategoryOf(page));
    WriteKeywordXml("keyword A");
    WriteSourceXml(ground_truth::SourceOf(page, imagePath));
    WriteTextXml("imageFamily", m_imageFamily);
    for (int32_t language : ground_truth::ReadArray(L_PGGetLanguages, page)) {
      // A negative entry gets no element, but the entries after it are still written.
      if (language >= 0) WriteTextXml("language", LanguageName(language));
    }
  }
  // Read up front because it serves twice: as a companion to the logical layer, and as the
  // fallback when there is no logical page. With neither, the page consists of history and
  // description only.
  const LS_OBJID physicalPage = Read(L_PGGetPhysicalPage, page);
  if (const LS_OBJID logicalPage = Read(L_PGGetLogicalPage, page)) {
    ground_truth::WriteLogicalLayer(*this, logicalPage, physicalPage);
  } else if (physicalPage) {
    ground_truth::WritePhysicalLayer(*this, physicalPage);
  }
}

// The returned element already contains its "created" child. WriteGroundTruthPage lets it end at
// once, but another caller can add more children while holding it.
XmlElement OCRGTPageXMLWriter::WriteHistoryBegin(const XmlText& who, const XmlText& comment) {
  XmlElement element(*this, "history");
  WriteCreatedXml(who, comment);
  return element;
}

void OCRGTPageXMLWriter::WriteCreatedXml(const XmlText& who, const XmlText& comment) {
  const XmlElement element(*this, "created");
  AddAttribute("who", who);
  // Takes the time of writing, so two runs over the same page differ here.
  AddDateAttribute("when", std::chrono::system_clock::now());
  AddAttribute("comment", comment);
}

void OCRGTPageXMLWriter::WriteGenreXml(Genre genre) {
  // The second argument is the code of the first name, and the names must follow the order of the
  // enum. BusinessLetter has the value 1 and so gives "business_letter".
  WriteTextXml("genre", NameInTable(static_cast<int32_t>(genre), 0, {"magazine", "business_letter"}, kUndefined));
}

// A false flag leaves no attribute, so a reader has to take a missing one as "no".
void OCRGTPageXMLWriter::WriteCategoryXml(const Category& category) {
  const XmlElement element(*this, "category");
  AddAttributeIfNotZero("hasTable", category.table);
  AddAttributeIfNotZero("hasPicture", category.picture);
  AddAttributeIfNotZero("hasIrregularPicture", category.irregularPicture);
  AddAttributeIfNotZero("hasDropCap", category.dropCap);
  AddAttributeIfNotZero("hasRuleLine", category.ruleLine);
  AddAttributeIfNotZero("hasMoreColumns", category.moreColumns);
  AddAttributeIfNotZero("hasPageBackgroundColor", category.pageBackgroundColor);
  AddAttributeIfNotZero("hasBorder", category.border);
}

// The size is that of the page record, not the pixel size of the image, and the resolution is
// taken from dpiX alone.
void OCRGTPageXMLWriter::WriteSourceXml(const Source& source) {
  const XmlElement element(*this, "source");
  AddAttribute("image", source.imagePath);
  AddAttribute("dpi", source.image.dpiX);
  AddAttribute("bpp", source.image.bitsPerPixel);
  AddAttributeIfNotZero("hasPalette", source.hasPalette);
  AddAttribute("sizex", source.pageSize.width);
  AddAttribute("sizey", source.pageSize.height);
  WriteOrientationAttribute(source.rotation);
  AddAttribute("skew", source.slope);
}

void OCRGTPageXMLWriter::WriteTheoreticalPageXml(PaperSize size, const _LS_MARGIN& margin, tagPOINT offset) {
  const XmlElement element(*this, "theoreticalPage");
  WritePaperSizeAttribute(size);
  AddAttribute("marginLeft", margin.left);
  AddAttribute("marginTop", margin.top);
  AddAttribute("marginRight", margin.right);
  AddAttribute("marginBottom", margin.bottom);
  AddAttribute("offsetX", offset.x);
  AddAttribute("offsetY", offset.y);
}

void OCRGTPageXMLWriter::WriteOrientationAttribute(IMG_ROTATE rotation) {
  AddAttribute("orientation", OrientationName(rotation));
}

void OCRGTPageXMLWriter::WritePaperSizeAttribute(PaperSize size) {
  AddAttribute("size", NameInTable(static_cast<int32_t>(size), 0, {"A4", "Letter", "Legal"}, kUndefined));
}

// The element comes back with its start tag still open for more attributes, which several callers
// add.
XmlElement OCRGTPageXMLWriter::BeginBox(const XmlText& name, const tagRECT& box, Colors colors) {
  XmlElement element(*this, name);
  WriteLtrbAttributes(box);
  WriteColorAttributes(colors.foreground, colors.background);
  return element;
}

XmlElement OCRGTPageXMLWriter::WriteBodyBegin(Colors colors) {
  XmlElement element(*this, "body");
  WriteColorAttributes(colors.foreground, colors.background);
  return element;
}

XmlElement OCRGTPageXMLWriter::WriteColumnBegin(const tagRECT& box, bool hasBreak, Colors colors) {
  // The caller's colours follow after hasBreak. Passing them here as well would put them into the
  // same tag twice.
  XmlElement element = BeginBox("column", box, {});
  AddBoolAttribute("hasBreak", hasBreak);
  WriteColorAttributes(colors.foreground, colors.background);
  return element;
}

XmlElement OCRGTPageXMLWriter::WriteBlockBegin(const tagRECT& box, const _LS_ANCHOR& anchor, Colors colors) {
  XmlElement element = BeginBox("dd", box, {});
  WriteAnchorAttributes(anchor);
  WriteColorAttributes(colors.foreground, colors.background);
  return element;
}

XmlElement OCRGTPageXMLWriter::WriteTableBegin(const _LS_PARAGRAPHFORMAT& placement, Colors colors,
                                               const tagRECT& box) {
  XmlElement element(*this, "table");
  WritePlacementAttributes(placement);
  WriteColorAttributes(colors.foreground, colors.background);
  // The box comes last here, which is why this does not go through BeginBox.
  WriteLtrbAttributes(box);
  return element;
}

// A cell carries no rectangle; its place is given by the grid ranges alone.
XmlElement OCRGTPageXMLWriter::WriteCellBegin(_LE_ALIGNMENT alignment, _LS_COUNTRANGE columns, _LS_COUNTRANGE rows,
                                              Colors colors) {
  XmlElement element(*this, "cell");
  WriteAlignmentOrNoAttribute(alignment, "alignType");
  AddAttribute("gridColFrom", columns.low);
  AddAttribute("gridColTill", columns.high);
  AddAttribute("gridRowFrom", rows.low);
  AddAttribute("gridRowTill", rows.high);
  WriteColorAttributes(colors.foreground, colors.background);
  return element;
}

void OCRGTPageXMLWriter::WriteZoneXml(const NupaShape& shape, _LE_ZONETYPE type) {
  const XmlElement element = BeginBox("zone", shape.boundingRect, {});
  AddAttribute("type", FlowTypeName(type));
  // Has to stay last: it may open a child element, and after that the zone's tag takes no more
  // attributes.
  WriteShapeRects(shape);
}

void OCRGTPageXMLWriter::WriteRulerLineXml(const XmlText& name, const tagRECT& box, const _LS_LINEATTR& line) {
  const XmlElement element = BeginBox(name, box, {});
  WriteBorderAttributes(line);
}

void OCRGTPageXMLWriter::WriteParaBoxXml(const XmlText& name, const NupaShape& shape, uint32_t background,
                                         const _LS_PARAGRAPHFORMAT& placement) {
  const XmlElement element = BeginBox(name, shape.boundingRect, {});
  AddAttribute("backColor", background);
  WritePlacementAttributes(placement);
  WriteShapeRects(shape);
}

// Masks the `set` bits in a copy, so that WriteParaFormatAttributes sees the placement fields and
// no others. The mask only removes bits: a placement field that was not set stays unset.
void OCRGTPageXMLWriter::WritePlacementAttributes(const _LS_PARAGRAPHFORMAT& placement) {
  _LS_PARAGRAPHFORMAT format = placement;
  format.set &= ground_truth::kPlacementFields;
  WriteParaFormatAttributes(format);
}

void OCRGTPageXMLWriter::WriteBoundRcXml(const NupaShape& shape) {
  const XmlElement element = BeginBox("rc", shape.boundingRect, {});
}

// Gathers the rectangles in a temporary shape and writes only its bounding box; the single
// rectangles do not appear in the output.
void OCRGTPageXMLWriter::WriteRectArrayRcXml(std::span<const tagRECT> rects) {
  NupaShape shape;
  for (const tagRECT& rect : rects) shape.AddRect(rect);
  WriteBoundRcXml(shape);
}

void OCRGTPageXMLWriter::WriteShapeRects(const NupaShape& shape) {
  // A single rectangle adds nothing to the bounding box that the callers have already written.
  if (shape.rects.size() < 2) return;
  const XmlElement element(*this, "shape");
  WriteRectsXml(shape);
}

void OCRGTPageXMLWriter::WriteAnchorAttributes(const _LS_ANCHOR& anchor) {
  if (anchor.flowType == L_FLOW_NONE) return;
  const char* target =
      NameInTable(anchor.flowType, L_FLOW_AROUND, {"toPara", "toPage", "toPage", "toPage"}, kUndefined);
  AddAttribute("anchorHorizTo", target);
  AddAttribute("anchorVertTo", target);
  std::u16string reference = u"@para";
  AppendIdSuffix(reference, anchor.id);
  AddAttribute("refTo", reference);
}

XmlElement OCRGTPageXMLWriter::WriteStyleBegin(const _LS_PARAGRAPHFORMAT& format, const TextStyle& style) {
  XmlElement element(*this, "style");
  WriteParaFormatAttributes(format);
  // A style is written without its language, whereas WriteParaBegin passes the character format on
  // unchanged.
  WriteCharFormatAttributes(ground_truth::WithoutLanguage(style).format, style.font);
  // An all-zero box: the attributes are present, but a style has no place on the page.
  WriteLtrbAttributes({});
  WriteDropCapXml(format);
  WriteBulletXml(format);
  WriteTabsXml(format);
  return element;
}

XmlElement OCRGTPageXMLWriter::WriteParaBegin(const _LS_PARAGRAPHFORMAT& format, const TextStyle& style,
                                              const XmlText& referenceId, const tagRECT& box) {
  XmlElement element(*this, "para");
  WriteParaFormatAttributes(format);
  WriteCharFormatAttributes(style.format, style.font);
  AddAttribute("refID", referenceId);
  WriteLtrbAttributes(box);
  // The bullet precedes the drop cap here, the reverse of WriteStyleBegin.
  WriteBulletXml(format);
  WriteDropCapXml(format);
  WriteTabsXml(format);
  return element;
}

XmlElement OCRGTPageXMLWriter::WriteLineBegin(const std::u16string& text, Pushed pushed, const tagRECT& box,
                                              const TextStyle& style) {
  XmlElement element(*this, "ln");
  AddStringAttributeIfNoEmpty("text", text);
  WritePushedAttribute(pushed);
  // An all-zero box means that the line has none, and the attributes are left out. Paragraphs
  // write theirs regardless.
  if (box != tagRECT{}) WriteLtrbAttributes(box);
  WriteCharFormatAttributes(style.format, style.font);
  return element;
}

XmlElement OCRGTPageXMLWriter::WriteRunBegin(const TextStyle& style) {
  XmlElement element(*this, "run");
  WriteCharFormatAttributes(style.format, style.font);
  return element;
}

void OCRGTPageXMLWriter::WriteDropCapXml(const _LS_PARAGRAPHFORMAT& format) {
  // The drop cap's fields count only when their bit is in `set`, so the bit is tested before the
  // type is looked at.
  if (!(format.set & L_PF_DROPCAP) || format.dropCap.type == L_DROP_NONE) return;
  const XmlElement element(*this, "dropCap");
  AddAttribute("type", NameInTable(format.dropCap.type, L_DROP_DROPPED, {"dropped", "inMargin"}, kUndefined));
  AddAttribute("numChars", format.dropCap.charNumber);
  AddAttribute("numLines", format.dropCap.sizeInLine);
}

void OCRGTPageXMLWriter::WriteBulletXml(const _LS_PARAGRAPHFORMAT& format) {
  if (!(format.set & L_PF_BULLETS) || format.bullets.type == L_BULT_NONE) return;
  const XmlElement element(*this, "bullet");
  AddAttribute("type", BulletTypeName(format.bullets.type));
  // Looked up for ordered lists too, where it gives "undefined" unless charCode is one of the
  // eight symbols.
  AddAttribute("value", BulletValueName(format.bullets.charCode));
}

void OCRGTPageXMLWriter::WriteTabsXml(const _LS_PARAGRAPHFORMAT& format) {
  if (!(format.set & L_PF_TABS)) return;
  // Each tab stop becomes a "tabs" element of its own, with no element around the group.
  for (const _LS_TAB& tab : TabsOf(format)) {
    const XmlElement element(*this, "tabs");
    WriteAlignmentAttribute(tab.alignment, "type");
    WriteTabLeaderAttribute(tab.leadingChar, "leader");
    AddAttribute("position", tab.position);
  }
}

void OCRGTPageXMLWriter::WriteCharElement(const XmlText& name, const _LS_LETTER& letter, bool optional) {
  const XmlElement element(*this, name);
  WriteCharAttributes(letter, optional);
  WriteOcrText({&letter.charCode, 1});
}

void OCRGTPageXMLWriter::WriteCharAttributes(const _LS_LETTER& letter, bool optional) {
  AddBoolIfTrueAttribute("optional", optional);
  AddBoolIfTrueAttribute("optionalHyphen", letter.makeUp & L_MU_SOFTHYPHEN);
  // For a tab, firstChoiceIdx holds the leader character: 46 gives a full stop, while 32 is a
  // space and writes nothing. For any other letter the value is ignored here.
  const char16_t leader = static_cast<char16_t>(letter.firstChoiceIdx);
  if (letter.charCode == u'\t' && leader != u' ') AddAttribute("leader", leader);
  WriteLtrbAttributes(letter.Rect());
}

// Pushed::No maps to the empty name, which leaves the attribute out; a value beyond the table does
// the same.
void OCRGTPageXMLWriter::WritePushedAttribute(Pushed pushed) {
  AddStringAttributeIfNoEmpty(
      "pushed", NameInTable(static_cast<int32_t>(pushed), 0, {"", "fromLeft", "fromRight", "fromBoth"}, ""));
}

void OCRGTPageXMLWriter::AppendIdSuffix(std::u16string& text, LS_OBJID id) {
  // Page 3 and local id 17 append "_3_17", so WriteAnchorAttributes ends up with "@para_3_17". Ids
  // meant to match such a reference need the same format.
  text += WideFormat("_%d_%u", id.pageId, id.localId);
}
