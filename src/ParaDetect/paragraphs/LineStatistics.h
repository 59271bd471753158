// What the lines of an area, or of a piece of it, have in common: their spacing and their alignment.
#pragma once

#include "ParaDetect/TextTree.h"

// The alignment of lines whose first one ends far short of the second. It is never stored.
inline constexpr _LE_ALIGNMENT kFirstLineApart = L_ALIGN_DECIMAL;

// A line that is tied to the next one, or ends a piece, says nothing about the edges.
inline bool IsCountedLine(const NupaLTextLine& line) { return !line.KWN && !line.MustCutAfter; }

// The edges of the counted lines.
struct LineEdges {
  explicit LineEdges(const TextLines& all);

  int32_t Count() const { return static_cast<int32_t>(lines.size()); }

  TextLines lines;
  std::vector<int32_t> lefts;  // the room beside them
  std::vector<int32_t> rights;
  std::vector<int32_t> centres;
  std::vector<int32_t> leftSteps;  // each line's room less the next one's
  std::vector<int32_t> rightSteps;
};

// The width within which two edges of the area's lines count as one.
int32_t EdgeWindow(const NupaLArea& area);

// The usual distance of the baselines, 0 when there is none. It is also kept in `m_LSP`.
int32_t CalcLineDistances(NupaLArea& area);
// The area gives the language, and its alignment where the lines show none. `strict` asks for steadier edges.
_LE_ALIGNMENT CalcLineAlignment(const NupaLArea& area, const TextLines& lines, bool strict);
