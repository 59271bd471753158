// What the steps of `ReplaceToAreaGroups` share.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "DFormat/core/CPageInfo.h"
#include "Nupa/base/StoreCall.h"
#include "Nupa/geometry/NupaShape.h"
#include "Util/DFTrace.h"

inline constexpr char kReplaceOperation[] = "CDocFormatter::ReplaceToAreaGroups";
inline constexpr DFReporter kReplaceReporter(kDFFormatterSource, kReplaceOperation);

// A run, and its area as it was before anything moved out.
struct AreaRun {
  // The members are not empty; the area is that of the first.
  AreaRun(const CPageInfo& page, const IndexedObjIdList& members, LS_OBJID area, LS_OBJID areaGroup);

  LS_OBJID area;
  LS_OBJID areaGroup;
  LS_OBJID zone;  // may be null
  TypedObjId container;
  NupaShape areaShape;
  NupaShape zoneShape;

  // The band that the members cover.
  int32_t upperLimit = 0;
  int32_t lowerLimit = 0;
  // By their top edges.
  LS_OBJID highestMember;
  LS_OBJID lowestMember;
};

// The letters from the first to the last of the paragraphs among the objects, as the store holds them; none when there
// is no paragraph.
std::optional<_LS_COUNTRANGE> TextRangeOf(std::span<const TypedObjId> objects);

// The objects in pieces whose letters follow on from one another, in their order. A piece ends where the letters
// between it and the next paragraph are those of a paragraph that is not among the objects, nor in a cell of one of
// their tables: the letters of one zone run from its first to its last, and a zone of both would name them. A picture
// or a table goes with the piece before it, or with the first.
std::vector<std::span<const TypedObjId>> PiecesOfOwnLetters(const CPageInfo& page, std::span<const TypedObjId> objects);

// The one rectangle around the boxes that the store keeps for the objects that have a shape; for a paragraph whose box
// holds its top below its bottom, or its left right of its right, the box of its letters. An unset shape where there
// are none. A zone or an area is a rectangle, or rectangles stacked edge to edge, which the boxes of two paragraphs
// with a gap between are not.
NupaShape BoxAroundObjects(const CPageInfo& page, std::span<const TypedObjId> objects);

// The one rectangle around the letters of the paragraphs among the objects, from the page's letters; an unset shape
// where they have none.
NupaShape BoxAroundLettersOf(const CPageInfo& page, std::span<const TypedObjId> objects);

// Whether the paragraphs among the objects have letters that show with a box, none of which meets the shape.
bool MissesTheLettersOf(const CPageInfo& page, const NupaShape& shape, std::span<const TypedObjId> objects);

// An unset shape when nothing is left.
NupaShape ShapePartAbove(NupaShape shape, int32_t limit);
NupaShape ShapePartBelow(NupaShape shape, int32_t limit);
