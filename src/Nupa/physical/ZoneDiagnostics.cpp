// A zone's dumps, its drawing and its check.
#include "Nupa/base/NodeSort.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/diag/DorvuInfoXMLWriter.h"
#include "Nupa/diag/XmlLink.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/logical/NupaLFont.h"
#include "Nupa/physical/LetterLabels.h"
#include "Nupa/physical/LetterPlacement.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "dibrel/Files.h"
#include "dorvu/Conversions.h"
#include "dorvu/Names.h"

namespace {

// Bounds the text that DrawRun puts into one label and the letters whose boxes it joins.
constexpr int32_t kMaxDrawnRunLetters = 1023;
constexpr int32_t kLabelLinePitch = 150;  // twips

// Empty without a page or with a negative start. A run from 500 to 3000 is cut at 500 + 1023 =
// 1523; a shorter one keeps its own end.
std::span<const _LS_LETTER> DrawnLetters(const NupaTextRun& run, const NupaPhysPage* page) {
  const auto [low, high] = run.m_Range;
  if (!page || low < 0) return {};
  return page->m_letterArray.Slice(low, std::min(high, low + kMaxDrawnRunLetters));
}

// A field is shown only when its bit is in the set mask, since the value of an unmarked field says
// nothing about the run. A size of 12 alone gives "s=12 ".
std::string FormatLabel(const NupaCharFormat& format) {
  std::string label;
  if (format.set & L_CF_FONTSIZE) label += StrFormat("s=%d ", format.fontSize);
  if (format.set & L_CF_FONTSTYLE) label += L_GetFontStyleName(format.fontStyle);
  return label;
}

void DrawRun(MANWIN& window, const NupaTextRun& run, const NupaPhysPage* page) {
  if (run.m_shape.IsSet()) DrawRects(run.m_shape, window, kLetterBoxColor);
  std::u16string text;
  tagRECT box;
  for (const _LS_LETTER& letter : DrawnLetters(run, page)) {
    text.push_back(letter.charCode);
    // An all-zero rectangle stands for "no letter yet". Without this case the first union would
    // stretch the box to the page's origin.
    box = box == tagRECT{} ? letter.Rect() : Union(box, letter.Rect());
  }
  // The cast gives null both for a run without a font and for a font node of another type; either
  // way the label names the default font.
  const auto* font = dynamic_cast<const NupaLFont*>(run.m_font.get());
  DrawLetterBox(window, box, {text, font ? font->m_fontAttr.name : u"Default LFont", FormatLabel(run.m_charFormat)});
}

void DrawZoneType(MANWIN& window, const NupaPZone& zone, int32_t belowTop) {
  const char* format = L_GetTextDirectionAttribute(zone.m_txtDirection).horizontal ? "  %s (V2L)" : "  %s";
  DrawLabelText(window, zone.Box().left, zone.Box().top + belowTop, NodeDrawColor(NodeType::PZone),
                StrFormat(format, L_GetZoneTypeName(zone.m_zoneType)));
}

// Looks two parents up, from the zone to its page and on to the header. A zone that hangs on
// nothing counts as having no logical layer.
bool PageHasLogicalLayer(const NupaPZone& zone) {
  const Ref<NupaPageHeader> header = zone.m_Parent ? zone.m_Parent->m_Parent.As<NupaPageHeader>() : nullptr;
  return header && header->m_logPage;
}

// The link between zone and area must hold in both directions. The tests exclude one another:
// whether the area still hangs in the logical page is asked only once its back link is right. A
// missing area is a finding only when the layers are being compared and a logical layer exists,
// since a page that was merely recognised has none to offer.
void CheckAttachment(const NupaPZone& zone, const NodeCheckSetting& setting, CheckList& findings) {
  if (!zone.m_pArea) {
    if (setting.layerCountCheck && PageHasLogicalLayer(zone)) {
      ReportCheckError(findings, "There isn't attached zone", zone.Self());
    }
  } else if (zone.m_pArea->m_pZone != &zone) {
    ReportCheckErrorNodes(findings, "Incorrect attached zone", {zone.Self(), zone.m_pArea});
  } else if (!zone.m_pArea->FindAncestorOfType(NodeType::LogPage)) {
    ReportCheckError(findings, "Area isn't in the LogPage", zone.Self());
  }
}

// The strict form: one child, and that a table. An empty zone and a zone with two children get the
// same finding.
void CheckHoldsOnlyTable(const NupaPZone& zone, CheckList& findings) {
  if (zone.m_list.size() != 1) {
    ReportCheckError(findings, "Incorrect m_list in Table Zone", zone.Self());
  } else if (!zone.m_list.front().Is(NodeType::PTable)) {
    ReportCheckError(findings, "There isn't table in Table Zone", zone.Self());
  }
}

// The loose form allows text runs beside the table and accepts a zone without any table. Each
// table after the first adds a finding, so three tables give two.
void CheckHoldsTableAndRuns(const NupaPZone& zone, CheckList& findings) {
  int tables = 0;
  for (const NupaNodePtr& child : zone.m_list) {
    if (child.Is(NodeType::PTable)) {
      if (++tables > 1) ReportCheckError(findings, "More than one table in Table zone", zone.Self());
    } else if (!child.Is(NodeType::TextRun)) {
      ReportCheckError(findings, "Wrong Object in Table zone", zone.Self());
    }
  }
}

void CheckLetters(const NupaPZone& zone, CheckList& findings) {
  constexpr LetterPlacementFindings kTexts{"Wrong Zone Range", "Letter out of zone", /*outsideOnce=*/false};
  // Picture and form zones may go without letters, so an empty or unset range is no finding for
  // them. For other zones a range such as 10 to 10 is reported, because its end must lie beyond
  // its start.
  const bool needsRange = !IsPictureZone(zone.m_zoneType) && zone.m_zoneType != L_ZONE_FORM;
  if (needsRange && (zone.m_Range.low < 0 || zone.m_Range.high <= zone.m_Range.low)) {
    ReportCheckError(findings, kTexts.beyondPage, zone.Self());
  }
  CheckLetterPlacement(zone, kTexts, findings);
}

}  // namespace

void NupaPZone::DumpFields(std::FILE* file) const {
  NupaNode::DumpFields(file);
  FilePrint(file, " NupaPZone\n");
  FilePrint(file, "  Zone Type: %s\n", L_GetZoneTypeName(m_zoneType));
  FilePrint(file, "  Zone Origin: %s\n", L_GetZoneOriginName(m_Origin));
  FilePrint(file, "  App Zone Id: %d\n", m_appZoneID);
  FilePrint(file, "  Language: %s\n", L_GetLanguageName(m_language));
  FilePrint(file, "  Background color: %d\n", static_cast<int32_t>(m_backgroundColor));
  FilePrint(file, "  Contents: 0x%x\n", m_filter);
  FilePrint(file, "  ROD Number: %d\n", m_rodNumber);
  FilePrint(file, "  Section Number: %d\n", m_sectionNumber);
  FilePrint(file, "  Whole Para: %d\n", m_wholePara);
  FilePrint(file, "  Text Direction: %s\n", L_GetTextDirectionName(m_txtDirection));
  FilePrint(file, "  Zone Name: %s\n", m_zoneName);
}

void NupaPZone::DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const {
  if (!setting.enabled) return;
  NupaNode::DumpXmlData(writer, setting);

  const XmlElement data(writer, "DorvuData");
  writer.AddAttribute("ZoneType", L_GetZoneTypeName(m_zoneType));
  writer.AddAttribute("ZoneOrigin", L_GetZoneOriginName(m_Origin));
  writer.AddAttribute("AppZoneID", m_appZoneID);
  writer.AddAttribute("Language", L_GetLanguageName(m_language));
  writer.AddHexAttribute("BackgroundColor", m_backgroundColor);
  writer.AddHexAttribute("Contents", m_filter);
  writer.AddAttribute("RODNumber", m_rodNumber);
  writer.AddAttribute("SectionNumber", m_sectionNumber);
  writer.AddAttribute("WholePara", m_wholePara);
  WriteLinkAttributes(writer, "pImage", m_pImage, setting);
  WriteLinkAttributes(writer, "area", m_pArea, setting);
  // Written only when the zone names a table, so a null id does not appear in the dump.
  if (m_pTableId) writer.AddObjIdAttribute("TableId", m_pTableId);
  if (m_txtDirection != L_TD_NOSET) writer.WriteTextDirectionAttribute(m_txtDirection);
  writer.AddAttribute("ZoneName", m_zoneName);
}

void NupaPZone::Draw(MANWIN* window, int depth, int index, const NodeDrawSetting& setting) const {
  if (!window || !setting.enabled) return;
  NupaNode::Draw(window, depth, index, setting);
  if (setting.textRuns) {
    const Ref<NupaPhysPage> page = FindAncestor<NupaPhysPage>();
    // Sorting by range start draws the runs in letter order, whatever their order in the tree.
    // Without a page above the zone DrawRun gets null and draws no letters.
    for (const Ref<NupaTextRun>& run : SortedByKey(CollectNodes<NupaTextRun>(*this), NodeKey::RangeStart)) {
      DrawRun(*window, *run, page.get());
    }
  }
  // At 300 twips below the top, the type is one line under the place where DrawLabel writes it.
  DrawZoneType(*window, *this, 2 * kLabelLinePitch);
}

void NupaPZone::DrawLabel(MANWIN& window, int32_t x, int32_t y, int depth, int index) const {
  window.text_size(kLabelTextSize);
  // The number in brackets is the length of the letter range, so 120 to 150 shows as 30.
  window.text(x, y, StrFormat("%s : %d, %d  [%d]", GetClassName(), depth, index, m_Range.high - m_Range.low));
  DrawZoneType(window, *this, kLabelLinePitch);
}

void NupaPZone::Check(NodeCheckSetting& setting, CheckList& findings) {
  NupaNode::Check(setting, findings);
  CheckAttachment(*this, setting, findings);
  if (!m_shape.IsSet()) ReportCheckError(findings, "Empty shape", Self());
  if (IsTableZone(m_zoneType)) {
    // The setting chooses one of the two table rules; they never run together, as the strict one
    // would report runs that the loose one allows.
    setting.strictTableZones ? CheckHoldsOnlyTable(*this, findings) : CheckHoldsTableAndRuns(*this, findings);
  }
  // This holds for zones of any type, not just for pictures.
  if (!m_pImage) ReportCheckError(findings, "There isn't attached Image", Self());
  if (setting.pageLetterRanges) CheckLetters(*this, findings);
}
