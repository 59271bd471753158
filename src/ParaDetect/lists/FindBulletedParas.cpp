#include "ParaDetect/lists/FindBulletedParas.h"

#include "Nupa/base/NodeTree.h"
#include "ParaDetect/lines/LineLetters.h"
#include "ParaDetect/paragraphs/Pieces.h"

namespace {

// Twips.
constexpr int32_t kMaxIndentNoise = 35;
constexpr int32_t kHangingReach = 72;

struct ItemIndents {
  int32_t left = 0;
  int32_t firstLine = 0;
};

// The means over an item's lines behind its first; 0 without any.
struct LaterLines {
  explicit LaterLines(const TextLines& lines) : count(static_cast<int32_t>(lines.size()) - 1) {
    if (count == 0) return;
    for (const Ref<NupaLTextLine>& line : std::span(lines).subspan(1)) {
      left += line->Box().left;
      leftSpace += line->m_leftSpace;
    }
    left /= count;
    leftSpace /= count;
  }

  int32_t count;
  int32_t left = 0;
  int32_t leftSpace = 0;
};

// The indent at which the marker starts, when the edge by which its list lines up is put on the grid.
int32_t MarkerIndent(const PDBullets& marker, int32_t leftSpace) {
  const _LE_ALIGNMENT alignment = marker.markerAlignment;
  const bool placedByList = alignment == L_ALIGN_LEFT || (alignment == L_ALIGN_RIGHT && marker.type == L_BULT_NUMBER);
  if (placedByList && marker.positionBase == MarkerPositionBase::Line) {
    return FloorToGrid(marker.markerPosition, kFineGrid);
  }
  const int32_t width = Width(marker.origRect);
  const int32_t toEdge = alignment == L_ALIGN_RIGHT ? width : alignment == L_ALIGN_CENTERED ? width / 2 : 0;
  return FloorToGrid(leftSpace + toEdge, kFineGrid) - toEdge;
}

// Also measures the marker's `distance` from the indented start of the line.
ItemIndents CalcItemIndents(const NupaLArea& area, const TextLines& lines, PDBullets& marker) {
  const NupaLTextLine& first = *lines.front();
  const LaterLines later(lines);
  const int32_t markerIndent = MarkerIndent(marker, first.m_leftSpace);

  ItemIndents indents{.left = markerIndent};
  if (later.count > 0) {
    indents.left = FloorToGrid(later.leftSpace, kFineGrid);
    const int32_t hang = later.leftSpace - first.m_leftSpace;
    if (hang <= 0 || hang > kMaxIndentNoise) indents.firstLine = markerIndent - indents.left;
  }

  const int32_t textStart = marker.textStart == PDBullets::kNoTextStart ? marker.origRect.right : marker.textStart;
  const auto beside = std::ranges::find_if(area.m_shape.rects, [&](const tagRECT& rect) {
    return rect.top <= first.m_BaseLine && first.m_BaseLine <= rect.bottom;
  });
  if (beside != area.m_shape.rects.end()) marker.distance = textStart - beside->left - indents.left - indents.firstLine;

  // Lines that hang under the item's text are made to start exactly there.
  if (indents.left != 0 && indents.firstLine < 0 && std::abs(marker.origRect.right - later.left) < kHangingReach) {
    return {indents.left + indents.firstLine + marker.distance, -marker.distance};
  }
  return indents;
}

// How often a line's first word would have fitted on the line before.
int32_t CountEarlyLineBreaks(const TextLines& lines) {
  int32_t count = 0;
  for (size_t i = 1; i < lines.size(); ++i) {
    if (lines[i - 1]->m_MinSpace + lines[i]->FirstWord < lines[i - 1]->m_rightVirtual) ++count;
  }
  return count;
}

// Those of the last line that has any, but for the stop that only parts the marker from the text.
void TakeTabStops(NupaParaFormat& format, const TextLines& lines, const PDBullets& marker) {
  format.ClearTabs();
  for (const Ref<NupaLTextLine>& line : lines) {
    std::vector<_LS_TAB>& stops = line->m_tabs;
    if (stops.empty()) continue;
    if (line == lines.front() && stops.front().position <= marker.lineLeftSpace + marker.distance + kMaxIndentNoise) {
      stops.erase(stops.begin());
    }
    format.SetTabs(stops);
  }
}

void MakeListItem(NupaLArea& area, const TextLines& lines) {
  PDBullets& marker = lines.front()->m_bullets.front();
  const ItemIndents indents = CalcItemIndents(area, lines, marker);
  const bool brokenByHand = CountEarlyLineBreaks(lines) > 1;
  const _LS_COUNTRANGE markerLetters = marker.GetMarkerExtent();
  RemoveLetterRange(*lines.front(), markerLetters.low, markerLetters.high);
  for (const Ref<NupaLTextLine>& line : lines) line->SoftNewLine = brokenByHand && line->HasBullet != 0;

  const Ref<NupaLPara> para = WrapLinesInPara(area, lines);
  NupaParaFormat& format = para->m_Format;
  format.set |= L_PF_FIRSTLINEINDENT | L_PF_LEFTINDENT | L_PF_BULLETS;
  format.alignment = area.m_alignment;
  if (format.alignment != L_ALIGN_NOSET) format.set |= L_PF_ALIGNMENT;
  format.firstLineIndent = indents.firstLine;
  format.leftIndent = indents.left;
  format.bullets = marker;
  TakeTabStops(format, lines, marker);
}

bool OpensWithMarker(const TextLines& lines) {
  return !lines.empty() && HasValidBullet(*lines.front()) && lines.front()->m_bullets.front().type != L_BULT_NONE;
}

}  // namespace

void FindBulletedParas(const NodeList& areas) {
  for (const Ref<NupaLArea>& area : AreasIn(areas)) {
    for (const Ref<NupaLArea>& piece : AreasIn(area->m_secondList)) {
      const TextLines lines = FlattenPiece(*piece);
      if (!OpensWithMarker(lines)) continue;
      MakeListItem(*area, lines);
      EraseNode(area->m_secondList, piece);
    }
  }
}
