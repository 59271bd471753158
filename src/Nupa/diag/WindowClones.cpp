// Spreads the drawing of a whole page over a window for each kind of element.
#include "Nupa/base/NupaNode.h"
#include "Nupa/diag/NodeDraw.h"
#include "Nupa/diag/Quietly.h"

namespace {

struct WindowClone {
  const char* name;
  NodeTypeMask types;
};

// No type stands in two rows, so the order of the rows does not decide which window a type gets.
// LayoutGroup lists no type: its window is made, but no node type is assigned to it.
constexpr WindowClone kClones[] = {
    {"PCell", {NodeType::PCell}},
    {"PTable", {NodeType::PTable}},
    {"PZones", {NodeType::PZone}},
    {"PRuleLines", {NodeType::PRuleLine}},
    {"PFrame", {NodeType::PFrame}},
    {"LArea", {NodeType::Area}},
    {"LParagraph", {NodeType::Para, NodeType::TextLine}},
    {"LTable", {NodeType::Table}},
    {"LPicture", {NodeType::Picture}},
    {"LGroup", {NodeType::Group}},
    {"LColumn", {NodeType::Column}},
    {"LMultiColumn", {NodeType::MultiColumn}},
    {"LCell", {NodeType::Cell}},
    {"LFrame", {NodeType::Frame}},
    {"LFormGroup",
     {NodeType::FormGroup, NodeType::CheckBox, NodeType::CircleText, NodeType::InputLine, NodeType::FillGraphics}},
    {"LayoutGroup", {}},
};

}  // namespace

void NupaWinMan::CloneWindows(MANWIN* base) {
  // Types that no row names keep the base window. With a null base every entry is null.
  m_windows.fill(base);
  if (!base) return;
  for (const WindowClone& clone : kClones) {
    MANWIN* window = base->clone_window(clone.name);
    for (int code = 0; code < kNodeTypeCount; ++code) {
      if (clone.types.Contains(static_cast<NodeType>(code))) m_windows[code] = window;
    }
  }
}

// The windows are cloned anew for each call, and an exception from the cloning or the drawing ends
// here.
void DrawNodeInWindow(const NupaNode& node, MANWIN* window) {
  Quietly([&] {
    NupaWinMan windows;
    windows.CloneWindows(window);
    node.DrawShapes(windows, nullptr, 0, 0);
  });
}
