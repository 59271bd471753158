// The debug drawings of a paragraph.
#include "Nupa/base/NodeTree.h"
#include "Nupa/geometry/Units.h"
#include "Nupa/logical/NupaLPara.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "Nupa/logical/ParaLineSpacing.h"
#include "Nupa/logical/TextDrawing.h"
#include "dibrel/Format.h"

namespace {

// Where labels stand and how large marks are, in twips.
constexpr int32_t kLabelRow = 100;
constexpr int32_t kMarginLabelWidth = 200;
constexpr int32_t kSpacingLabelWidth = 700;
constexpr int32_t kSpacesLabelIndent = 900;
constexpr int32_t kBaseLineLabelDrop = 20;
constexpr tagPOINT kAscentLabelOffset{200, 25};
constexpr tagPOINT kDescentLabelOffset{400, 25};
constexpr int32_t kWedgeWidth = 200;
constexpr int32_t kLinkRadius = 50;

constexpr double kPercent = 100;

struct AlignmentLook {
  const char* name;
  MW_COLOR color;
};

// The default keeps a paragraph with any other alignment visible, with a name and a colour of its
// own.
AlignmentLook LookOf(_LE_ALIGNMENT alignment) {
  switch (alignment) {
    case L_ALIGN_LEFT:
      return {"Left", MW_COLOR::Magenta};
    case L_ALIGN_CENTERED:
      return {"Centered", MW_COLOR::Green};
    case L_ALIGN_RIGHT:
      return {"Right", MW_COLOR::Orange};
    case L_ALIGN_JUSTIFIED:
      return {"Justified", MW_COLOR::SkyBlue};
    default:
      return {"Non defined", MW_COLOR::Blue};
  }
}

// Divides in floating point to keep the fraction: 250 twips are 12.5 points.
double InPoints(int32_t twips) { return static_cast<double>(twips) / kTwipsPerPoint; }

// Sets no text colour for the name, so a caller that wants a particular one sets it first, as
// `DrawAlignmentAndBaseLines` does.
void DrawOutlineAndName(const NupaLPara& para, MANWIN& window) {
  DrawOwnShape(para, window, MW_COLOR::Red);
  window.text_size(kLabelTextSize);
  window.text(para.Box().left, para.Box().top,
              StrFormat("%s : %s", para.GetClassName(), LookOf(para.m_Format.alignment).name));
}

// With its tip on `y`; upwards for a negative height.
void DrawWedge(MANWIN& window, int32_t left, int32_t y, int32_t height) {
  // With `left` 1000, `y` 2000 and a height of -240, the tip is at (1100, 2000) and the base runs
  // from 1000 to 1200 at 1760. The path ends at the tip again to close the triangle.
  const tagPOINT tip{left + kWedgeWidth / 2, y};
  DrawPath(window, {tip, {left, y + height}, {left + kWedgeWidth, y + height}, tip});
}

// Base lines at 1000 and 1240 put "240" beside the upper line, at 1100.
void DrawBaseLineStep(MANWIN& window, const NupaLTextLine& previous, const NupaLTextLine& line) {
  window.text(previous.Box().left - kMarginLabelWidth, previous.m_BaseLine + kLabelRow,
              StrFormat("%d", line.m_BaseLine - previous.m_BaseLine));
}

void DrawBaseLine(MANWIN& window, const NupaLTextLine& line) {
  DrawSegment(window, line.Box().left, line.m_BaseLine, line.Box().right, line.m_BaseLine);
}

// --- What detection and line spacing worked out ---

void DrawLineSpacing(const NupaLPara& para, MANWIN& window) {
  // A distance between base lines takes two lines, and both end lines are read below, so they are
  // checked first.
  if (!para.m_firstLine || !para.m_lastLine || !para.m_firstLine->m_metrics.IsValid() || para.m_numLines < 2) return;
  const int32_t x = para.Box().right - kSpacingLabelWidth;
  // The first figure spans the whole paragraph: three lines at 1000, 1240 and 1480 give 480, not
  // the 240 of a single step.
  window.text(x, para.Box().bottom,
              StrFormat("bld: %d, ebld: %.2f", para.m_lastLine->m_BaseLine - para.m_firstLine->m_BaseLine,
                        ParaLineSpacing(para, para.lspLineSpacing)));
  window.text(x, para.Box().bottom + kLabelRow,
              StrFormat("pheight: %.2f", ParaLineDistance(para, para.lspLineSpacing)));
}

// Runs from the bottom right corner to the middle of the linked paragraph's top edge. The circle
// shows which end is the target.
void DrawLink(const NupaLPara& para, MANWIN& window) {
  if (!para.m_para2Link) return;
  const tagPOINT target{CenterX(para.m_para2Link->Box()), para.m_para2Link->Box().top};
  DrawSegment(window, para.Box().right, para.Box().bottom, target.x, target.y);
  window.ellipse(target.x - kLinkRadius, target.y - kLinkRadius, target.x + kLinkRadius, target.y + kLinkRadius);
}

// A space that the format does not set is labelled -1, which tells it from a set space of 0. The
// wedges point away from the box and are as high as the space itself, so they show how far it
// reaches.
void DrawSpaces(const NupaLPara& para, MANWIN& window) {
  const NupaParaFormat& format = para.m_Format;
  const tagRECT& box = para.Box();
  const bool before = format.Has(L_PF_SPACEBEFORE);
  const bool after = format.Has(L_PF_SPACEAFTER);
  window.text(box.left + kSpacesLabelIndent, box.top,
              StrFormat("SPB = %d  SPA = %d", before ? format.spaceBefore : -1, after ? format.spaceAfter : -1));
  if (before) DrawWedge(window, box.left, box.top, -format.spaceBefore);
  if (after) DrawWedge(window, box.left, box.bottom, format.spaceAfter);
}

void DrawLineMetrics(const NupaLTextLine& line, MANWIN& window) {
  const tagRECT& box = line.Box();
  std::string label = StrFormat("%d", line.m_BaseLine);
  // The placed base line is added only when it is positive.
  if (line.m_placedBaseLine > 0) label += StrFormat(" (%.2f)", line.m_placedBaseLine);
  SetInk(window, MW_COLOR::Orange);
  window.text(box.left, line.m_BaseLine + kBaseLineLabelDrop, label);
  DrawBaseLine(window, line);
  // Without valid metrics there is no ascent or descent to draw, and the line shows its base line
  // alone.
  if (!line.m_metrics.IsValid()) return;

  // The label gives the position of the level and not the measure: a base line at 1000 with an
  // ascent of 180.5 and a descent of 60 gives "a: 819.50" and "d: 1060.00".
  const auto drawLevel = [&](MW_COLOR color, const char* format, float y, tagPOINT labelOffset) {
    SetInk(window, color);
    window.move(box.left, y);
    window.draw(box.right, y);
    window.text(box.left + labelOffset.x, y + labelOffset.y, StrFormat(format, y));
  };
  drawLevel(MW_COLOR::Green, "a: %.2f", line.m_BaseLine - line.m_metrics.ascent, kAscentLabelOffset);
  drawLevel(MW_COLOR::Magenta, "d: %.2f", line.m_BaseLine + line.m_metrics.descent, kDescentLabelOffset);
}

// --- The format ---

void DrawIndents(const NupaLPara& para, MANWIN& window) {
  // Indents count from the left edge of the area and not from the paragraph's own box, so without
  // an area there is nothing to measure from.
  const NupaNodePtr area = para.FindAncestorOfType(NodeType::Area);
  if (!area || !FindFirstNodeOfType(para, NodeType::TextLine)) return;
  const NupaParaFormat& format = para.m_Format;
  const tagRECT& box = para.Box();
  // The first line indent is relative to the left indent: 720 with -360 starts the first line at
  // 360, labelled "L 360 (720)".
  const int32_t firstIndent = format.leftIndent + format.firstLineIndent;

  SetInk(window, MW_COLOR::SkyBlue);
  window.text(box.left, box.bottom,
              StrFormat(format.firstLineIndent != 0 ? "L %d (%d)" : "L %d", firstIndent, format.leftIndent));
  DrawUpright(window, area->Box().left + firstIndent, box);
  DrawRightDistance(window, box, area->Box(), format.rightIndent);

  SetInk(window, MW_COLOR::Orange);
  DrawTabStops(window, box, area->Box(), format.Tabs());
  if (format.bullets.type == L_BULT_NONE) return;
  // The text behind the marker starts one marker distance after the start of the first line. With
  // that start at 360 and a distance of 360, it stands at 720, level with the left indent of the
  // following lines.
  const int32_t textIndent = firstIndent + format.bullets.distance;
  window.text(area->Box().left + textIndent, box.bottom, StrFormat("B %d (%d)", textIndent, format.bullets.distance));
  DrawUpright(window, area->Box().left + textIndent, box);
}

void DrawAlignmentAndBaseLines(const NupaLPara& para, MANWIN& window) {
  // A negative left edge leaves out the outline and the name; the base lines are drawn all the
  // same.
  if (para.Box().left >= 0) {
    window.text_color(LookOf(para.m_Format.alignment).color);
    DrawOutlineAndName(para, window);
  }
  SetInk(window, MW_COLOR::SkyBlue);
  Ref<NupaLTextLine> previous;
  for (const Ref<NupaLTextLine>& line : NodesOf<NupaLTextLine>(para.m_list)) {
    if (previous) DrawBaseLineStep(window, *previous, *line);
    DrawBaseLine(window, *line);
    previous = line;
  }
}

// The first row gives the spacing figures in points and the number behind them, the second the
// container's extent and the right indent as they are kept, without conversion.
void DrawCharSpacing(const NupaLPara& para, MANWIN& window) {
  const int32_t x = para.Box().left - kMarginLabelWidth;
  const ParaExtent extent = para.GetContainerExtent();
  window.text_color(MW_COLOR::Orange);
  window.text(x, para.Box().top + kLabelRow,
              StrFormat("%.2f, %.2f, %.2f, n:%d", InPoints(para.m_csSpacing), InPoints(para.m_csLow),
                        InPoints(para.m_csHigh), para.m_csCount));
  window.text(
      x, para.Box().top + 2 * kLabelRow,
      StrFormat("1i:%d l:%d, r:%d, ri:%d", extent.firstLineStart, extent.start, extent.end, para.m_Format.rightIndent));
}

// A multiple is kept in hundredths, so 150 reads "1.50"; an exact spacing of 240 twips reads
// "12.00" points. Other types get an empty label.
std::string LineSpacingLabel(const _LS_LINESPACING& spacing) {
  if (spacing.type == L_LST_MULTIPLE) return StrFormat("%.2f", spacing.multiple / kPercent);
  return spacing.type == L_LST_EXACTLY ? StrFormat("%.2f", InPoints(spacing.exact)) : "";
}

// Marks the edges at `pixtop` and `pixbot`, which need not be those of the box. An edge with a
// space gets a wedge as high as the space, and one without gets a line that starts where the
// wedge's tip would be.
void DrawBand(const NupaLPara& para, MANWIN& window) {
  const NupaParaFormat& format = para.m_Format;
  const tagRECT& box = para.Box();
  const auto drawEdge = [&](int32_t y, bool hasSpace, int32_t space) {
    if (hasSpace) {
      DrawWedge(window, box.left, y, space);
    } else {
      DrawSegment(window, box.left + kWedgeWidth / 2, y, box.right, y);
    }
  };
  SetInk(window, MW_COLOR::Orange);
  drawEdge(para.pixtop, format.Has(L_PF_SPACEBEFORE), -format.spaceBefore);
  drawEdge(para.pixbot, format.Has(L_PF_SPACEAFTER), format.spaceAfter);
  window.text(box.left - kMarginLabelWidth, box.top + kLabelRow, LineSpacingLabel(format.lineSpacing));
}

}  // namespace

// Does nothing when there is no window for the paragraph. A negative left edge drops the outline,
// the spacing figures and the link, but not the spaces and the lines.
void NupaLPara::DrawShapes(NupaWinMan& windows, NupaWinMan* rotatedWindows, int, int) const {
  MANWIN* window = WindowFor(*this, windows, rotatedWindows);
  if (!window) return;
  if (Box().left >= 0) {
    DrawOutlineAndName(*this, *window);
    DrawLineSpacing(*this, *window);
    DrawLink(*this, *window);
  }
  DrawSpaces(*this, *window);

  Ref<NupaLTextLine> previous;
  for (const Ref<NupaLTextLine>& line : NodesOf<NupaLTextLine>(m_list)) {
    // Set anew for each line, because `DrawLineMetrics` changes the ink and the next step label
    // would take on its last colour.
    window->text_color(MW_COLOR::Red);
    if (previous) DrawBaseLineStep(*window, *previous, *line);
    DrawLineMetrics(*line, *window);
    previous = line;
  }
  window->pen_color(MW_COLOR::Magenta);
  DrawPushedRoom(*window, Box(), m_pushedFromLeft, m_pushedFromRight);
}

// The pixel range view replaces the other details. Otherwise the indents can be combined with
// either the statistics or the alignment and base lines, but those two exclude each other, as both
// write beside the left edge.
void NupaLPara::Draw(MANWIN* window, int depth, int index, const NodeDrawSetting& setting) const {
  NupaNode::Draw(window, depth, index, setting);
  if (!window || !setting.paraDetails) return;
  if (setting.paraPixelRange) {
    DrawBand(*this, *window);
    return;
  }
  if (setting.paraIndents) DrawIndents(*this, *window);
  if (setting.paraStatistics) {
    DrawCharSpacing(*this, *window);
  } else {
    DrawAlignmentAndBaseLines(*this, *window);
  }
}
