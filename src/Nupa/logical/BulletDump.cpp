// The text dump and the debug drawing of a list marker.
#include "Nupa/diag/NodeDump.h"
#include "Nupa/logical/PDBullets.h"
#include "Nupa/logical/TextDrawing.h"
#include "dibrel/Files.h"

namespace {

constexpr float kPartTextSize = 144;
constexpr int32_t kTickReach = 20;

const char* TypeName(_LE_BULLETTYPE type) {
  if (type == L_BULT_NONE) return "-";
  return type >= L_BULT_BULLET && type <= L_BULT_ASIANNUMBER ? DumpNameOf(type) : "invalid";
}

const char* SpaceName(_LE_BULLETSPACE space) {
  return space >= L_BULS_NONE && space <= L_BULS_SPACE ? DumpNameOf(space) : "invalid";
}

void DrawPart(MANWIN& window, const PDBulletPart& part) {
  if (!part.valid) return;
  DrawBox(window, part.rect);
  window.text(part.rect.left, part.rect.bottom, part.text);
}

void DrawStrokeToCentre(MANWIN& window, const PDBulletPart& part, int32_t fromX) {
  if (part.valid) DrawSegment(window, fromX, CenterY(part.rect), CenterX(part.rect), CenterY(part.rect));
}

void DrawSeparator(MANWIN& window, const PDBullets& marker) {
  const PDBulletPart& last = marker.m_after.valid ? marker.m_after : marker.m_number;
  const tagPOINT start = last.valid ? tagPOINT{last.rect.right, CenterY(last.rect)} : tagPOINT{};
  const int32_t end = start.x + Width(marker.m_separator.rect);
  DrawSegment(window, start.x, start.y, end, start.y);
  for (const int32_t x : {start.x, end}) DrawSegment(window, x, start.y - kTickReach, x, start.y + kTickReach);
}

}  // namespace

void PDBullets::Dump(std::FILE* file) const {
  FilePrint(file, "    isInvalid: %s\n", isInvalid ? "yes" : "no");
  FilePrint(file, "    type: %s\n", TypeName(type));
  if (type == L_BULT_NONE) return;
  if (type == L_BULT_BULLET) {
    FilePrint(file, "    charCode: 0x%0x\n", charCode);
  } else {
    FilePrint(file, "    beforeFormatStr: \"%S\"\n", beforeFormatStr);
    FilePrint(file, "    afterFormatStr: \"%S\"\n", afterFormatStr);
    FilePrint(file, "    betweenFormatStr: \"%S\"\n", betweenFormatStr);
    FilePrint(file, "    restart: %d\n", restart);
  }
  FilePrint(file, "    space: %s\n", SpaceName(space));
  FilePrint(file, "    bulletsLevel: %d\n", bulletsLevel);
  FilePrint(file, "    distance: %d\n", distance);
  FilePrint(file, "    origRect: {%d, %d, %d, %d}\n", origRect.left, origRect.top, origRect.right, origRect.bottom);
}

void PDBullets::Draw(MANWIN* window) const {
  if (!window || type == L_BULT_NONE) return;
  SetInk(*window, MW_COLOR::White);
  window->brush_color(MW_COLOR::Transparent);
  window->text_font("Times New Roman", false, false, false);
  window->text_size(kPartTextSize);

  for (const PDBulletPart* part : {&m_before, &m_number, &m_after}) DrawPart(*window, *part);
  DrawStrokeToCentre(*window, m_before, m_before.rect.left);
  DrawStrokeToCentre(*window, m_after, m_after.rect.right);
  if (space == L_BULS_TAB || space == L_BULS_SPACE) DrawSeparator(*window, *this);
  window->text_color(MW_COLOR::Red);
}
