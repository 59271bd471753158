// Joins text lines that continue each other, and cuts a line apart again. The given lines never change: the letters are
// analysed anew.
#pragma once

#include "Nupa/base/Ref.h"

class CPD;
class CROD;
class FormatterSettingImpl;

enum class LineJoin {
  Rows,       // the lines that follow each other from left to right
  WholeList,  // all, wherever they stand
};

// The lines are in reading order; each run of them is replaced in the list by a new line without parent. Returns the
// new lines. Lines of different directions are left alone.
NodeList MergeTextLines(const CROD& rod, NodeList& lines, LineJoin join = LineJoin::Rows);
// For new lines that found no place.
void ReleaseLines(const NodeList& lines);

// One line with a space between the two parts; null when none can be built. A null page is looked up and kept.
Ref<NupaLTextLine> MergeTextLinePair(FormatterSettingImpl& setting, const NupaLTextLine& first,
                                     const NupaLTextLine& second, Ref<NupaPhysPage>& physPage, CPD* detector = nullptr);

// Cuts behind every letter that is marked as ending a line. The pieces are children of a temporary area.
NodeList SplitTextLineAtMarks(const NupaLTextLine& line, Ref<NupaPhysPage>& physPage, CPD& detector);
