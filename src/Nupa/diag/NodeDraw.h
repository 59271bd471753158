// Draws element trees into debug windows, in page coordinates. The tree and page operations never throw.
#pragma once

#include <array>
#include <string_view>

#include "Nupa/base/Ref.h"
#include "Util/NodeSettings.h"
#include "dorvu/Types.h"
#include "zontak/MANWIN.h"

class NupaShape;

inline constexpr float kLabelTextSize = 120;

// The colour of a node's shapes and labels.
MW_COLOR NodeDrawColor(NodeType type);

// With the window's present pen.
void DrawSegment(MANWIN& window, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void DrawBox(MANWIN& window, const tagRECT& box);
// In the size of labels.
void DrawLabelText(MANWIN& window, int32_t x, int32_t y, MW_COLOR color, const XmlText& text);

// Every rectangle; the box when there are none.
void DrawRects(const NupaShape& shape, MANWIN& window, MW_COLOR color);
// The outline of a chain.
void DrawOutline(const NupaShape& shape, MANWIN& window, MW_COLOR color);
// The box of a plain shape, the outline of a stacked one; nothing when the shape is not on the page.
void DrawShape(const NupaShape& shape, MANWIN& window, MW_COLOR color);
// Each drawn side as a band inside the shape's box.
void DrawBorders(const NupaShape& shape, MANWIN& window, MW_COLOR color, const _LS_BORDER& borders);

void DrawOwnShape(const NupaNode& node, MANWIN& window, MW_COLOR color);
void DrawOwnRects(const NupaNode& node, MANWIN& window, MW_COLOR color);
void DrawBoundingBox(const NupaNode& node, MANWIN& window, MW_COLOR color);
void DrawBoundingBoxCross(const NupaNode& node, MANWIN& window, MW_COLOR color);

// Into a clone of the window when a name is given.
void DrawNodeTree(const NupaNode& node, MANWIN* baseWindow, std::string_view name, const NodeDrawSetting& setting);
void DrawNodeTreeDefault(const NupaNode& node, MANWIN* baseWindow, std::string_view name);
void DrawNodeRecursive(const NupaNode& node, MANWIN* window, int depth, int index, const NodeDrawSetting& setting);
void DrawNodeDefault(const NupaNode& node, MANWIN* window);

// The pen, brush and font that every page window starts with.
void SetPageWindowStyle(MANWIN& window);

// A window for each kind of node.
class NupaWinMan {
 public:
  MANWIN* GetWindow(NodeType type) const;
  void SetWindow(NodeType type, MANWIN* window) { m_windows.at(static_cast<size_t>(type)) = window; }
  MW_COLOR GetPenColour(NodeType type) const;
  // Gives the kinds that are worth a window of their own a clone of `base`, and all the others `base` itself.
  void CloneWindows(MANWIN* base);

 private:
  std::array<MANWIN*, kNodeTypeCount> m_windows{};
};

// Draws the subtree into the window and its clones.
void DrawNodeInWindow(const NupaNode& node, MANWIN* window);

// As large as fits into the box with the page's proportions; no size when either has none.
tagSIZE FittedWindowSize(_LS_SIZE page, tagSIZE box);

// What page windows must fit into, in pixels.
struct DebugScreen {
  int32_t width = 1600;
  int32_t height = 1150;
  bool rotatedWindows = false;  // also open the windows of the turned page
};

// A window that shows the page's image; null when it cannot be opened.
MANWIN* OpenPageWindow(NupaPhysPage& page, bool rotated, const DebugScreen& screen);
// Opens a window for each kind of logical element and draws the nodes into them.
void DrawNodeWindows(NupaPhysPage& page, const NodeList& nodes, const DebugScreen& screen);
void DrawNodeWindowsIfEnabled(const NodeList& nodes, bool enabled, NupaPhysPage& page, const DebugScreen& screen);
