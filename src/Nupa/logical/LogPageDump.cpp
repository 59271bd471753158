// The dumps and the debug drawing of a logical page.
#include "Nupa/base/NodeTree.h"
#include "Nupa/base/NupaTextRun.h"
#include "Nupa/diag/NodeDraw.h"
#include "Nupa/diag/XmlLink.h"
#include "Nupa/logical/NupaLogPage.h"
#include "dibrel/Files.h"

namespace {

constexpr tagPOINT kWidthLabelOffset{10, 300};
constexpr tagPOINT kAreaNumberOffset{10, 450};

void DrawMargins(const NupaLogPage& page, MANWIN& window, bool withWidth) {
  const _LS_MARGIN& margin = page.m_Margin;
  const tagRECT box = Translated(
      {margin.left, margin.top, page.m_PageSize.width - margin.right, page.m_PageSize.height - margin.bottom},
      page.m_displacement.x, page.m_displacement.y);
  window.pen_color(MW_COLOR::Red);
  DrawBox(window, IsVoidRect(box) ? kUnsetRect : box);
  if (!withWidth) return;
  DrawLabelText(window, box.left + kWidthLabelOffset.x, box.top + kWidthLabelOffset.y, NodeDrawColor(NodeType::LogPage),
                StrFormat("w = %d", page.m_logicalPageSize.width - margin.left - margin.right));
}

}  // namespace

void NupaLogPage::DumpFields(std::FILE* file) const {
  NupaNode::DumpFields(file);
  FilePrint(file, " NupaLogPage\n");
  FilePrint(file, "  m_PageSize.width        : %d\n", m_PageSize.width);
  FilePrint(file, "  m_PageSize.height       : %d\n", m_PageSize.height);
  FilePrint(file, "  m_Margin.left           : %d\n", m_Margin.left);
  FilePrint(file, "  m_Margin.top            : %d\n", m_Margin.top);
  FilePrint(file, "  m_Margin.right          : %d\n", m_Margin.right);
  FilePrint(file, "  m_Margin.bottom         : %d\n", m_Margin.bottom);
  FilePrint(file, "  m_logicalPageSize.width : %d\n", m_logicalPageSize.width);
  FilePrint(file, "  m_logicalPageSize.height: %d\n", m_logicalPageSize.height);
  FilePrint(file, "  m_displacement.x        : %d\n", m_displacement.x);
  FilePrint(file, "  m_displacement.y        : %d\n", m_displacement.y);
  FilePrint(file, "  m_pageNumber            : %d\n", m_pageNumber);
  FilePrint(file, "  m_actslope              : %d\n", m_actslope);
  if (!m_default_TextRun) return;
  FilePrint(file, "  m_default_TextRun:\n");
  m_default_TextRun->DumpFields(file);
}

void NupaLogPage::DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const {
  if (!setting.enabled) return;
  NupaNode::DumpXmlData(writer, setting);
  writer.StartBeginNode("DorvuData");
  writer.AddSizeAttribute("PageSize", m_PageSize);
  writer.AddRectAttribute("Margin", m_Margin);
  writer.StopBeginNode("DorvuData");
  // Handed over after the begin tag is closed; where they go, if anywhere, is the writer's business.
  WriteLinkAttributes(writer, "DefTextRun", m_default_TextRun, setting);
  if (m_default_TextRun) {
    writer.BeginNode("DefTextRun");
    m_default_TextRun->DumpXmlData(writer, setting);
    writer.EndNode("DefTextRun");
  }
  writer.EmptyNode("FontMap");
  writer.EndNode("DorvuData");
}

void NupaLogPage::Draw(MANWIN* window, int depth, int index, const NodeDrawSetting& setting) const {
  if (!window || !setting.enabled) return;
  NupaNode::Draw(window, depth, index, setting);
  if (setting.pageMargins) DrawMargins(*this, *window, setting.widthLabels);

  NodeList areas;
  Self()->CollectTextAreas(areas);
  int number = 0;
  for (const NupaNodePtr& area : areas) {
    DrawLabelText(*window, area->Box().left + kAreaNumberOffset.x, area->Box().top + kAreaNumberOffset.y,
                  MW_COLOR::SeaGreen, StrFormat("%d", number++));
  }
}
