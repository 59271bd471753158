// The page header's debug windows, its dumps, and the check that compares the two layers.
#include "Nupa/base/NodeTree.h"
#include "Nupa/diag/DorvuInfoXMLWriter.h"
#include "Nupa/diag/NodeCheck.h"
#include "Nupa/diag/NodeDraw.h"
#include "Nupa/diag/Quietly.h"
#include "Nupa/diag/XmlLink.h"
#include "Nupa/geometry/Units.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/physical/NupaPImage.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "dibrel/Files.h"
#include "dorvu/Names.h"
#include "zontak/CPage.h"

namespace {

// Draws nothing without an image node, a loaded kernel page or pixels. The resolution is tested
// too because it becomes the divisor of the scale below.
void DrawPageImage(MANWIN& window, const NupaPhysPage& page) {
  const Ref<NupaPImage> imageNode = FindPageImageNode(page);
  const CPage* kernelPage = imageNode ? imageNode->GetHImg() : nullptr;
  const CImage* image = kernelPage ? kernelPage->GetImage(IMAGEINDEX::Current) : nullptr;
  if (!image || !image->HasPixels() || image->dpiX <= 0) return;

  // Twips per pixel, which lays the image under boxes given in page units: at 300 dpi a pixel
  // covers 1440 / 300 = 4.8 twips. Only the horizontal resolution is used, for both directions.
  const float scale = static_cast<float>(kTwipsPerInch) / static_cast<float>(image->dpiX);
  const bool colored = image->bitsPerPixel > CImage::kGrey || image->IsPalette();
  window.image(0, 0, colored ? image->Converted(CImage::kGrey) : *image, scale);
}

void WriteStatisticsXml(DorvuInfoXMLWriter& writer, const std::map<L_STATISTICS_TYPE, uint32_t>& statistics) {
  writer.BeginNode("Statistics");
  for (const auto& [key, value] : statistics) {
    const XmlElement element(writer, "Value");
    writer.AddAttribute("Key", key);
    writer.AddAttribute("Value", value);
  }
  writer.EndNode("Statistics");
}

void WriteLanguagesXml(DorvuInfoXMLWriter& writer, const std::set<int32_t>& languages) {
  // Without languages the element is left out altogether, whereas Statistics is written even when
  // its map is empty.
  if (languages.empty()) return;
  writer.BeginNode("Languages");
  for (int32_t language : languages) {
    const XmlElement element(writer, "Lang");
    writer.AddAttribute("name", L_GetLanguageName(language));
  }
  writer.EndNode("Languages");
}

// The first area that does not belong to the zone in its place; the header when one list is only shorter.
NupaNodePtr FirstMismatch(NupaPageHeader& header, const std::vector<Ref<NupaPZone>>& zones) {
  NodeList textAreas;
  header.CollectTextAreas(textAreas);
  const std::vector<Ref<NupaLArea>> areas = NodesOf<NupaLArea>(textAreas);
  // Runs to the end of the shorter list, so a difference in place wins over a difference in
  // length. Zones A, B, C against the areas of A and C return the second area; zones A, B against
  // the area of A alone return the header.
  for (size_t i = 0; i < std::min(zones.size(), areas.size()); ++i) {
    if (areas[i]->m_pZone != zones[i]) return areas[i];
  }
  return zones.size() == areas.size() ? nullptr : header.Self();
}

void CheckSameCount(const NupaNode& header, NodeType physical, NodeType logical, const char* message,
                    CheckList& findings) {
  NodeList nodes = CollectNodesOfType(header, physical);
  NodeList logicalNodes = CollectNodesOfType(header, logical);
  if (nodes.size() == logicalNodes.size()) return;
  // The splice moves the logical nodes behind the physical ones, so a single finding carries both
  // kinds and a reader can see which has no partner.
  nodes.splice(nodes.end(), logicalNodes);
  ReportCheckErrorNodes(findings, message, std::move(nodes));
}

}  // namespace

// Null without a physical layer, because the page size comes from there. The window gets its
// screen size from the box and, beside it, the page's own width and height, so that drawing can go
// on in page units.
MANWIN* NupaPageHeader::OpenDebugWindow(const std::string& title, tagPOINT position, tagSIZE box,
                                        bool drawImage) const {
  if (!m_physPage) return nullptr;
  const _LS_SIZE page = m_physPage->m_PageSize;
  const tagSIZE size = FittedWindowSize(page, box);
  MANWIN* window = nullptr;
  Quietly([&] {
    window = MANWIN::create_window(title, position.x, position.y, size.cx, size.cy, 0, 0, page.width, page.height);
    if (!window) return;
    SetPageWindowStyle(*window);
    if (drawImage) DrawPageImage(*window, *m_physPage);
  });
  return window;
}

void NupaPageHeader::OpenDebugWindows(const std::string& title, NupaWinMan& windows, tagPOINT position,
                                      tagSIZE box) const {
  Quietly([&] { windows.CloneWindows(OpenDebugWindow(title, position, box)); });
}

void NupaPageHeader::DrawDebugPage(const std::string& title) const { DrawNodeInWindow(*this, OpenDebugWindow(title)); }

void NupaPageHeader::DumpFields(std::FILE* file) const {
  NupaNode::DumpFields(file);
  FilePrint(file, " NupaPageHeader\n");
  FilePrint(file, "  File Name: %s\n", m_fileName);
  FilePrint(file, "  m_pageState : 0x%x\n", m_pageState);
  FilePrint(file, "  m_backgroundColor: 0x%x\n", m_backgroundColor);
  FilePrint(file, "  m_txtDirection    : %s\n", L_GetTextDirectionName(m_txtDirection));
}

void NupaPageHeader::DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const {
  if (!setting.enabled) return;
  NupaNode::DumpXmlData(writer, setting);

  const XmlElement data(writer, "DorvuData");
  // The page's own image name goes first; the path from the setting stands in when there is no
  // physical layer or the layer names no image.
  const bool namesImage = m_physPage && !m_physPage->GetImageFileName().empty();
  writer.AddAttribute("ImagePath", namesImage ? m_physPage->GetImageFileName() : setting.imagePath);
  WriteLinkAttributes(writer, "PhysPage", m_physPage, setting);
  WriteLinkAttributes(writer, "LogPage", m_logPage, setting);
  writer.AddHexAttribute("Version", m_Version);
  writer.AddAttribute("FileName", m_fileName);
  writer.AddHexAttribute("pageState", m_pageState);
  writer.AddHexAttribute("backgroundColor", m_backgroundColor);
  if (m_txtDirection != L_TD_NOSET) writer.WriteTextDirectionAttribute(m_txtDirection);
  WriteStatisticsXml(writer, m_pageStatistics);
  WriteLanguagesXml(writer, m_languages);
}

void NupaPageHeader::Check(NodeCheckSetting& setting, CheckList& findings) {
  if (setting.zoneOrderCheck) CheckZoneOrder(setting, findings);
  // The count comparisons need the logical layer: without it the areas would number zero and a
  // page with zones would be reported merely for not having been laid out. The zone order check
  // above does not wait for this test.
  if (!setting.layerCountCheck || !m_logPage) return;
  CheckSameCount(*this, NodeType::PZone, NodeType::Area, "Number of Zone and number of areas differs", findings);
  CheckSameCount(*this, NodeType::PTable, NodeType::Table, "Number of PTable and number of LTable differs", findings);
  CheckSameCount(*this, NodeType::PCell, NodeType::Cell, "Number of PCell and number of LCell differs", findings);
}

// The setting carries the zone count from one call to the next; kNoZoneCount means that there is
// nothing to compare with yet. A changed count is reported alone, since pairing zones with areas
// by place says little once the lists have shifted.
void NupaPageHeader::CheckZoneOrder(NodeCheckSetting& setting, CheckList& findings) {
  std::vector<Ref<NupaPZone>> zones = CollectNodes<NupaPZone>(*this);
  if (setting.zonesBefore != NodeCheckSetting::kNoZoneCount && setting.zonesBefore != std::ssize(zones)) {
    ReportCheckError(findings, "Number of zones differs on number of zones before", Self());
  } else {
    // Form zones are taken out before the pairing by place. Left in, a form zone at the front
    // would hold each later zone against the area of its predecessor.
    std::erase_if(zones, [](const Ref<NupaPZone>& zone) { return zone->m_zoneType == L_ZONE_FORM; });
    if (const NupaNodePtr culprit = FirstMismatch(*this, zones)) {
      ReportCheckError(findings, "Zone and Area List differs", culprit);
    }
  }
  setting.zonesBefore = static_cast<int32_t>(zones.size());
}
