// Debug windows that show a page's image, one for each kind of logical element.

#include "Nupa/base/NodeTree.h"
#include "Nupa/diag/NodeDraw.h"
#include "Nupa/geometry/Units.h"
#include "Nupa/physical/NupaPImage.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "dibrel/Settings.h"
#include "zontak/Images.h"

namespace {

// A screen with a side below 1 is replaced as a whole by the default one. A page without a size
// gets the full screen, since FittedWindowSize would return no size for it.
tagSIZE WindowSize(_LS_SIZE page, DebugScreen screen) {
  if (screen.width < 1 || screen.height < 1) screen = {};
  const tagSIZE whole{screen.width, screen.height};
  return page.width < 1 || page.height < 1 ? whole : FittedWindowSize(page, whole);
}

// Lets no exception out, so OpenPageWindow still gets to turn the image back afterwards.
void DrawPageImage(MANWIN& window, const NupaPImage& image) {
  try {
    CImage pixels;
    if (Succeeded(kRecGetImgArea(kGetSID(), image.GetHImg(), IMAGEINDEX::Current, nullptr, &pixels)) &&
        pixels.dpiX > 0) {
      // Scales pixels to page units: at 300 dpi and 1440 twips to the inch, a pixel covers 4.8
      // twips. The test of dpiX above prevents a division by zero.
      window.image(0, 0, pixels, static_cast<float>(kTwipsPerInch) / pixels.dpiX);
    }
    SetPageWindowStyle(window);
  } catch (...) {
    // The window serves without the image.
  }
}

// Kinds that are not listed keep a null window, and without a base all of them do.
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

tagSIZE FittedWindowSize(_LS_SIZE page, tagSIZE box) {
  if (box.cx < 1 || box.cy < 1 || page.width < 1 || page.height < 1) return {};
  // Compares the proportions by cross-multiplying in 64 bits, which avoids rounding and overflow.
  // A 2000 by 1000 page in a 1600 by 1150 box is limited by width and gives 1600 by 800; a 12240
  // by 15840 page is limited by height and gives 888 by 1150.
  if (int64_t{page.width} * box.cy > int64_t{page.height} * box.cx) {
    return {box.cx, static_cast<int32_t>(int64_t{box.cx} * page.height / page.width)};
  }
  return {static_cast<int32_t>(int64_t{box.cy} * page.width / page.height), box.cy};
}

MANWIN* OpenPageWindow(NupaPhysPage& page, bool rotated, const DebugScreen& screen) {
  const _LS_SIZE pageSize = page.m_PageSize;
  const Ref<NupaPImage> image = FindPageImageNode(page);
  tagSIZE size = WindowSize(pageSize, screen);
  if (rotated) std::swap(size.cx, size.cy);

  // Turns the shared image node itself, so it has to be turned back before returning.
  if (rotated && image) image->ChangeOrientation(L_ROT_LEFT, pageSize);
  MANWIN* window = MANWIN::create_window(image ? image->m_ImageFileName : u"", 0, 0, size.cx, size.cy, 0, 0,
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
    // Without the upright window nothing is drawn, even if the turned one did open.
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
