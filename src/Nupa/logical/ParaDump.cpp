// The text and XML dumps of a paragraph.
#include "Nupa/diag/XmlLink.h"
#include "Nupa/logical/NupaLPara.h"
#include "Nupa/logical/NupaLParaStyle.h"
#include "dibrel/Files.h"

namespace {

constexpr size_t kRuleLength = 59;

// Attributes can only go into a start tag that is still open, so the ones of the paragraph itself
// come first. OrigFormat and ParaStyle then follow as children, before EndNode closes DorvuData.
void WriteStoreData(const NupaLPara& para, DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) {
  writer.StartBeginNode("DorvuData");
  writer.WriteParaFormatAttributes(para.m_Format);
  writer.AddAttributeIfNotZero("mostFontSize", para.mostFontSize);
  writer.AddHexAttribute("lineNumber", para.lineNumber);
  // An ID that tests false is left out of the dump, so a missing dParaAttrId means that none is
  // set.
  if (para.m_dParaAttrId) writer.AddObjIdAttribute("dParaAttrId", para.m_dParaAttrId);
  writer.StopBeginNode("DorvuData");
  // An element of its own, because its attributes have the names of the present format's.
  if (para.m_OrigFormat.set != 0) {
    writer.StartBeginNode("OrigFormat");
    writer.WriteParaFormatAttributes(para.m_OrigFormat);
    writer.StopEmptyNode("OrigFormat");
  }
  if (para.m_paraStyle) {
    writer.StartBeginNode("ParaStyle");
    // An address differs from run to run; without the pointers setting the empty element still
    // tells that a style is there.
    if (setting.pointers) writer.AddPtrAttribute("Ptr", para.m_paraStyle.get());
    writer.StopEmptyNode("ParaStyle");
  }
  writer.EndNode("DorvuData");
}

}  // namespace

// The style's own fields stand between two marker lines, since they come from the same kind of
// dump as the paragraph's and would otherwise read as its own.
void NupaLPara::DumpFields(std::FILE* file) const {
  NupaNode::DumpFields(file);
  FilePrint(file, " NupaLPara\n");
  m_Format.Dump(file);
  if (m_paraStyle) {
    FilePrint(file, "** Begin style **\n");
    m_paraStyle->DumpFields(file);
    FilePrint(file, "** End style **\n");
  }
  FilePrint(file, "  Most Font Size: %d\n", mostFontSize);
  FilePrint(file, "  # of lines: %d\n", lineNumber);
  DumpText(file);
}

void NupaLPara::DumpText(std::FILE* file) const {
  const std::string rule(kRuleLength, '-');
  FilePrint(file, "%s\n", rule);
  for (const NupaNodePtr& child : m_list) {
    // Children of other types are passed over here, so nothing but text lines stands between the
    // two rules. The base class adds its own text dump below the second one.
    if (child.Is(NodeType::TextLine)) child->DumpText(file);
  }
  FilePrint(file, "%s\n", rule);
  NupaNode::DumpText(file);
}

void NupaLPara::DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const {
  if (!setting.enabled) return;
  NupaNode::DumpXmlData(writer, setting);
  WriteStoreData(*this, writer, setting);

  writer.StartBeginNode("PDData");
  WriteLinkAttributes(writer, "para2Link", m_para2Link, setting);
  writer.AddBoolIfTrueAttribute("LinkedPara", LinkedPara);
  writer.AddAttribute("m_tempID", m_tempID);
  writer.StopEmptyNode("PDData");

  writer.StartBeginNode("LSPData");
  // LinkedPara goes into both elements from the same field, so the two can't differ within one
  // dump.
  writer.AddBoolIfTrueAttribute("LinkedPara", LinkedPara);
  writer.AddAttribute("m_top", m_top);
  writer.AddAttribute("m_height", m_height);
  writer.AddAttribute("m_firstLineOutBaseLine", m_firstLineOutBaseLine);
  writer.AddAttribute("m_physSpaceBefore", m_physSpaceBefore);
  writer.StopEmptyNode("LSPData");
}
