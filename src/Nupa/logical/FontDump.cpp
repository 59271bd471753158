// The dumps of a logical font.

#include "Nupa/diag/DorvuInfoXMLWriter.h"
#include "Nupa/diag/NodeDump.h"
#include "Nupa/logical/DumpLines.h"
#include "Nupa/logical/NupaLFont.h"
#include "Nupa/physical/NupaPFont.h"
#include "dibrel/Files.h"
#include "morvat/IObjDump.h"

namespace {

// Joins the indices with semicolons, so an order of 2, 0, 1 becomes "2; 0; 1". An empty order
// writes no element at all.
void WriteChoiceOrder(const NupaLFont& font, DorvuInfoXMLWriter& writer) {
  std::string order;
  for (const int32_t index : font.m_choiceOrder) order += StrFormat(order.empty() ? "%d" : "; %d", index);
  if (!order.empty()) writer.WriteTextXml("ChoiceOrder", order);
}

// Takes the two front entries of m_choiceOrder and writes nothing when there are fewer. The
// differences are the second choice's value minus the first's: average height factors of 100 and
// 97 give -3, so a negative number means the first choice has the greater value.
void WriteLeadOfBestChoice(const NupaLFont& font, DorvuInfoXMLWriter& writer) {
  if (font.m_choiceOrder.size() < 2) return;
  const int32_t firstIndex = font.m_choiceOrder.front();
  const int32_t secondIndex = *std::next(font.m_choiceOrder.begin());
  const FontChoice& first = font.m_choices.at(firstIndex);
  const FontChoice& second = font.m_choices.at(secondIndex);

  writer.StartBeginNode("DiffBetween12");
  writer.AddAttribute("first_choiceIdx", firstIndex);
  writer.AddAttribute("second_choiceIdx", secondIndex);
  writer.AddAttribute("first_m_name", first.m_name);
  writer.AddAttribute("second_m_name", second.m_name);
  writer.AddAttribute("first_m_fontSize", first.m_fontSize);
  writer.AddAttribute("second_m_fontSize", second.m_fontSize);
  writer.AddAttribute("m_avgHeightFactor_diff", second.m_avgHeightFactor - first.m_avgHeightFactor);
  writer.AddAttribute("m_avgWidthFactor_diff", second.m_avgWidthFactor - first.m_avgWidthFactor);
  writer.AddAttribute("m_avgScaleFactor_diff", second.m_avgScaleFactor - first.m_avgScaleFactor);
  writer.AddAttribute("m_scaleDeviation_diff", second.m_scaleDeviation - first.m_scaleDeviation);
  writer.StopEmptyNode("DiffBetween12");
}

// Index and name are written in every case. The size and the factors appear only when greater than
// zero, so a missing attribute means zero or less.
void WriteChoice(int index, const FontChoice& choice, DorvuInfoXMLWriter& writer) {
  const auto addIfPositive = [&writer](const char* name, int32_t value) {
    if (value > 0) writer.AddAttribute(name, value);
  };
  writer.StartBeginNode("Choice");
  writer.AddAttribute("choiceIdx", index);
  writer.AddAttribute("m_name", choice.m_name);
  addIfPositive("m_fontSize", choice.m_fontSize);
  addIfPositive("m_avgHeightFactor", choice.m_avgHeightFactor);
  addIfPositive("m_avgWidthFactor", choice.m_avgWidthFactor);
  addIfPositive("m_avgScaleFactor", choice.m_avgScaleFactor);
  // The deviation itself is not tested: it is written even when zero, provided the size, the
  // height factor or the width factor is positive. A positive m_avgScaleFactor alone does not
  // bring it in.
  if (choice.m_fontSize > 0 || choice.m_avgHeightFactor > 0 || choice.m_avgWidthFactor > 0) {
    writer.AddAttribute("m_scaleDeviation", choice.m_scaleDeviation);
  }
  writer.StopEmptyNode("Choice");
}

void WriteChoices(const NupaLFont& font, DorvuInfoXMLWriter& writer) {
  writer.StartBeginNode("Choices");
  writer.AddAttribute("m_numOfChoice", font.m_numOfChoice);
  // The attributes of the element go in before this call, its child elements after it.
  writer.StopBeginNode("Choices");
  WriteChoiceOrder(font, writer);
  WriteLeadOfBestChoice(font, writer);
  // choiceIdx remains the index into m_choices, so it need not match the element's place in this
  // ranked sequence.
  for (const int index : font.RankedChoiceIndices()) WriteChoice(index, font.m_choices.at(index), writer);
  writer.EndNode("Choices");
}

}  // namespace

void NupaLFont::DumpFields(std::FILE* file) const {
  FilePrint(file, " NupaLFont\n");
  DumpParentAndId(file, *this);
  m_fontAttr.Dump(file);
}

void NupaLFont::DumpObj(IObjDump* dump) const {
  if (!dump) return;
  dump->BeginObject("NupaLFont");
  NupaNode::DumpObj(dump);
  m_fontAttr.DumpObj(dump);
  dump->EndObject();
}

// A disabled setting writes nothing, not even the base node's data. Otherwise CFM is written even
// when the physical font, the choices and the text runs are all absent.
void NupaLFont::DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const {
  if (!setting.enabled) return;
  NupaNode::DumpXmlData(writer, setting);
  writer.WriteFontXml(m_fontAttr.name, m_fontAttr.family, m_fontAttr.pitch);
  writer.BeginNode("CFM");
  if (m_pFont) DumpNodeXmlRecursive(*m_pFont, writer, 0, setting);
  if (m_numOfChoice > 0) WriteChoices(*this, writer);
  if (!m_textRuns.empty()) {
    writer.BeginNode("TextRuns");
    for (const NupaNodePtr& run : m_textRuns) DumpNodeXmlRecursive(*run, writer, 0, setting);
    writer.EndNode("TextRuns");
  }
  writer.EndNode("CFM");
}
