// The text and object dumps of format records, and of the text runs that carry them.

#include "Nupa/base/NupaFormats.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/diag/NameTable.h"
#include "Nupa/diag/NodeDump.h"
#include "dibrel/Files.h"
#include "dorvu/Names.h"
#include "morvat/IObjDump.h"

namespace {

// Printed for values that a table or a chain of tests does not cover, so it appears in the dump in
// place of a name.
constexpr char kUnknownName[] = "WHO NOWS?";

// Up to its NUL; a stored text may fill the whole field.
template <size_t kSize>
std::u16string_view TextOf(const char16_t (&field)[kSize]) {
  // Bounding the view by the array size keeps the search inside the field. Without a NUL, find
  // gives npos and substr then keeps the whole field. The view points into the record, so it must
  // not outlive it.
  const std::u16string_view text(field, kSize);
  return text.substr(0, text.find(u'\0'));
}

void DumpDropCap(std::FILE* file, const _LS_DROPCAP& cap) {
  FilePrint(file, "      DropCap type       : %s\n", DumpNameOf(cap.type));
  FilePrint(file, "      DropCap sizeInLine : %d\n", cap.sizeInLine);
  FilePrint(file, "      DropCap distance   : %d\n", cap.distance);
  FilePrint(file, "      DropCap charNumber : %d\n", cap.charNumber);
}

// The three format texts are printed in the order before, after, between. They go through TextOf
// because a text that fills its field has no NUL to stop a plain string print.
void DumpBullets(std::FILE* file, const _LS_BULLETS& bullets) {
  FilePrint(file, "      Bullets: %s\n", DumpNameOf(bullets.type));
  FilePrint(file, "         Bullets Format: '%S' - '%S' - '%S' , space: %s\n", TextOf(bullets.beforeFormatStr),
            TextOf(bullets.afterFormatStr), TextOf(bullets.betweenFormatStr), DumpNameOf(bullets.space));
  FilePrint(file, "         Bullets level: %d, restart: %d\n", bullets.bulletsLevel, bullets.restart);
}

// The span supplies both the count and the entries, so the heading and the number of lines below
// it always agree. No tabs gives the heading with a count of 0.
void DumpTabs(std::FILE* file, std::span<const _LS_TAB> tabs) {
  FilePrint(file, "      Tabs: \n    numberOfTab: %d\n", tabs.size());
  int index = 0;
  for (const _LS_TAB& tab : tabs) {
    FilePrint(file, "        tabs[%d] = %5d, alignment: %s, leadingChar: %s\n", index++, tab.position,
              DumpNameOf(tab.alignment), DumpNameOf(tab.leadingChar));
  }
}

// The bits are tested in turn and the first hit is returned, so a style with both bits shows BOLD.
// NONE needs the whole value to equal L_FS_NORMAL; other bits on their own give the unknown name.
const char* FontStyleName(int32_t style) {
  if (style & L_FS_BOLD) return "BOLD";
  if (style & L_FS_ITALIC) return "ITALIC";
  return style == L_FS_NORMAL ? "NONE" : kUnknownName;
}

// A line "label = value" of a run's format, or "label = ** NOT SET **" when the mask lacks the field.
template <class... Values>
void DumpFormatLine(std::FILE* file, bool set, const char* format, const Values&... values) {
  if (set) return FilePrint(file, format, values...);
  // Takes the label from the format itself, up to and including the equals sign, so that set and
  // unset lines stay aligned: "     fontSize        = %d" becomes "     fontSize        = ** NOT
  // SET **". Each format passed in therefore needs an equals sign after its label; without one,
  // npos + 1 wraps to 0 and the label is empty.
  const std::string_view label(format, std::string_view(format).find('=') + 1);
  FilePrint(file, "%s ** NOT SET **\n", label);
}

// Shows unset fields as well, in contrast to NupaCharFormat::Dump, which skips them. The name
// lookups run before the mask is tested, so they also see the values of unset fields.
void DumpRunFormat(std::FILE* file, const NupaCharFormat& format) {
  const auto line = [&](uint32_t field, const char* text, const auto&... values) {
    DumpFormatLine(file, format.Has(field), text, values...);
  };
  FilePrint(file, "  Char Format: \n     Set Value       = 0x%X\n", format.set);
  line(L_CF_FONTSIZE, "     fontSize        = %d\n", format.fontSize);
  line(L_CF_FONTSTYLE, "     fontStyle       = %s\n", FontStyleName(format.fontStyle));
  line(L_CF_UNDERLINE, "     underline       = %s\n",
       NameInTable(format.underline, L_UL_NONE, {"NONE", "SINGLE", "DOUBLE"}, kUnknownName));
  line(L_CF_STRIKETHROUGH, "     strikeThrough   = %s\n",
       NameInTable(format.strikeThrough, L_ST_NONE, {"NONE", "SINGLE"}, kUnknownName));
  line(L_CF_SUBSUPERSCRIPT, "     subSuperScript  = %s\n", DumpNameOf(format.subSuperScript));
  line(L_CF_FOREGROUNDCOLOR, "     foregroundColor = 0x%08x,  %s\n", format.foregroundColor,
       DumpNameOfColor(format.foregroundColor));
  line(L_CF_BACKGROUNDCOLOR, "     backgroundColor = 0x%08x,  %s\n", format.backgroundColor,
       DumpNameOfColor(format.backgroundColor));
  line(L_CF_LANGUAGE, "     language        = %d\n", format.language);
  line(L_CF_CHARSPACING, "     charSpacing     = %d\n", format.charSpacing);
  line(L_CF_SCALE, "     scale     = %d\n", format.scale);
}

// A missing node prints neither heading nor tree, so the absence of the heading is the only sign
// of a null link.
void DumpLinkedTree(std::FILE* file, const char* heading, const NupaNodePtr& node) {
  if (!node) return;
  FilePrint(file, "%s", heading);
  node->DumpTree(file, 0, 0);
}

}  // namespace

// Starts at L_ALIGN_NOSET, one enumerator before the table of the XML writer, so an unset
// alignment has a name of its own here. New names have to go in at the place of their enumerator.
const char* DumpNameOf(_LE_ALIGNMENT alignment) {
  return NameInTable(
      alignment, L_ALIGN_NOSET,
      {"L_ALIGN_NOSET", "L_ALIGN_LEFT", "L_ALIGN_CENTERED", "L_ALIGN_RIGHT", "L_ALIGN_JUSTIFIED", "L_ALIGN_DECIMAL"},
      kUnknownName);
}

const char* DumpNameOf(_LE_LEADER leader) {
  return NameInTable(
      leader, L_LEADER_NOT,
      {"L_LEADER_NOT", "L_LEADER_DOTTED", "L_LEADER_HYPHENATED", "L_LEADER_SINGLE_LINE", "L_LEADER_HEAVY_LINE"},
      kUnknownName);
}

const char* DumpNameOf(_LE_LINESPACINGTYPE type) {
  return NameInTable(type, L_LST_SINGLE,
                     {"L_LST_SINGLE", "L_LST_DOUBLE", "L_LST_ONEANDHALF", "L_LST_ATLEAST", "L_LST_EXACTLY"},
                     kUnknownName);
}

const char* DumpNameOf(_LE_BULLETTYPE type) {
  return NameInTable(type, L_BULT_NONE,
                     {"L_BULT_NONE", "L_BULT_BULLET", "L_BULT_NUMBER", "L_BULT_SMALLROMAN", "L_BULT_CAPROMAN",
                      "L_BULT_SMALLLETTER", "L_BULT_CAPLETTER", "L_BULT_KATAKANA", "L_BULT_ASIANNUMBER"},
                     kUnknownName);
}

const char* DumpNameOf(_LE_BULLETSPACE space) {
  return NameInTable(space, L_BULS_NONE, {"L_BULS_NONE", "L_BULS_TAB", "L_BULS_SPACE"}, kUnknownName);
}

const char* DumpNameOf(_LE_PAGINATION pagination) {
  return NameInTable(pagination, L_SP_NEWPAGE, {"L_SP_NEWPAGE", "L_SP_NEWCOLUMN", "L_SP_CONTINUE"}, kUnknownName);
}

const char* DumpNameOf(_LE_DROPCAPTYPE type) {
  return NameInTable(type, L_DROP_NONE, {"L_DROP_NONE", "L_DROP_DROPPED", "L_DROP_INMARGIN"}, kUnknownName);
}

// Has a fourth entry for drop caps, which the XML writer's table lacks and shows as "undefined".
const char* DumpNameOf(_LE_SUBSUPERSCRIPT script) {
  return NameInTable(script, L_SU_NONE, {"NONE", "SUBSCRIPT", "SUPERSCRIPT", "L_SU_DROPCAP"}, kUnknownName);
}

// Compares the whole value, so only these exact colours get a name: 0x0000FF is "Red", but
// 0x0000FE is unknown. Red sits in the lowest byte and blue in the third. The first match wins if
// two entries share a value.
const char* DumpNameOfColor(uint32_t color) {
  static constexpr std::pair<uint32_t, const char*> kNames[] = {{0x0000FF, "Red"},
                                                                {0x00FF00, "Green"},
                                                                {0xFF0000, "Blue"},
                                                                {0x00FFFF, "Yellow"},
                                                                {0xFF00FF, "Ciclamen"},
                                                                {0xFFFF00, "LightBlue"},
                                                                {L_C_White, "White"},
                                                                {L_C_Black, "Black"},
                                                                {L_C_DefForeground, "DefForeground"},
                                                                {L_C_DefBackground, "DefBackground"}};
  for (const auto& [value, name] : kNames) {
    if (value == color) return name;
  }
  return kUnknownName;
}

// Prints the mask and then one line for each field that is set. An unset field leaves no line, so
// two dumps can differ in length.
void NupaCharFormat::Dump(std::FILE* file) const {
  const auto line = [&](uint32_t field, const char* text, auto value) {
    if (Has(field)) FilePrint(file, text, value);
  };
  FilePrint(file, "    set     : %4x\n", set);
  line(L_CF_FONTSIZE, "    fontSize: %d\n", fontSize);
  line(L_CF_FONTSTYLE, "    fontStyle: %s\n", L_GetFontStyleName(fontStyle));
  line(L_CF_UNDERLINE, "    underline: %s\n", L_GetUnderlineName(underline));
  line(L_CF_STRIKETHROUGH, "    strikeThrough: %s\n", L_GetStrikethroughName(strikeThrough));
  line(L_CF_SUBSUPERSCRIPT, "    subSuperScript: %s\n", L_GetSuperScriptName(subSuperScript));
  line(L_CF_FOREGROUNDCOLOR, "    foregroundColor: %8x\n", foregroundColor);
  line(L_CF_BACKGROUNDCOLOR, "    backgroundColor: %8x\n", backgroundColor);
  line(L_CF_LANGUAGE, "    language: %s\n", L_GetLanguageName(language));
  line(L_CF_CHARSPACING, "    charSpacing: %d\n", charSpacing);
  line(L_CF_SCALE, "    scale:\t\t%d\n", scale);
  line(L_CF_TEXTDIRECTION, "    textdirection: %s\n", L_GetTextDirectionName(textdirection));
}

// Writes a fixed set of keys, whatever the mask holds: an unset field keeps its key and gets a
// text such as "No Set Language" as its value. A key can therefore carry a number in one dump and
// a string in another.
void NupaCharFormat::DumpObj(IObjDump* dump) const {
  if (!dump) return;
  const auto value = [&]<class Value>(uint32_t field, const char* key, const char* unset, Value shown) {
    if (!Has(field)) {
      dump->AddString(key, unset);
    } else if constexpr (std::is_integral_v<Value>) {
      // Colours are unsigned, so one with the top bit set comes out negative: 0xFF000000 is added
      // as -16777216.
      dump->AddInt(key, static_cast<int32_t>(shown));
    } else {
      dump->AddString(key, shown);
    }
  };
  dump->BeginObject("NupaCharFormat");
  dump->AddInt("Set", static_cast<int32_t>(set));
  // Added without asking the mask, so the stored number appears even when L_CF_FONTSIZE is not
  // set.
  dump->AddInt("Font Size", fontSize);
  value(L_CF_FONTSTYLE, "Font Style", "No Set Font Style", L_GetFontStyleName(fontStyle));
  value(L_CF_UNDERLINE, "Underline", "No Set Underline", L_GetUnderlineName(underline));
  value(L_CF_STRIKETHROUGH, "Strike Through", "No Set Strike Through", L_GetStrikethroughName(strikeThrough));
  value(L_CF_SUBSUPERSCRIPT, "Sub Super Script", "No Set Sub Super Script", L_GetSuperScriptName(subSuperScript));
  value(L_CF_FOREGROUNDCOLOR, "Foreground Color", "No Set Foreground Color", foregroundColor);
  value(L_CF_BACKGROUNDCOLOR, "Background Color", "No Set Background Color", backgroundColor);
  value(L_CF_LANGUAGE, "Language", "No Set Language", L_GetLanguageName(language));
  value(L_CF_CHARSPACING, "CharSpacing", "No Set CharSpacing", charSpacing);
  value(L_CF_TEXTDIRECTION, "Textdurection", "No Set Textdurection", L_GetTextDirectionName(textdirection));
  dump->EndObject();
}

// Prints the mask and then only the groups it contains. One bit can stand for several values:
// L_PF_PAGINATION covers the pagination and both keep flags, which is why the helper takes a pack.
// Drop cap, bullets and tabs need several lines and have functions of their own.
void NupaParaFormat::Dump(std::FILE* file) const {
  const auto line = [&](uint32_t group, const char* text, auto... values) {
    if (Has(group)) FilePrint(file, text, values...);
  };
  // At least four digits are printed, so a mask of 0x12 shows as 0x0012.
  FilePrint(file, "      Set: 0x%.4x\n", set);
  line(L_PF_ALIGNMENT, "      Alignment           = %s\n", DumpNameOf(alignment));
  line(L_PF_FIRSTLINEINDENT, "      First Line Indent   = %d\n", firstLineIndent);
  line(L_PF_LEFTINDENT, "      Left Indent         = %d\n", leftIndent);
  line(L_PF_RIGHTINDENT, "      Right Indent        = %d\n", rightIndent);
  line(L_PF_SPACEBEFORE, "      Space Before        = %d\n", spaceBefore);
  line(L_PF_SPACEAFTER, "      Space After         = %d\n", spaceAfter);
  line(L_PF_LINESPACING, "      Line Spacing        = %s (%d)\n", DumpNameOf(lineSpacing.type), lineSpacing.exact);
  if (Has(L_PF_DROPCAP)) DumpDropCap(file, dropCap);
  if (Has(L_PF_BULLETS)) DumpBullets(file, bullets);
  line(L_PF_PAGINATION, "      Pagination: %s\n, keepWithNext: %d, keepTogether: %d\n", DumpNameOf(pagination),
       keepWithNext, keepTogether);
  if (Has(L_PF_TABS)) DumpTabs(file, Tabs());
}

void NupaFontAttr::Dump(std::FILE* file) const {
  FilePrint(file, "    FontName: %S\n", name);
  // The newline is part of each name, not of the format, and a name added to this table or to the
  // one for the pitch has to bring its own.
  FilePrint(file, "    Family  : %s",
            NameInTable(family, L_FFDONTCARE,
                        {"L_FFDONTCARE\n", "L_FF_ROMAN\n", "L_FF_SWISS\n", "L_FF_MODERN\n", "L_FF_SCRIPT\n",
                         "L_FF_DECORATIVE\n"},
                        ""));
  FilePrint(file, "    Pitch   : %s",
            NameInTable(pitch, L_FP_DEFAULT, {"L_FP_DEFAULT\n", "L_FP_FIXED\n", "L_FP_VARIABLE\n"}, ""));
}

void NupaFontAttr::DumpObj(IObjDump* dump) const {
  if (!dump) return;
  dump->BeginObject("NupaFontAttr");
  dump->AddWideString("Name", name.c_str());
  dump->AddString("Family", L_GetFontFamilyName(family));
  dump->AddString("Pitch", L_GetFontPitchName(pitch));
  dump->EndObject();
}

void NupaTextRun::DumpFields(std::FILE* file) const {
  // The qualified name calls the base version directly; an unqualified call would come back to
  // this function. The base fields come first, so each run starts like any other node.
  NupaNode::DumpFields(file);
  FilePrint(file, " NupaTextRun\n");
  DumpRunFormat(file, m_charFormat);
  FilePrint(file, "     expand2up       = %d\n", m_expand2up);
  FilePrint(file, "     expand2left     = %d\n", m_expand2left);
  FilePrint(file, "     expand2down     = %d\n", m_expand2down);
  FilePrint(file, "     expand2right    = %d\n", m_expand2right);
  FilePrint(file, "     m_cellHeight    = %d\n", m_cellHeight);
  // The linked nodes are printed last and as whole trees, after the run's own numbers, so their
  // lines cannot be mistaken for fields of the run.
  DumpLinkedTree(file, "    m_font:\n", m_font);
  DumpLinkedTree(file, "    m_charStyle:\n", m_charStyle);
}

// Everything is added between BeginObject and EndObject, so the base part, the format and the
// linked nodes nest inside the run's object. The null test comes before the opening call to keep
// the two paired.
void NupaTextRun::DumpObj(IObjDump* dump) const {
  if (!dump) return;
  dump->BeginObject("NupaTextRun");
  NupaNode::DumpObj(dump);
  m_charFormat.DumpObj(dump);
  dump->AddInt("expand2up", m_expand2up);
  dump->AddInt("expand2left", m_expand2left);
  dump->AddInt("expand2down", m_expand2down);
  dump->AddInt("expand2right", m_expand2right);
  dump->AddInt("m_cellHeight", m_cellHeight);
  // A missing font or style is stated as a string, while the text dump just leaves it out.
  m_font ? m_font->DumpObj(dump) : dump->AddString("Font", "No Font");
  m_charStyle ? m_charStyle->DumpObj(dump) : dump->AddString("Char Style", "No Char Style");
  dump->EndObject();
}
