// The dump and the drawings of a logical table.
#include "Nupa/diag/DorvuInfoXMLWriter.h"
#include "Nupa/diag/NodeDraw.h"
#include "Nupa/table/GridLines.h"
#include "Nupa/table/NupaLTable.h"
#include "dorvu/Names.h"

namespace {

void WriteSizes(DorvuInfoXMLWriter& writer, const char* listName, const char* itemName,
                const std::vector<int32_t>& sizes) {
  // The outer node is written even when there are no sizes, so an empty grid still shows up in the
  // dump.
  writer.BeginNode(listName);
  for (const int32_t size : sizes) {
    writer.StartBeginNode(itemName);
    writer.AddAttribute("size", size);
    writer.StopEmptyNode(itemName);
  }
  writer.EndNode(listName);
}

// Leaves out `outer` lines at each end.
void DrawLines(const NupaLTable& table, MANWIN& window, size_t outer) {
  const tagRECT& box = table.Box();
  const auto [xs, ys] = GridLines(table.m_grid, box);
  // With 3 lines and `outer` 1, only the middle one is drawn. Adding to i instead of subtracting
  // from the unsigned size keeps a short list from wrapping round: 1 line with `outer` 1 draws
  // nothing.
  for (size_t i = outer; i + outer < ys.size(); ++i) DrawSegment(window, box.left, ys[i], box.right, ys[i]);
  for (size_t i = outer; i + outer < xs.size(); ++i) DrawSegment(window, xs[i], box.top, xs[i], box.bottom);
}

}  // namespace

void NupaLTable::DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const {
  // Skips the common data of the base class as well.
  if (!setting.enabled) return;
  NupaNode::DumpXmlData(writer, setting);
  writer.StartBeginNode("DorvuData");
  writer.AddAttribute("type", L_GetTableTypeName(m_type));
  writer.AddAttribute("render", L_GetRenderTableTypeName(m_render));
  writer.AddAttribute("alignment", L_GetAlignmentName(m_alignment));
  writer.AddAttribute("leftIndent", m_leftIndent);
  writer.AddAttribute("rightIndent", m_rightIndent);
  writer.AddAttribute("spaceBefore", m_spaceBefore);
  writer.AddAttribute("spaceAfter", m_spaceAfter);
  // Ends the attributes of the node, so the lists that follow become its children.
  writer.StopBeginNode("DorvuData");
  if (setting.pointers) writer.WritePointerListXml("PTableList", m_pTables);
  WriteSizes(writer, "Rows", "RowGridSize", m_grid.rowHeights);
  WriteSizes(writer, "Cols", "ColGridSize", m_grid.columnWidths);
  writer.EndNode("DorvuData");
}

void NupaLTable::DrawGridLines(MANWIN& window) const {
  window.pen_color(NodeDrawColor(kType));
  // Leaving out one line at each end drops the outline of the table.
  DrawLines(*this, window, 1);
}

void NupaLTable::DrawWithGrid(NupaWinMan& windows, int depth, int index) const {
  MANWIN* window = windows.GetWindow(kType);
  // Without a window for tables, the shapes are not drawn either.
  if (!window) return;
  window->pen_color(MW_COLOR::Magenta);
  // Here the outline is drawn too, as no line is left out.
  DrawLines(*this, *window, 0);
  DrawShapes(windows, nullptr, depth, index);
}
