// A piece is a run of an area's children that may form paragraphs of one kind. It is an area without parent in the
// area's `m_secondList`, and only refers to the lines, which stay children of the area.
#pragma once

#include "ParaDetect/TextTree.h"

// The shape becomes the box around the area's own lines. A box with a coordinate of 0 stays as it is.
void RecalcRectFromLines(NupaLArea& area);
Ref<NupaLArea> MakePiece(NodeList children, _LE_ALIGNMENT alignment);
// The pieces between the area's cut marks; none when no mark cuts it.
NodeList SplitAtMarks(NupaLArea& area);

// Asks `partsOf` for each of the area's pieces, and puts the nodes that it gives, if any, in the piece's place.
template <class PartsOf>
void ReplacePieces(NupaLArea& area, PartsOf partsOf) {
  NodeList& pieces = area.m_secondList;
  for (auto next = pieces.begin(); next != pieces.end();) {
    const auto piece = next++;
    if (!piece->Is<NupaLArea>()) continue;
    if (NodeList parts = partsOf(*piece->As<NupaLArea>()); !parts.empty()) pieces.splice(pieces.erase(piece), parts);
  }
}

// A piece may hold pieces of its own: these are the lines at any depth, in order.
TextLines FlattenPiece(const NupaLArea& piece);
// Puts a new paragraph in the place of some of the area's lines, at least one. It has their box and the first tab stops
// among them.
Ref<NupaLPara> WrapLinesInPara(NupaLArea& area, const TextLines& lines);
