/*
 * Turns the kernel's format records, shapes, letters and fonts into XML, on top of the calls
 * inherited from XMLFileWriter. The functions that write attributes add to the element the caller
 * has just opened, so they have to run before that element gets text or children. Those that write
 * whole elements open an XmlElement, fill it through the attribute functions and let its
 * destructor close it at the end of the scope, apart from the plain text elements, which are
 * closed by hand. Enumerators become words through tables whose entries follow the order of the
 * enumerators. Fields that a record's mask marks as unset, and a number of zero or default values,
 * leave no attribute behind.
 */
#include "Nupa/diag/DorvuInfoXMLWriter.h"

#include "Nupa/base/NupaNode.h"
#include "Nupa/diag/NameTable.h"
#include "dibrel/Format.h"
#include "dorvu/Names.h"

namespace {

constexpr char kUndefined[] = "undefined";
// Divides the stored font size as integers, so a remainder is dropped: a stored 1055 is written as
// 105.
constexpr int32_t kFontUnitsPerTenthPoint = 10;

// The caller picks the fallback because a value outside the table, such as L_ALIGN_NOSET, has to
// read differently in different attributes.
const char* AlignmentName(_LE_ALIGNMENT alignment, const char* fallback) {
  return NameInTable(alignment, L_ALIGN_LEFT, {"left", "centered", "right", "justified", "decimal"}, fallback);
}

}  // namespace

const char* BorderStyleName(_LE_LINETYPE type) {
  return NameInTable(type, L_LINE_NONE, {"none", "single", "double", "dash", "dotted"}, kUndefined);
}

// The index is the language number itself, starting at 0 for English. The null entry holds place
// 30, so that Macedonian stays at 31 and Russian at 36; taking it out would shift the names after
// it.
const char* LanguageName(int32_t language) {
  return NameInTable(
      language, 0,
      {"English",   "German",     "French",     "Dutch",      "Norwegian", "Swedish",  "Finnish",  "Danish",
       "Icelandic", "Portuguese", "Spanish",    "Catalan",    "Galician",  "Italian",  "Maltese",  "Greek",
       "Polish",    "Czech",      "Slovak",     "Hungarian",  "Slovenian", "Croatian", "Romanian", "Albanian",
       "Turkish",   "Estonian",   "Latvian",    "Lithuanian", "Esperanto", "Serbian",  nullptr,    "Macedonian",
       "Moldavian", "Bulgarian",  "Byelorussi", "Ukrainian",  "Russian"},
      nullptr);
}

// The undefined entries keep the later names at their distance from L_ZONE_TEXT: 6 above it is
// "auto", and 8, 9 and 10 above it repeat the words for flow, table and graphic. The word alone
// therefore does not tell which of the two enumerators a zone had.
const char* FlowTypeName(_LE_ZONETYPE type) {
  return NameInTable(
      type, L_ZONE_TEXT,
      {"flow", "table", "graphic", kUndefined, kUndefined, kUndefined, "auto", kUndefined, "flow", "table", "graphic"},
      kUndefined);
}

void DorvuInfoXMLWriter::AddObjIdAttribute(const XmlText& name, LS_OBJID id) {
  AddAttribute(name, StrFormat("(%d,%d,%d)", id.sectionId, id.pageId, id.localId));
}

void DorvuInfoXMLWriter::AddPairAttribute(const XmlText& name, int32_t first, int32_t second) {
  AddAttribute(name, StrFormat("(%d,%d)", first, second));
}

void DorvuInfoXMLWriter::AddRectAttribute(const XmlText& name, const _LS_MARGIN& margin) {
  AddAttribute(name, StrFormat("(%d,%d,%d,%d)", margin.top, margin.left, margin.bottom, margin.right));
}

// Hexadecimal without padding: 26 and 3 give "(0x1a, 3)".
void DorvuInfoXMLWriter::AddHexPairAttribute(const XmlText& name, uint32_t first, int32_t second) {
  AddAttribute(name, StrFormat("(0x%x, %d)", first, second));
}

// The arguments are swapped on output: first 3 and second 26 give "(0x0000001A, 3)".
void DorvuInfoXMLWriter::AddHex8PairAttribute(const XmlText& name, int32_t first, uint32_t second) {
  AddAttribute(name, StrFormat("(0x%08X, %d)", second, first));
}

// Four digits are a minimum, not a limit: 26 and 3 give "(0x001A, 3)", while 0x12345 keeps its
// five digits.
void DorvuInfoXMLWriter::AddHex4PairAttribute(const XmlText& name, uint32_t first, int32_t second) {
  AddAttribute(name, StrFormat("(0x%04X, %d)", first, second));
}

// Only fields whose bit is in the mask are read from the format. The font has no mask here, so its
// attributes are always tried and drop out by being empty.
void DorvuInfoXMLWriter::WriteCharFormatAttributes(const _LS_CHARACTERFORMAT& format, const _LS_FONTATTR& font) {
  if (format.set & L_CF_FONTSTYLE) {
    AddBoolAttribute("bold", format.fontStyle & L_FS_BOLD);
    AddBoolAttribute("italic", format.fontStyle & L_FS_ITALIC);
  }
  if (format.set & L_CF_UNDERLINE) WriteUnderlineAttribute(format.underline);
  if (format.set & L_CF_STRIKETHROUGH) AddBoolAttribute("strikethrough", format.strikeThrough != L_ST_NONE);
  if (format.set & L_CF_SUBSUPERSCRIPT) WriteSubSuperscriptAttribute(format.subSuperScript);
  if (format.set & L_CF_FONTSIZE) AddAttribute("fontSize", format.fontSize / kFontUnitsPerTenthPoint);
  WriteFontAttributes(font);
  if (format.set & L_CF_CHARSPACING) AddAttribute("spacing", format.charSpacing);
  if (format.set & L_CF_SCALE) AddAttribute("scale", format.scale);
  // An unset colour is replaced by the default one, which WriteColorAttributes leaves out, so
  // unset and default colours look the same in the XML.
  WriteColorAttributes(format.set & L_CF_FOREGROUNDCOLOR ? format.foregroundColor : L_C_DefForeground,
                       format.set & L_CF_BACKGROUNDCOLOR ? format.backgroundColor : L_C_DefBackground);
  if (format.set & L_CF_LANGUAGE) WriteLanguageAttribute(format.language);
}

void DorvuInfoXMLWriter::WriteUnderlineAttribute(_LE_UNDERLINE kind) {
  AddAttribute("underlined", NameInTable(kind, L_UL_NONE, {"none", "single", "double"}, kUndefined));
}

void DorvuInfoXMLWriter::WriteSubSuperscriptAttribute(_LE_SUBSUPERSCRIPT kind) {
  AddAttribute("subsuperscript", NameInTable(kind, L_SU_NONE, {"none", "subscript", "superscript"}, kUndefined));
}

void DorvuInfoXMLWriter::WriteColorAttributes(uint32_t foreground, uint32_t background) {
  if (foreground != L_C_DefForeground) AddAttributeInHex("foreColor", foreground);
  if (background != L_C_DefBackground) AddAttributeInHex("backColor", background);
}

// LanguageName can return null, and that pointer is handed on as it is.
void DorvuInfoXMLWriter::WriteLanguageAttribute(int32_t language) {
  AddStringAttributeIfNoEmpty("language", LanguageName(language));
}

void DorvuInfoXMLWriter::WriteTextDirectionAttribute(_LE_TEXTDIRECTION direction) {
  AddStringAttributeIfNoEmpty("textDirection", L_GetTextDirectionName(direction));
}

void DorvuInfoXMLWriter::WriteFontAttributes(const _LS_FONTATTR& font) {
  WriteFontFaceAttribute(font.name);
  WriteFontFamilyAttribute(font.family);
  WriteFontPitchAttribute(font.pitch);
}

void DorvuInfoXMLWriter::WriteFontFaceAttribute(const char16_t* name) { AddStringAttributeIfNoEmpty("fontFace", name); }

// The empty fallback is what makes the attribute disappear for a family outside the table, such as
// L_FFDONTCARE. A visible word there would put the attribute on each font without a family.
void DorvuInfoXMLWriter::WriteFontFamilyAttribute(_LE_FONTFAMILY family) {
  AddStringAttributeIfNoEmpty(
      "fontFamily", NameInTable(family, L_FF_ROMAN, {"roman", "swiss", "modern", "script", "decorative"}, ""));
}

void DorvuInfoXMLWriter::WriteFontPitchAttribute(_LE_FONTPITCH pitch) {
  AddStringAttributeIfNoEmpty("fontPitch", NameInTable(pitch, L_FP_FIXED, {"fixed", "variable"}, ""));
}

// A field needs its mask bit, and the indents and spaces must also differ from zero, so a left
// indent explicitly set to 0 cannot be told from an unset one in the XML. The alignment and the
// line spacing type are written whenever they are set.
void DorvuInfoXMLWriter::WriteParaFormatAttributes(const _LS_PARAGRAPHFORMAT& format) {
  if (format.set & L_PF_ALIGNMENT) WriteAlignmentAttribute(format.alignment);
  if (format.set & L_PF_LEFTINDENT) WriteLeftIndentAttribute(format.leftIndent);
  if (format.set & L_PF_RIGHTINDENT) WriteRightIndentAttribute(format.rightIndent);
  if (format.set & L_PF_FIRSTLINEINDENT) WriteFirstLineIndentAttribute(format.firstLineIndent);
  if (format.set & L_PF_LINESPACING) WriteLineSpacingAttributes(format.lineSpacing);
  if (format.set & L_PF_SPACEBEFORE) WriteSpaceBeforeAttribute(format.spaceBefore);
  if (format.set & L_PF_SPACEAFTER) WriteSpaceAfterAttribute(format.spaceAfter);
}

void DorvuInfoXMLWriter::WriteLineSpacingAttributes(const _LS_LINESPACING& spacing) {
  AddAttribute("lsp", NameInTable(spacing.type, L_LST_SINGLE,
                                  {"single", "double", "oneAndHalf", "atLeast", "exactly", "multiple"}, kUndefined));
  AddAttributeIfNotZero("lspExact", spacing.exact);
  AddAttributeIfNotZero("lspMultiple", spacing.multiple);
}

void DorvuInfoXMLWriter::WriteAlignmentAttribute(_LE_ALIGNMENT alignment, const XmlText& name) {
  AddAttribute(name, AlignmentName(alignment, kUndefined));
}

// For places where having no alignment is a normal answer: L_ALIGN_NOSET lies outside the table
// and comes out as "no" instead of "undefined".
void DorvuInfoXMLWriter::WriteAlignmentOrNoAttribute(_LE_ALIGNMENT alignment, const XmlText& name) {
  AddAttribute(name, AlignmentName(alignment, "no"));
}

// This table starts one enumerator later than the one in WriteTabXml, so L_LEADER_NOT falls
// outside it and becomes "none". The two last leaders share the word "underlined".
void DorvuInfoXMLWriter::WriteTabLeaderAttribute(_LE_LEADER leader, const XmlText& name) {
  AddAttribute(name, NameInTable(leader, L_LEADER_DOTTED, {"dotted", "dashed", "underlined", "underlined"}, "none"));
}

// An unset line adds nothing. A line of type L_LINE_NONE only loses its type attribute; a width or
// a colour that differs from the default is still written.
void DorvuInfoXMLWriter::WriteBorderAttributes(const _LS_LINEATTR& line) {
  if (line.type == L_LINE_NOSET) return;
  if (line.type != L_LINE_NONE) AddAttribute("type", BorderStyleName(line.type));
  AddAttributeIfNotZero("width", line.width);
  if (line.color != L_C_DefForeground) AddAttribute("color", line.color);
}

void DorvuInfoXMLWriter::WriteLtrbAttributes(const tagRECT& rect) {
  AddAttribute("l", rect.left);
  AddAttribute("t", rect.top);
  AddAttribute("r", rect.right);
  AddAttribute("b", rect.bottom);
}

void DorvuInfoXMLWriter::WriteBordersXml(const _LS_BORDER& borders) {
  const auto writeSide = [this](const char* name, const _LS_LINEATTR& line) {
    // Tested before the element is opened, because XmlElement writes the opening as soon as it is
    // constructed and an untouched side would leave an empty element.
    if (line.type == L_LINE_NOSET || line == _LS_LINEATTR{}) return;
    const XmlElement side(*this, name);
    WriteBorderAttributes(line);
  };
  writeSide("leftBorder", borders.left);
  writeSide("topBorder", borders.top);
  writeSide("rightBorder", borders.right);
  writeSide("bottomBorder", borders.bottom);
}

void DorvuInfoXMLWriter::WriteShapeXml(const NupaShape& shape) {
  const XmlElement element(*this, "shape");
  WriteLtrbAttributes(shape.boundingRect);
  // A shape of one rectangle, or of none, is described by its bounding rectangle alone.
  if (shape.rects.size() >= 2) WriteRectsXml(shape);
}

void DorvuInfoXMLWriter::WriteRectsXml(const NupaShape& shape) {
  for (const tagRECT& rect : shape.rects) {
    const XmlElement element(*this, "rect");
    WriteLtrbAttributes(rect);
  }
}

// Writes each letter and, between the letters, the words they add up to. A space closes a word and
// belongs to it; the end-of-line flag closes what is left as "LastPart" and adds "NL". For "ab c"
// with the flag on the c, the children are three letters, Word "ab ", the letter c, LastPart "c"
// and NL.
void DorvuInfoXMLWriter::WriteLetterArrayXml(std::span<const _LS_LETTER> letters) {
  const XmlElement array(*this, "LetterArray");
  AddAttribute("NumOfLetter", letters.size());
  std::u16string word;
  const auto flushWord = [&](const char* name) {
    const XmlElement element(*this, name);
    // The exchange hands over the collected text and leaves the word empty, ready for the next
    // letter.
    WriteOcrText(std::exchange(word, {}));
  };
  int32_t index = 0;
  for (const _LS_LETTER& letter : letters) {
    WriteLetterXml(index++, letter);
    word += letter.charCode;
    if (letter.charCode == u' ') flushWord("Word");
    if (letter.makeUp & L_MU_ENDOFLINE) {
      // The word is empty here when the line ends in a space, since that space has just flushed
      // it; then only "NL" follows.
      if (!word.empty()) flushWord("LastPart");
      EmptyNode("NL");
    }
  }
}

void DorvuInfoXMLWriter::WriteLetterXml(int32_t index, const _LS_LETTER& letter) {
  const XmlElement element(*this, "Letter");
  AddAttribute("Idx", index);
  AddCharAttribute("chr", letter.charCode);
  AddAttribute("charCode", letter.charCode);
  WriteLtrbAttributes(letter.Rect());
  // The index of the first choice is written only together with a count other than zero.
  if (letter.numOfChoices != 0) {
    AddAttribute("numOfChoices", letter.numOfChoices);
    AddAttribute("firstChoiceIdx", letter.firstChoiceIdx);
  }
  AddAttributeIfNotZero("suspectLevel", letter.suspectLevel);
  AddAttributeInHexIfNotZero("makeUp", letter.makeUp);
  AddAttributeIfNotZero("baseLine", letter.baseLine);
  AddAttribute("pFontLocalId", letter.pFontLocalId);
}

void DorvuInfoXMLWriter::WriteFontXml(const std::u16string& name, _LE_FONTFAMILY family, _LE_FONTPITCH pitch) {
  const XmlElement element(*this, "Font");
  AddAttribute("Name", name);
  WriteFontFamilyAttribute(family);
  WriteFontPitchAttribute(pitch);
}

void DorvuInfoXMLWriter::WriteTabXml(const _LS_TAB& tab) {
  const XmlElement element(*this, "tab");
  WriteAlignmentAttribute(tab.alignment);
  AddAttribute("position", tab.position);
  AddAttribute("leadingChar", NameInTable(tab.leadingChar, L_LEADER_NOT,
                                          {"not", "dotted", "hyhenated", "singeline", "heavyline"}, kUndefined));
}

// Writes the record in full: unlike in WriteColorAttributes, default colours are not left out. The
// flags compare with 1, so any other stored value reads as false.
void DorvuInfoXMLWriter::WritePFontXml(const _LS_PFONT& font) {
  const XmlElement element(*this, "PFont");
  AddAttribute("smallCaps", font.smallCaps);
  AddAttribute("style", font.style);
  AddAttribute("highLetterNumber", font.highLetterNumber);
  AddAttribute("highLetterSize", font.highLetterSize);
  AddAttribute("lowLetterNumber", font.lowLetterNumber);
  AddAttribute("lowLetterSize", font.lowLetterSize);
  AddAttribute("width", font.width);
  AddAttributeInHex("backgroundColor", font.backgroundColor);
  AddAttributeInHex("foregroundColor", font.foregroundColor);
  AddAttribute("slant", font.slant);
  AddAttribute("boldness", font.boldness);
  AddBoolAttribute("underline", font.underline == 1);
  AddBoolAttribute("strikethrough", font.strikethrough == 1);
  WriteSubSuperscriptAttribute(font.subSuperScript);
  AddBoolAttribute("invertedText", font.invertedText == 1);
  WriteLanguageAttribute(font.language);
}

// The same name has to go to BeginNode and EndNode, as no XmlElement pairs them here.
void DorvuInfoXMLWriter::WriteTextXml(const XmlText& name, const XmlText& text) {
  BeginNode(name, false);
  WriteXmlText(text);
  EndNode(name);
}

// A NodeList prefers this overload to the template in the header, which would otherwise call
// itself without end. The empty list returns early, or the text would be a lone "}".
void DorvuInfoXMLWriter::WritePointerListXml(const XmlText& name, const NodeList& nodes) {
  if (nodes.empty()) return;
  std::string text;
  // Empty text marks the first node, which gets the opening brace; later ones get the separator.
  // Null references are printed too, since get() is not dereferenced.
  for (const NupaNodePtr& node : nodes) text += StrFormat(text.empty() ? "{%p" : "; %p", node.get());
  WriteTextXml(name, text + "}");
}
