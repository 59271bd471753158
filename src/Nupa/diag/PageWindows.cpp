// Debug windows that show a page's image, one for each kind of logical element.

#include "Nupa/base/NodeTree.h"
#include "Nupa/diag/NodeDraw.h"
#include "Nupa/geometry/Units.h"
#include "Nupa/physical/NupaPImage.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "dibrel/Settings.h"
#include "zontak/Images.h"

namespace {

// As large as fits on the screen with the page's proportions.
_LS_SIZE WindowSize(_LS_SIZE page, DebugScreen screen) {
  if (screen.width < 1 || screen.height < 1) screen = {};
  if (page.width < 1 || page.height < 1) return {screen.width, screen.height};
  if (int64_t{page.width} * screen.height > int64_t{page.height} * screen.width) {
    return {screen.width, static_cast<int32_t>(int64_t{screen.width} * page.height / page.width)};
  }
  return {static_cast<int32_t>(int64_t{screen.height} * page.width / page.height), screen.height};
}

void DrawPageImage(MANWIN& window, const NupaPImage& image) {
  try {
    CImage pixels;
    if (Succeeded(kRecGetImgArea(kGetSID(), image.GetHImg(), IMAGEINDEX::Current, nullptr, &pixels)) &&
        pixels.dpiX > 0) {
      window.image(0, 0, pixels, static_cast<float>(kTwipsPerInch) / pixels.dpiX);
    }
    SetPageWindowStyle(window);
  } catch (...) {
    // The window serves without the image.
  }
}

NupaWinMan CloneWindowsByKind(const MANWIN* base) {
  NupaWinMan windows;
  if (!base) return windows;
  for (NodeType type : {NodeType::Area, NodeType::Para, NodeType::Column, NodeType::MultiColumn, NodeType::Picture,
                        NodeType::TextLine}) {
    windows.SetWindow(type, base->clone_window(NodeTypeName(type)));
  }
  return windows;
}

}  // namespace

MANWIN* OpenPageWindow(NupaPhysPage& page, bool rotated, const DebugScreen& screen) {
  const _LS_SIZE pageSize = page.m_PageSize;
  const Ref<NupaPImage> image = FindPageImageNode(page);
  _LS_SIZE size = WindowSize(pageSize, screen);
  if (rotated) std::swap(size.width, size.height);

  if (rotated && image) image->ChangeOrientation(L_ROT_LEFT, pageSize);
  MANWIN* window = MANWIN::create_window(image ? image->m_ImageFileName : u"", 0, 0, size.width, size.height, 0, 0,
                                         pageSize.width, pageSize.height);
  if (window && image) DrawPageImage(*window, *image);
  // The turned page is as wide as the upright one is high.
  if (rotated && image) image->ChangeOrientation(L_ROT_NONE, {pageSize.height, pageSize.width});
  return window;
}

void DrawNodeWindows(NupaPhysPage& page, const NodeList& nodes, const DebugScreen& screen) {
  try {
    const MANWIN* upright = OpenPageWindow(page, false, screen);
    const MANWIN* turned = screen.rotatedWindows ? OpenPageWindow(page, true, screen) : nullptr;
    NupaWinMan windows = CloneWindowsByKind(upright);
    NupaWinMan turnedWindows = CloneWindowsByKind(turned);
    if (!upright) return;
    int index = 0;
    for (const NupaNodePtr& node : nodes) node->DrawShapes(windows, turned ? &turnedWindows : nullptr, 0, index++);
  } catch (...) {
    // The windows keep what was drawn so far.
  }
}

void DrawNodeWindowsIfEnabled(const NodeList& nodes, bool enabled, NupaPhysPage& page, const DebugScreen& screen) {
  if (enabled) DrawNodeWindows(page, nodes, screen);
}
