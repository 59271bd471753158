/*
 * Draws element trees into windows, in two ways. DrawNodeTree walks a tree through
 * DrawNodeRecursive into a single window, where a setting decides which types, depths and kinds of
 * shape NupaNode::Draw shows. NupaNode::DrawShapes instead sends a node to the window that
 * NupaWinMan holds for its type. Both take their colours from one common table and differ only in
 * the types that it lacks. Pen and text settings stay with the window, so the shape functions set
 * the pen colour before they draw, while DrawSegment and DrawBox use whatever pen is current.
 */
#include "Nupa/diag/NodeDraw.h"

#include "Nupa/base/NupaNode.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "dibrel/Format.h"

namespace {

// The node's label is thus drawn inside the box, near its left edge, and not above it.
constexpr tagPOINT kLabelOffset{10, 150};  // from the node's top left corner to its label's baseline
constexpr float kPageTextSize = 144;

// The types that look the same in every window.
std::optional<MW_COLOR> CommonColor(NodeType type) {
  switch (type) {
    case NodeType::PhysPage:
      return MW_COLOR::Navy;
    case NodeType::PageHeader:
    case NodeType::MultiColumn:
      return MW_COLOR::Green;
    case NodeType::Para:
    case NodeType::Table:
    case NodeType::Picture:
    case NodeType::Cell:
    case NodeType::RuleLine:
    case NodeType::Group:
      return MW_COLOR::Red;
    case NodeType::LogPage:
    case NodeType::TextLine:
      return MW_COLOR::Blue;
    case NodeType::PFrame:
      return MW_COLOR::Magenta;
    case NodeType::PRuleLine:
    case NodeType::PCell:
    case NodeType::Column:
      return MW_COLOR::Orange;
    case NodeType::PTable:
      return MW_COLOR::Purple;
    case NodeType::PWordInfo:
      return MW_COLOR::Olive;
    case NodeType::PZone:
    case NodeType::Frame:
      return MW_COLOR::SkyBlue;
    case NodeType::Area:
      return MW_COLOR::SeaGreen;
    default:
      // Leaves the choice to the caller: NodeDrawColor then takes orange for text runs and grey
      // for the rest, GetPenColour red.
      return std::nullopt;
  }
}

void DrawPath(MANWIN& window, std::initializer_list<tagPOINT> points) {
  // The first point is read without a test, so the list must not be empty. Four points give three
  // connected strokes.
  window.move(points.begin()->x, points.begin()->y);
  for (const tagPOINT& point : std::span(points).subspan(1)) window.draw(point.x, point.y);
}

// Where one step of a chain ends and the next begins, as far as that is part of the outline.
void DrawLedges(MANWIN& window, const tagRECT& step, const tagRECT& neighbour, int32_t y) {
  DrawSegment(window, step.left, y, neighbour.left, y);
  DrawSegment(window, step.right, y, neighbour.right, y);
}

}  // namespace

MW_COLOR NodeDrawColor(NodeType type) {
  return CommonColor(type).value_or(type == NodeType::TextRun ? MW_COLOR::Orange : MW_COLOR::Grey);
}

MANWIN* NupaWinMan::GetWindow(NodeType type) const {
  const size_t index = static_cast<size_t>(type);
  // A type beyond the end of the list has no window, just like one whose entry is null, and
  // DrawShapes treats both alike.
  return index < m_windows.size() ? m_windows[index] : nullptr;
}

MW_COLOR NupaWinMan::GetPenColour(NodeType type) const {
  switch (type) {
    case NodeType::Word:
    case NodeType::FormGroup:
      return MW_COLOR::Blue;
    case NodeType::CheckBox:
      return MW_COLOR::Magenta;
    case NodeType::CircleText:
      return MW_COLOR::Orange;
    case NodeType::InputLine:
      return MW_COLOR::Green;
    case NodeType::FillGraphics:
      return MW_COLOR::SkyBlue;
    default:
      // None of the types listed above is in the common table, so the order of the two lookups
      // does not matter.
      return CommonColor(type).value_or(MW_COLOR::Red);
  }
}

void SetPageWindowStyle(MANWIN& window) {
  window.pen_color(MW_COLOR::Magenta);
  window.text_size(kPageTextSize);
  window.text_color(MW_COLOR::Red);
  window.brush_color(MW_COLOR::Transparent);
  window.text_font("Times New Roman", false, false, false);
}

void DrawSegment(MANWIN& window, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  DrawPath(window, {{x0, y0}, {x1, y1}});
}

void DrawBox(MANWIN& window, const tagRECT& box) {
  const auto [left, top, right, bottom] = box;
  // The first corner is repeated at the end to close the box.
  DrawPath(window, {{left, top}, {left, bottom}, {right, bottom}, {right, top}, {left, top}});
}

void DrawLabelText(MANWIN& window, int32_t x, int32_t y, MW_COLOR color, const XmlText& text) {
  window.text_size(kLabelTextSize);
  window.text_color(color);
  window.text(x, y, text);
}

void DrawRects(const NupaShape& shape, MANWIN& window, MW_COLOR color) {
  window.pen_color(color);
  const tagRECT& box = shape.boundingRect;
  // The bounding box stands in only for a shape without rectangles, and only if none of its sides
  // is negative.
  if (shape.rects.empty() && std::min({box.left, box.top, box.right, box.bottom}) >= 0) DrawBox(window, box);
  for (const tagRECT& rect : shape.rects) DrawBox(window, rect);
}

void DrawOutline(const NupaShape& shape, MANWIN& window, MW_COLOR color) {
  window.pen_color(color);
  const std::vector<tagRECT>& steps = shape.rects;
  // Each step draws its two sides in full. Only the first gets a whole top edge and only the last
  // a whole bottom edge; the joints between get ledges. A shape without rectangles draws nothing.
  for (size_t index = 0; index < steps.size(); ++index) {
    const tagRECT& step = steps[index];
    DrawSegment(window, step.left, step.top, step.left, step.bottom);
    DrawSegment(window, step.right, step.top, step.right, step.bottom);
    if (index == 0) {
      DrawSegment(window, step.left, step.top, step.right, step.top);
    } else {
      DrawLedges(window, step, steps[index - 1], step.top);
    }
    if (index + 1 == steps.size()) {
      DrawSegment(window, step.left, step.bottom, step.right, step.bottom);
    } else {
      // The step below draws the same joint again from its own top. In a closed chain both land on
      // the same height; with a gap between the steps they show as two separate lines.
      DrawLedges(window, step, steps[index + 1], step.bottom);
    }
  }
}

void DrawShape(const NupaShape& shape, MANWIN& window, MW_COLOR color) {
  // A negative left edge keeps the whole shape from being drawn.
  if (shape.boundingRect.left < 0) return;
  // With fewer than two rectangles there are no ledges, so the bounding box is enough.
  if (shape.rects.size() >= 2) return DrawOutline(shape, window, color);
  window.pen_color(color);
  DrawBox(window, shape.boundingRect);
}

void DrawBorders(const NupaShape& shape, MANWIN& window, MW_COLOR color, const _LS_BORDER& borders) {
  const tagRECT& box = shape.boundingRect;
  // Draws three sides of the strip that the border covers and leaves its outer side, on the box's
  // edge, to the shape itself. A top edge at 100 with a width of 8 gives a line at 108, joined to
  // the edge by a short stroke at each end.
  const auto across = [&](int32_t edge, int32_t inner) {
    DrawPath(window, {{box.left, edge}, {box.left, inner}, {box.right, inner}, {box.right, edge}});
  };
  const auto down = [&](int32_t edge, int32_t inner) {
    DrawPath(window, {{edge, box.top}, {inner, box.top}, {inner, box.bottom}, {edge, box.bottom}});
  };
  window.pen_color(color);
  // Widths are added at the top and left and subtracted at the bottom and right, which keeps the
  // strips inside the box.
  if (IsDrawnLine(borders.top)) across(box.top, box.top + borders.top.width);
  if (IsDrawnLine(borders.bottom)) across(box.bottom, box.bottom - borders.bottom.width);
  if (IsDrawnLine(borders.left)) down(box.left, box.left + borders.left.width);
  if (IsDrawnLine(borders.right)) down(box.right, box.right - borders.right.width);
}

// Goes by the rectangles alone, so a node that has just a bounding box shows nothing here, whereas
// DrawOwnRects falls back to that box.
void DrawOwnShape(const NupaNode& node, MANWIN& window, MW_COLOR color) { DrawOutline(node.m_shape, window, color); }

void DrawOwnRects(const NupaNode& node, MANWIN& window, MW_COLOR color) { DrawRects(node.m_shape, window, color); }

void DrawBoundingBox(const NupaNode& node, MANWIN& window, MW_COLOR color) {
  window.pen_color(color);
  DrawBox(window, node.Box());
}

void DrawBoundingBoxCross(const NupaNode& node, MANWIN& window, MW_COLOR color) {
  const auto [left, top, right, bottom] = node.Box();
  window.pen_color(color);
  DrawSegment(window, left, top, right, bottom);
  DrawSegment(window, right, top, left, bottom);
}

void NupaNode::Draw(MANWIN* window, int depth, int index, const NodeDrawSetting& setting) const {
  if (!window || !setting.enabled) return;
  // Drawn first, so that the shapes and the label lie on top.
  DrawBorders(m_shape, *window, MW_COLOR::Brown, GetBorders());
  const MW_COLOR color = NodeDrawColor(GetType());
  // Each kind is one bit, so doubling visits 1, 2, 4 and so on up to Content. Content must remain
  // the highest kind, or the loop would miss those above it.
  for (uint32_t kind = 1; kind <= static_cast<uint32_t>(ShapeKind::Content); kind <<= 1) {
    if (setting.shapeKinds & kind) DrawShape(GetShapeByKind(static_cast<ShapeKind>(kind)), *window, color);
  }
  // The address tells nodes of the same type apart.
  DrawLabelText(*window, Box().left + kLabelOffset.x, Box().top + kLabelOffset.y, color,
                StrFormat("%s : %p (%d,%d)", GetClassName(), this, depth, index));
}

void NupaNode::DrawShapes(NupaWinMan& windows, NupaWinMan* rotatedWindows, int depth, int index) const {
  MANWIN* window = windows.GetWindow(GetType());
  // Returns before the children are visited, so a type without a window hides everything below it.
  if (!window) return;
  // A negative left edge skips only this node; its children are still drawn.
  if (Box().left >= 0) {
    DrawShape(m_shape, *window, windows.GetPenColour(GetType()));
    DrawLabel(*window, Box().left, Box().top, depth, index);
  }
  int childIndex = 0;
  for (const NupaNodePtr& child : m_list) child->DrawShapes(windows, rotatedWindows, depth + 1, childIndex++);
}

void NupaNode::DrawLabel(MANWIN& window, int32_t x, int32_t y, int depth, int index) const {
  // Sets the size but not the colour, so the label appears in the window's current text colour.
  window.text_size(kLabelTextSize);
  window.text(x, y, StrFormat("%s : %d, %d", GetClassName(), depth, index));
}

void DrawNodeTree(const NupaNode& node, MANWIN* baseWindow, std::string_view name, const NodeDrawSetting& setting) {
  if (!baseWindow || !setting.enabled) return;
  try {
    MANWIN* window = name.empty() ? baseWindow : baseWindow->clone_window(name);
    // With the whole page wanted, its page header is drawn first, as a background at depth 0. When
    // the node is that page itself this is skipped, because the walk below draws it anyway.
    const NupaNodePtr page = setting.wholePage ? node.FindAncestorOfType(NodeType::PageHeader) : nullptr;
    if (page && page != &node) page->Draw(window, 0, 0, setting);
    DrawNodeRecursive(node, window, 0, 0, setting);
  } catch (...) {
    // The window keeps what was drawn so far.
  }
}

void DrawNodeTreeDefault(const NupaNode& node, MANWIN* baseWindow, std::string_view name) {
  DrawNodeTree(node, baseWindow, name, {});
}

void DrawNodeRecursive(const NupaNode& node, MANWIN* window, int depth, int index, const NodeDrawSetting& setting) {
  if (!window || depth >= setting.depthLimit) return;
  try {
    // Labels count from 1 for the node where the walk starts, which keeps 0 for the page drawn
    // ahead of it.
    if (setting.Handles(node.GetType())) node.Draw(window, depth + 1, index, setting);
    if (!setting.enabled || !setting.DescendsInto(node.GetType())) return;
    int childIndex = 0;
    // The index counts all children, also those whose type is not drawn, so it matches the
    // position in the list.
    for (const NupaNodePtr& child : node.m_list) DrawNodeRecursive(*child, window, depth + 1, childIndex++, setting);
  } catch (...) {
    // The walk goes on with the next sibling.
  }
}

// Draws this one node without its children, labelled with depth and index 0.
void DrawNodeDefault(const NupaNode& node, MANWIN* window) { node.Draw(window, 0, 0, {}); }
