// The text and XML dumps of a text line.
#include <algorithm>

#include "Nupa/diag/DorvuInfoXMLWriter.h"
#include "Nupa/diag/NodeDump.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "dibrel/Files.h"

namespace {

// The value of the Flags entry in both dumps. The names are joined in a fixed order, and each but
// WasBulletOrNumbering brings its own blank, so MustCut with KWP gives "MustCut KWP " with a blank
// at the end. HasDetectionData takes an empty result to mean that none of the five flags is set.
std::string FlagsText(const NupaLTextLine& line) {
  std::string text;
  if (line.MustCut) text += "MustCut ";
  if (line.MustCutAfter) text += "MustCutAfter ";
  if (line.KWP) text += "KWP ";
  if (line.KWN) text += "KWN ";
  if (line.WasBulletOrNumbering) text += "WasBulletOrNumbering";
  return text;
}

// Decides whether DumpXmlData writes a PDData element when no letter arrays are wanted. The
// numbers are compared with zero, so a negative distance counts as data just as a positive one
// does.
bool HasDetectionData(const NupaLTextLine& line) {
  const int32_t values[] = {line.m_BaseLine,     line.m_leftSpace,     line.m_rightSpace, line.m_rightVirtual,
                            line.m_CellHeight,   line.m_MaxCellHeight, line.m_MinSpace,   line.m_AveChar,
                            line.PushedFromLeft, line.PushedFromRight, line.DistFromPrev, line.DistToNext,
                            line.HasBullet,      line.FirstWord,       line.MaxSpace};
  return std::ranges::any_of(values, [](int32_t value) { return value != 0; }) || !FlagsText(line).empty() ||
         line.Leaded || line.SoftNewLine || line.HasCapitalStart || line.HasPunctEnd || !line.m_tabs.empty();
}

// Adds to the PDData tag while it is still open, so DumpXmlData has to call this between
// StartBeginNode and StopBeginNode. Zeros, false values and an empty flag text leave no attribute
// behind; a reader of the dump has to take a missing attribute as that default.
void WriteDetectionAttributes(const NupaLTextLine& line, DorvuInfoXMLWriter& writer) {
  writer.AddAttributeIfNotZero("m_BaseLine", line.m_BaseLine);
  writer.AddAttributeIfNotZero("m_leftSpace", line.m_leftSpace);
  writer.AddAttributeIfNotZero("m_rightSpace", line.m_rightSpace);
  writer.AddAttributeIfNotZero("m_rightVirtual", line.m_rightVirtual);
  writer.AddAttributeIfNotZero("m_CellHeight", line.m_CellHeight);
  writer.AddAttributeIfNotZero("m_MaxCellHeight", line.m_MaxCellHeight);
  writer.AddAttributeIfNotZero("m_MinSpace", line.m_MinSpace);
  writer.AddAttributeIfNotZero("m_AveChar", line.m_AveChar);
  writer.AddAttributeIfNotZero("m_NumDropped", line.m_NumDropped);
  writer.AddStringAttributeIfNoEmpty("Flags", FlagsText(line));
  writer.AddAttributeIfNotZero("PushedFromLeft", line.PushedFromLeft);
  writer.AddAttributeIfNotZero("PushedFromRight", line.PushedFromRight);
  writer.AddAttributeIfNotZero("DistFromPrev", line.DistFromPrev);
  writer.AddAttributeIfNotZero("DistToNext", line.DistToNext);
  writer.AddBoolIfTrueAttribute("Leaded", line.Leaded);
  writer.AddAttributeIfNotZero("HasBullet", line.HasBullet);
  writer.AddBoolIfTrueAttribute("SoftNewLine", line.SoftNewLine);
  writer.AddBoolIfTrueAttribute("HasCapitalStart", line.HasCapitalStart);
  writer.AddBoolIfTrueAttribute("HasPunctEnd", line.HasPunctEnd);
  writer.AddAttributeIfNotZero("FirstWord", line.FirstWord);
  writer.AddAttributeIfNotZero("MaxSpace", line.MaxSpace);

  std::u16string text;
  // AppendText counts this down at each line end and stops at zero, so the attribute holds one
  // line of text at most. If the second of five letters ends a line, the first two letters and a
  // line feed are written and the other three are not.
  int32_t lines = 1;
  line.AppendText(text, lines);
  writer.AddAttribute("text", text);
}

}  // namespace

// Unlike the XML dump, this prints zeros as well, so the list of plain fields has the same length
// for each line. Only the tabs and the bullet suspects vary: their headings are missing when there
// are none.
void NupaLTextLine::DumpFields(std::FILE* file) const {
  NupaNode::DumpFields(file);
  FilePrint(file, "  m_BaseLine   = %d\n", m_BaseLine);
  FilePrint(file, "  m_leftSpace  = %d\n", m_leftSpace);
  FilePrint(file, "  m_rightSpace = %d\n", m_rightSpace);
  FilePrint(file, "  m_rightVirtual= %d\n", m_rightVirtual);
  FilePrint(file, "  m_CellHeight = %d\n", m_CellHeight);
  FilePrint(file, "  m_MaxCellHeight = %d\n", m_MaxCellHeight);
  FilePrint(file, "  m_MinSpace   = %d\n", m_MinSpace);
  FilePrint(file, "  m_AveChar    = %d\n", m_AveChar);
  FilePrint(file, "  m_NumDropped = %d\n", m_NumDropped);
  FilePrint(file, "  Flags        = %s\n", FlagsText(*this));
  if (!m_tabs.empty()) FilePrint(file, "  m_tabs:\n");
  for (size_t i = 0; i < m_tabs.size(); ++i) {
    FilePrint(file, "        m_tabs[%d] = %5d, alignment: %s, leadingChar: %s\n", i, m_tabs[i].position,
              DumpNameOf(m_tabs[i].alignment), DumpNameOf(m_tabs[i].leadingChar));
  }
  FilePrint(file, "  numberOfChars = %d\n", m_letters.Count());
  DumpText(file);

  int number = 0;
  // Suspects are numbered from 0 in list order, and each prints its own fields under its heading.
  for (const PDBullets& marker : m_bullets) {
    FilePrint(file, "  Bullet suspect %d:\n", number++);
    marker.Dump(file);
  }
}

// Shows where the text lines inside this node end: a visible <NL> and a real line break follow
// each letter that ends one. The printed size counts letters and not these additions, so three
// letters with one line end still give 3.
void NupaLTextLine::DumpText(std::FILE* file) const {
  std::u16string text;
  for (const _LS_LETTER& letter : m_letters) {
    text.push_back(letter.charCode);
    if (EndsTextLine(letter)) text += u"<NL>\n";
  }
  FilePrint(file, "  m_letters.size = %d\n  \"%S", m_letters.Count(), text);
}

void NupaLTextLine::DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const {
  if (!setting.enabled) return;
  NupaNode::DumpXmlData(writer, setting);
  // The base class has written its part by now, so a line without detection data still appears in
  // the dump, just without PDData. Wanting letter arrays overrides this, because LetterArray is
  // nested inside PDData and needs it as a parent even when there are no other values.
  if (!HasDetectionData(*this) && !setting.letterArrays) return;

  writer.StartBeginNode("PDData");
  WriteDetectionAttributes(*this, writer);
  writer.StopBeginNode("PDData");
  // Child elements can follow only once StopBeginNode has finished the start tag, and they have to
  // be complete before EndNode closes PDData.
  if (!m_tabs.empty()) {
    writer.BeginNode("Tabs");
    for (const _LS_TAB& tab : m_tabs) writer.WriteTabXml(tab);
    writer.EndNode("Tabs");
  }
  // A shape equal to a default one counts as not set and is left out.
  if (m_pdShape != NupaShape()) writer.WriteShapeXml(m_pdShape);
  if (setting.letterArrays) {
    writer.BeginNode("LetterArray");
    // The loop goes by index because each letter is written together with its place in the line.
    for (int32_t index = 0; index < m_letters.Count(); ++index) writer.WriteLetterXml(index, m_letters[index]);
    writer.EndNode("LetterArray");
  }
  writer.EndNode("PDData");
}
