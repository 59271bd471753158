// The physical page's dumps, its drawing and its check.
#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/diag/DorvuInfoXMLWriter.h"
#include "Nupa/diag/NodeCheck.h"
#include "Nupa/diag/NodeDraw.h"
#include "Nupa/diag/NodeDump.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/geometry/NupaNodeShapeObject.h"
#include "Nupa/physical/LetterLabels.h"
#include "Nupa/physical/NupaPFont.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "dibrel/Files.h"

namespace {

// The index is the letter's place in the page's array, not the font's. The high letter size is
// preferred and the low one used when the high one is zero.
std::string FontLabel(int index, const NupaPFont& font) {
  const _LS_PFONT& record = font.m_pFont;
  const int size = record.highLetterSize != 0 ? record.highLetterSize : record.lowLetterSize;
  return StrFormat("#=%d,id=%d,s=%d,b=%d,i=%d", index, font.localID, size, record.boldness, record.slant);
}

void DrawLetters(MANWIN& window, const NupaPhysPage& page) {
  for (int i = 0; i < page.m_letterArray.Count(); ++i) {
    const _LS_LETTER& letter = page.m_letterArray[i];
    if (const Ref<NupaPFont> font = page.FindPFont(letter.pFontLocalId)) {
      DrawLetterBox(window, letter.Rect(), {FontLabel(i, *font), StrFormat("%.10S", font->m_FontName)});
    } else {
      // A letter whose font id is missing from the map is still drawn, with that id in its label,
      // so the broken link shows on the page.
      DrawLetterBox(window, letter.Rect(), {StrFormat("%d NoPFont", letter.pFontLocalId)});
    }
  }
}

// Opposite margins must leave at least one unit between them: on a page 15840 high, 7920 above and
// 7920 below add up to the height and fail. A page of size zero fails as well, because 0 < 0 is
// false.
bool LeavesRoom(const _LS_MARGIN& margin, _LS_SIZE page) {
  return std::min({margin.top, margin.bottom, margin.right, margin.left}) >= 0 &&
         margin.top + margin.bottom < page.height && margin.right + margin.left < page.width;
}

void CheckOverlaps(NupaNodeShapeObject& zones, const char* message, NodeCheckSetting& setting, CheckList& findings) {
  // Build has to come before GetNodes, whose result is then taken as the nodes that overlap.
  zones.Build();
  NodeList overlapping = zones.GetNodes();
  if (overlapping.empty()) return;
  ReportCheckErrorNodes(findings, message, std::move(overlapping));
  // The flag stays in the setting after the check, where later code can see that some zones
  // overlapped. It is set here but not cleared.
  setting.zonesOverlap = true;
}

void CheckIrregularZones(NupaNodeShapeObject& zones, CheckList& findings) {
  for (const NupaNodeShapeObject::Entry& zone : zones) {
    if (zone.shape.IsRegular()) continue;
    const NupaShape box(zone.shape.boundingRect);
    if (zones.FindOverlapping(box, NupaNodeShapeObject::OverlapTest::Rectangles).empty()) {
      ReportCheckError(findings, "Overlapped Zone", zone.node);
    }
  }
}

// Pictures may lie over text, so the two kinds are checked apart.
void CheckZones(const NupaPhysPage& page, NodeCheckSetting& setting, CheckList& findings) {
  const tagRECT pageRect = PageRect(page.m_PageSize);
  // A page without a valid size would give an empty region; the unbounded one lets the zones be
  // compared with each other all the same. The bad size gets its own finding in Check.
  const tagRECT region = IsEmptyRect(pageRect) ? NupaNodeShapeObject::kUnbounded : pageRect;
  NupaNodeShapeObject pictures(region);
  NupaNodeShapeObject others(region);
  for (const Ref<NupaPZone>& zone : CollectNodes<NupaPZone>(page)) {
    (zone->m_zoneType == L_ZONE_GRAPHIC ? pictures : others).AddNode(zone->GetShapeByKind(ShapeKind::Layout), zone);
  }
  // These two calls go first, because they build the collections that CheckIrregularZones then
  // walks and queries.
  CheckOverlaps(pictures, "Overlapped Picture Zones", setting, findings);
  CheckOverlaps(others, "Overlapped Text or Table Zones", setting, findings);
  CheckIrregularZones(pictures, findings);
  CheckIrregularZones(others, findings);
}

}  // namespace

void NupaPhysPage::DumpFields(std::FILE* file) const {
  NupaNode::DumpFields(file);
  FilePrint(file, " NupaPhysPage\n");
  FilePrint(file, "  File Name: %s\n", m_fileName);
  DumpLetterArray(m_letterArray, file);
  FilePrint(file, "  m_PageSize.width : %d\n", m_PageSize.width);
  FilePrint(file, "  m_PageSize.height: %d\n", m_PageSize.height);
  FilePrint(file, "  m_Margin.left    : %d\n", m_Margin.left);
  FilePrint(file, "  m_Margin.top     : %d\n", m_Margin.top);
  FilePrint(file, "  m_Margin.right   : %d\n", m_Margin.right);
  FilePrint(file, "  m_Margin.bottom  : %d\n", m_Margin.bottom);
  // The default run hangs on a member of the page, so the page writes it out itself, starting
  // again at depth 0.
  if (!m_default_LFontAttr) return;
  FilePrint(file, "    m_default_LFontAttr:\n");
  m_default_LFontAttr->DumpTree(file, 0, 0);
}

void NupaPhysPage::DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const {
  if (!setting.enabled) return;
  NupaNode::DumpXmlData(writer, setting);

  const XmlElement data(writer, "DorvuData");
  writer.AddAttribute("FileName", m_fileName);
  writer.AddSizeAttribute("PageSize", m_PageSize);
  writer.AddRectAttribute("Margin", m_Margin);
  writer.WriteLetterArrayXml(m_letterArray);
  if (m_default_LFontAttr) {
    // The enclosing element tells the default run apart from the runs that belong to the page's
    // text.
    writer.BeginNode("DefaultLFont");
    m_default_LFontAttr->DumpXmlData(writer, setting);
    writer.EndNode("DefaultLFont");
  }
}

void NupaPhysPage::Draw(MANWIN* window, int depth, int index, const NodeDrawSetting& setting) const {
  if (!window || !setting.enabled) return;
  NupaNode::Draw(window, depth, index, setting);
  // The letter boxes come after the base class has drawn, so they lie on top of its output.
  if (setting.letters) DrawLetters(*window, *this);
}

// The tests do not stop at the first finding: a page of size zero is reported both for its size
// and for its margin.
void NupaPhysPage::Check(NodeCheckSetting& setting, CheckList& findings) {
  NupaNode::Check(setting, findings);
  if (m_PageSize.width < 1 || m_PageSize.height < 1) ReportCheckError(findings, "Wrong Page Size", Self());
  // Size and shape are stored apart and must agree, which SetPageSize sees to. Changing m_PageSize
  // alone, say to a width of 12240 while the box still ends at 12000, is reported here. The left
  // and top edges are not compared.
  if (Box().right != m_PageSize.width || Box().bottom != m_PageSize.height) {
    ReportCheckError(findings, "Bad shape of PhysPage", Self());
  }
  if (!LeavesRoom(m_Margin, m_PageSize)) ReportCheckError(findings, "Wrong margin", Self());
  CheckZones(*this, setting, findings);
}
