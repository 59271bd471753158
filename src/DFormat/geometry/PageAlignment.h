// Lines a page up vertically with a run of pages. An offset moves the page down.
#pragma once

#include <optional>

#include "DFormat/geometry/PagePositionRecord.h"

// The part by which the two are lined up.
enum class AlignmentKind { Header = 1, Content = 2, Footer = 3, Extent = 4 };

// Its parts overlap, or do not follow each other from top to bottom.
bool HasIrregularLayout(const PagePositionRecord& page);

// The page with its parts moved, and those of both together. The other fields are those of the first argument.
PagePositionRecord MovedParts(PagePositionRecord page, int32_t dx, int32_t dy);
PagePositionRecord UnitedParts(PagePositionRecord run, const PagePositionRecord& page);

// Nothing when the page's parts would run into other parts of the run.
std::optional<int32_t> FindAlignmentOffset(const PagePositionRecord& run, const PagePositionRecord& page,
                                           AlignmentKind kind, bool irregular);

// Up to 1 for each part that the run's covers; 0 when different parts collide.
double ScoreAlignment(const PagePositionRecord& run, const PagePositionRecord& page, AlignmentKind kind,
                      int32_t offset);
