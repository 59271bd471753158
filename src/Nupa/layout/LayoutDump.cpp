// The text, object and XML dumps of the layout containers.
#include "Nupa/diag/DorvuInfoXMLWriter.h"
#include "Nupa/diag/NodeDump.h"
#include "Nupa/diag/XmlLink.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/NupaLRuleLine.h"
#include "Nupa/physical/NupaPZone.h"
#include "dorvu/Names.h"
#include "morvat/IObjDump.h"

namespace {

// Writes layout nodes as plain text, as an object dump and as XML, which takes up most of the
// code. Each DumpXmlData stops when dumping is off, lets NupaNode write the common part and then
// adds its own elements. An element is built in a fixed order: StartBeginNode, the attributes,
// StopBeginNode, the inner elements, EndNode; StopEmptyNode closes one that has no inner elements.
// Attributes must therefore come before shapes, borders and lists. Lists of pointers appear only
// when the setting asks for pointers.
constexpr char kStoreData[] = "DorvuData";
constexpr char kDetectionData[] = "RodData";

// DumpXmlData of a frame walks this table, so a new flag needs an entry here to be shown by name.
constexpr std::pair<FrameTypeFlag, const char*> kFrameFlagNames[] = {
    {LFT_Framed, "LFT_Framed"},
    {LFT_RuleLine, "LFT_RuleLine"},
    {LFT_Caption, "LFT_Caption"},
    {LFT_SplitedPic, "LFT_SplitedPic"},
    {LFT_WideFrame, "LFT_WideFrame"},
    {LFT_PreDocFrame, "LFT_PreDocFrame"},
    {LFT_HaveToBeFrame, "LFT_HaveToBeFrame"},
    {LFT_MainFrame, "LFT_MainFrame"},
    {LFT_MultiFrame, "LFT_MultiFrame"},
    {LFT_TextOnImage, "LFT_TextOnImage"},
    {LFT_FormZone, "LFT_FormZone"},
    {LFT_PageFrame, "LFT_PageFrame"},
    {LFT_LineNumbered, "LFT_LineNumbered"},
};

// A missing attribute stands for L_TD_NOSET. The call must come while the start tag is still open.
void AddDirectionIfSet(DorvuInfoXMLWriter& writer, _LE_TEXTDIRECTION direction) {
  if (direction != L_TD_NOSET) writer.WriteTextDirectionAttribute(direction);
}

// A shape equal to a default one is left out. The shape is an element of its own, so the start tag
// of the parent must be closed before.
void WriteShapeIfSet(DorvuInfoXMLWriter& writer, const NupaShape& shape) {
  if (shape != NupaShape()) writer.WriteShapeXml(shape);
}

void WriteStoreData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting, const NupaLArea& area) {
  writer.StartBeginNode(kStoreData);
  writer.AddAttribute("Type", L_GetAreaTypeName(area.m_Type));
  WriteLinkAttributes(writer, "PImagePtr", "ImageId", area.m_pImage, setting);
  if (setting.pointers) writer.AddHexAttribute("Ptr", area.m_dorvuFlag);
  writer.AddHexAttribute("Background", area.m_backgroundColor);
  writer.AddRectAttribute("distanceFromText", area.m_distfromtext);
  writer.AddBoolAttribute("HeaderORFooter", true);
  writer.WriteLanguageAttribute(area.m_language);
  writer.AddAttribute("m_mostFontSize", area.m_mostFontSize);
  AddDirectionIfSet(writer, area.m_txtDirection);
  WriteLinkAttributes(writer, "PrevAreaPtr", "PrevAreaId", area.m_prevArea, setting);
  WriteLinkAttributes(writer, "NextAreaPtr", "NextAreaId", area.m_nextArea, setting);
  // From here on inner elements may follow, so the links and the direction had to be written
  // above.
  writer.StopBeginNode(kStoreData);
  WriteShapeIfSet(writer, area.m_OShape);
  writer.WriteBordersXml(area.m_border);
  writer.EndNode(kStoreData);
}

void WriteZoneData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting, const NupaLArea& area) {
  writer.StartBeginNode("ZoneData");
  WriteLinkAttributes(writer, "PZonePtr", "ZoneId", area.m_pZone, setting);
  writer.AddAttribute("ZoneType", L_GetZoneTypeName(area.m_zoneType));
  writer.AddAttribute("ZoneOrigin", L_GetZoneOriginName(area.m_zoneOrigin));
  writer.AddAttribute("AppZoneID", area.m_appZoneID);
  writer.AddHexAttribute("Contents", area.m_contents);
  // An area may have no zone. Its own zone fields above are written all the same, and just the
  // values kept in the zone itself are left out.
  if (area.m_pZone) {
    // Zero is left out, so a missing attribute can mean either zero or no zone; the zone link
    // above tells the two apart.
    writer.AddAttributeIfNotZero("SectionNumber", area.m_pZone->m_sectionNumber);
    writer.AddAttributeIfNotZero("RODNumber", area.m_pZone->m_rodNumber);
    writer.AddAttributeIfNotZero("WholePara", area.m_pZone->m_wholePara);
  }
  writer.StopEmptyNode("ZoneData");
}

// Writes three elements side by side, and each appears even when it has little to tell, so a
// reader can count on finding them.
void WriteWorkingData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting, const NupaLArea& area) {
  writer.StartBeginNode("PDData");
  writer.AddAttribute("m_LSP", area.m_LSP);
  writer.WriteAlignmentAttribute(area.m_alignment);
  writer.StopBeginNode("PDData");
  // The letters are an inner element, which is why they come after the tag is closed and not among
  // the attributes.
  if (!area.m_letterArray.empty()) writer.WriteLetterArrayXml(area.m_letterArray);
  writer.EndNode("PDData");

  writer.StartBeginNode(kDetectionData);
  writer.AddAttribute("m_areaType", area.m_areaType);
  // Written only when the bit is set; no attribute here means that the area isn't marked as header
  // or footer.
  writer.AddBoolIfTrueAttribute("HeaderORFooter", (area.m_sign & SGN_HeaderORFooter) != 0);
  writer.StopBeginNode(kDetectionData);
  if (setting.pointers) writer.WritePointerListXml("PZoneList", area.m_pZoneList);
  writer.EndNode(kDetectionData);

  writer.StartBeginNode("RTPFData");
  WriteLinkAttributes(writer, "GroupNodePtr", "GroupNodeID", area.m_groupNode, setting);
  writer.StopEmptyNode("RTPFData");
}

}  // namespace

// The leading colons select the free function. Without them the name would find this method, which
// takes one argument, and the call would not compile.
void NupaLArea::DumpTreeToFile(const std::string& path) const { ::DumpTreeToFile(*this, path); }

void NupaLArea::DumpFields(std::FILE* file) const {
  NupaNode::DumpFields(file);
  std::fputs(" NupaLArea\n", file);
  std::fprintf(file, "  Type: %s\n", L_GetAreaTypeName(m_Type));
  // The width of six includes the prefix: 0xff is printed as 0x00ff. Zero gets no prefix and is
  // printed as 000000, and longer values simply take more room.
  std::fprintf(file, "  Background color: %#06x\n", m_backgroundColor);
  DumpLetterArray(m_letterArray, file);
}

void NupaLArea::DumpObj(IObjDump* dump) const {
  if (!dump) return;
  dump->BeginObject("NupaLArea");
  // Called between BeginObject and EndObject, so the fields of the base class become part of this
  // object.
  NupaNode::DumpObj(dump);
  dump->AddString("Type", L_GetAreaTypeName(m_Type));
  // The dump takes a signed number, so a colour above 0x7fffffff shows up as negative.
  dump->AddInt("Background color", static_cast<int32_t>(m_backgroundColor));
  dump->EndObject();
}

void NupaLArea::DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const {
  if (!setting.enabled) return;
  NupaNode::DumpXmlData(writer, setting);
  // The order of the three calls is the order of the elements in the file.
  WriteStoreData(writer, setting, *this);
  WriteZoneData(writer, setting, *this);
  WriteWorkingData(writer, setting, *this);
}

void NupaLColumn::DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const {
  if (!setting.enabled) return;
  NupaNode::DumpXmlData(writer, setting);

  writer.StartBeginNode(kStoreData);
  // Type and sign are raw numbers here, where an area writes the name of its type.
  writer.AddHexAttribute("Type", m_Type);
  writer.AddHexAttribute("Sign", m_sign);
  writer.StopBeginNode(kStoreData);
  // This is the original shape, kept apart from m_shape, and it is written only if it was ever set
  // to something.
  WriteShapeIfSet(writer, m_origShape);
  if (setting.pointers) writer.WritePointerListXml("Areas", m_areas);
  writer.EndNode(kStoreData);
}

void NupaLMultiColumn::DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const {
  if (!setting.enabled) return;
  NupaNode::DumpXmlData(writer, setting);

  writer.StartBeginNode(kStoreData);
  AddDirectionIfSet(writer, m_txtDirection);
  writer.StopBeginNode(kStoreData);
  WriteShapeIfSet(writer, m_origShape);
  writer.EndNode(kStoreData);

  // This element has no attributes, so it is opened in one call. Without pointers it stays empty
  // but is still written.
  writer.BeginNode(kDetectionData);
  if (setting.pointers) {
    writer.WritePointerListXml("Columns", m_columns);
    writer.WritePointerListXml("Frames", m_frames);
    writer.WritePointerListXml("ColumSeparators", m_columnSeparators);
  }
  writer.EndNode(kDetectionData);
}

void NupaLFramed::DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const {
  if (!setting.enabled) return;
  NupaNode::DumpXmlData(writer, setting);

  writer.StartBeginNode(kStoreData);
  writer.AddHexAttribute("Background", m_backgroundColor);
  writer.AddRectAttribute("distanceFromText", m_distfromtext);
  writer.AddBoolIfTrueAttribute("ExtraFrame", m_extraFrame);
  writer.StopBeginNode(kStoreData);
  writer.WriteBordersXml(m_border);
  WriteShapeIfSet(writer, m_origShape);
  // After the borders and the shape the start tag is closed and the writer drops the attribute: a frame's dump never
  // shows its direction, where an area's and a band's do.
  AddDirectionIfSet(writer, m_txtDirection);
  writer.EndNode(kStoreData);

  writer.StartBeginNode(kDetectionData);
  // The whole number is written besides the names below, so a bit that has no entry in the table
  // can still be read from the dump.
  writer.AddHexAttribute("Type", m_frameTypeFlags);
  for (const auto& [flag, name] : kFrameFlagNames) writer.AddBoolIfTrueAttribute(name, HasFlag(flag));
  writer.StopBeginNode(kDetectionData);
  if (setting.pointers) {
    writer.WritePointerListXml("MultiColumns", m_multiColumns);
    writer.WritePointerListXml("Frames", m_frames);
  }
  writer.EndNode(kDetectionData);
}

void NupaLRuleLine::DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const {
  if (!setting.enabled) return;
  NupaNode::DumpXmlData(writer, setting);

  writer.StartBeginNode(kStoreData);
  writer.WriteBorderAttributes(m_lineAttr);
  writer.AddPointAttribute("start", m_startPosition);
  writer.AddPointAttribute("end", m_endPosition);
  writer.AddHexAttribute("statusBits", m_statusBits);
  // A rule line has no inner elements, so everything about it is in attributes and the element is
  // closed at once.
  writer.StopEmptyNode(kStoreData);

  // The second element is left out for a line type of zero, unlike the detection data of areas,
  // bands and frames.
  if (m_lineType == 0) return;
  // Spelled with a small first letter, unlike kDetectionData. XML names are case-sensitive, so a
  // search for one doesn't find the other.
  writer.StartBeginNode("rodData");
  writer.AddHexAttribute("lineType", m_lineType);
  writer.StopEmptyNode("rodData");
}
