// The fine print of debug drawings: the box of a letter or a run, with a few lines of text inside.
#pragma once

#include <initializer_list>

#include "Nupa/diag/NodeDraw.h"

inline constexpr MW_COLOR kLetterBoxColor = MW_COLOR::Blue;

inline void DrawLetterBox(MANWIN& window, const tagRECT& box, std::initializer_list<XmlText> lines) {
  constexpr float kTextSize = 20;
  constexpr int32_t kLinePitch = 30;
  window.pen_color(kLetterBoxColor);
  DrawBox(window, box);
  window.text_size(kTextSize);
  window.text_color(kLetterBoxColor);
  int32_t y = box.top;
  for (const XmlText& line : lines) window.text(box.left, y += kLinePitch, line);
}
