// What the store keeps for the calls of dorvu/Picture.h.
#pragma once

#include "dorvu/core/Record.h"

namespace dorvu {

// Names its bitmap by the id in image and holds no pixels itself. dpi, pixelDepth and the two app
// ids begin at -1, which keeps an unset value apart from a real 0. The picture's own shape is
// archived besides imageShape.
struct PictureRecord : Object {
  static constexpr L_OBJTYPE kType = L_OT_LPICTURE;

  LS_OBJID image;
  Shape imageShape;
  _LE_PICTYPE type = L_PIC_BITMAP;
  int32_t dpi = -1;
  int32_t pixelDepth = -1;
  bool isPalette = false;
  bool embedded = true;
  int32_t appPageId = -1;
  int32_t appZoneId = -1;
  uint32_t fillerColor = L_C_DefBackground;
  Shape shape;
  _LE_ALIGNMENT alignment = L_ALIGN_LEFT;
  int32_t leftIndent = 0;
  int32_t rightIndent = 0;
  int32_t spaceBefore = 0;
  int32_t spaceAfter = 0;

  void Fields(auto& archive) {
    archive(image, imageShape, type, dpi, pixelDepth, isPalette, embedded, appPageId, appZoneId, fillerColor, shape,
            alignment, leftIndent, rightIndent, spaceBefore, spaceAfter);
  }
};

}  // namespace dorvu
