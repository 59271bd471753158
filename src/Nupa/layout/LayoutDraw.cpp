// The labels of the layout containers in the debug windows.
#include "Nupa/diag/NodeDraw.h"
#include "Nupa/layout/AreaContent.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "Nupa/table/NupaLTable.h"
#include "dibrel/Format.h"
#include "dorvu/Names.h"

namespace {

// In twips.
constexpr int32_t kLabelRowHeight = 300;
// Keeps a label clear of the edge it belongs to, either the column's left edge or the start of a
// gutter.
constexpr int32_t kMeasureIndent = 10;
constexpr int32_t kLineSpacingIndent = 900;
constexpr tagPOINT kLineDistanceOffset{-200, 100};  // from the start of the upper line's baseline

// Rows count down from the top of the node's box: with a top of 1000, row 1 is written at 1300 and
// row 2 at 1600. Row 0 would lie on the top edge itself.
void DrawLabelRow(MANWIN& window, const NupaNode& node, int row, const std::string& text, int32_t indent = 0) {
  DrawLabelText(window, node.Box().left + indent, node.Box().top + row * kLabelRowHeight, NodeDrawColor(node.GetType()),
                text);
}

// Only what is set is added after the type name: a vertical area with an m_areaType of 16 gets
// "(V2L)" and "0x10".
std::string AreaLabel(const NupaLArea& area) {
  std::string label = StrFormat("  %s", L_GetAreaTypeName(area.m_Type));
  if (area.m_txtDirection == L_TD_VERTICAL) label += " (V2L)";
  if (area.m_sign & SGN_HeaderORFooter) label += " Hdr/Footer";
  if (area.m_areaType != 0) label += StrFormat(" %#x", area.m_areaType);
  return label;
}

}  // namespace

void NupaLArea::Draw(MANWIN* window, int depth, int index, const NodeDrawSetting& setting) const {
  if (!window || !setting.enabled) return;
  NupaNode::Draw(window, depth, index, setting);

  // Both conditions are needed: the area must be a table by type and its first child must really
  // be one.
  if (const Ref<NupaLTable> table = FirstChildAsTable(*this); table && IsTable()) table->DrawGridLines(*window);
  DrawLabelRow(*window, *this, 1, AreaLabel(*this));
  // The colour gets the second row, below the type, and is left out when it is the default.
  if (m_backgroundColor != L_C_DefBackground) {
    DrawLabelRow(*window, *this, 2, StrFormat("BackGrCol=0x%x", m_backgroundColor));
  }
  // The pieces in m_secondList are marked with a cyan box and a cross, which tells them from the
  // area's ordinary children.
  for (const NupaNodePtr& piece : m_secondList) {
    DrawBoundingBox(*piece, *window, MW_COLOR::Cyan);
    DrawBoundingBoxCross(*piece, *window, MW_COLOR::Cyan);
  }
}

void NupaLArea::DrawShapes(NupaWinMan& windows, NupaWinMan* rotatedWindows, int depth, int index) const {
  // A rotated area goes to the second set of windows if the caller has one, and otherwise is drawn
  // with the rest.
  NupaWinMan& used = m_orientation != L_ROT_NONE && rotatedWindows ? *rotatedWindows : windows;
  MANWIN* window = used.GetWindow(kType);
  if (!window) return;
  // The chosen set is handed on in place of the first, so what is drawn below this area lands in
  // the same windows.
  NupaNode::DrawShapes(used, rotatedWindows, depth, index);

  window->text(Box().left + kLineSpacingIndent, Box().top, StrFormat("LSP = \"%d\"", m_LSP));
  const std::vector<Ref<NupaLTextLine>> lines = NodesOf<NupaLTextLine>(m_list);
  // Starts at the second line, because each number belongs to a pair: baselines at 1000 and 1240
  // give 240, written at height 1100. An area with a single line shows none.
  for (size_t i = 1; i < lines.size(); ++i) {
    const NupaLTextLine& upper = *lines[i - 1];
    window->text(upper.Box().left + kLineDistanceOffset.x, upper.m_BaseLine + kLineDistanceOffset.y,
                 StrFormat("%d", lines[i]->m_BaseLine - upper.m_BaseLine));
  }
  // The pieces get the area's own depth and index, since they are parts of it and not a level
  // below.
  for (const Ref<NupaLArea>& piece : NodesOf<NupaLArea>(m_secondList)) {
    piece->DrawShapes(used, rotatedWindows, depth, index);
  }
}

void NupaLArea::DrawLabel(MANWIN& window, int32_t x, int32_t y, int depth, int index) const {
  window.text_size(kLabelTextSize);
  // The number in brackets is the length of the area's range: from 85 to 120 it is 35.
  window.text(x, y, StrFormat("%s : %d, %d  [%d]", GetClassName(), depth, index, m_Range.high - m_Range.low));
}

void NupaLColumn::Draw(MANWIN* window, int depth, int index, const NodeDrawSetting& setting) const {
  if (!window || !setting.enabled) return;
  NupaNode::Draw(window, depth, index, setting);
  if (setting.widthLabels) DrawLabelRow(*window, *this, 1, StrFormat("w = %d", Width(Box())), kMeasureIndent);
}

void NupaLMultiColumn::Draw(MANWIN* window, int depth, int index, const NodeDrawSetting& setting) const {
  if (!window || !setting.enabled) return;
  NupaNode::Draw(window, depth, index, setting);

  DrawLabelRow(*window, *this, 1, StrFormat("Col=%d F=%d", m_columns.size(), m_frames.size()));
  // Set after the band's own label, so that the gutter widths written below are orange.
  window->text_color(MW_COLOR::Orange);
  if (!setting.gutterLabels) return;
  const tagRECT* previous = nullptr;
  for (const Ref<NupaLColumn>& column : m_columns) {
    if (previous) {
      // Stands in the gutter, one row below the top of the left column. A column ending at 4000
      // and a next one starting at 4300 give "gw = 300" at 4010; columns that overlap give a
      // negative width.
      window->text(previous->right + kMeasureIndent, previous->top + kLabelRowHeight,
                   StrFormat("gw = %d", column->Box().left - previous->right));
    }
    previous = &column->Box();
  }
}

void NupaLFramed::Draw(MANWIN* window, int depth, int index, const NodeDrawSetting& setting) const {
  if (!window || !setting.enabled) return;
  NupaNode::Draw(window, depth, index, setting);

  std::string label = StrFormat("MCol=%d F=%d", m_multiColumns.size(), m_frames.size());
  // The flags are shown as one hexadecimal number, and not at all when none is set.
  if (m_frameTypeFlags != 0) label = StrFormat("%s 0x%x", label, m_frameTypeFlags);
  DrawLabelRow(*window, *this, 1, label);
}
