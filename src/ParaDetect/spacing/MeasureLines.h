// Finds from its fonts how far a text line reaches above and below its baseline, and keeps that in the line. Measuring
// only ever raises the line's values.
#pragma once

#include <cstdio>
#include <string_view>

#include "Util/NodeType.h"
#include "dibrel/Geometry.h"

class FormatterSettingImpl;

// Each may be null.
struct LineMeasuring {
  const NupaTextRun* defaultRun = nullptr;         // lends its font and its size to a run without
  const FormatterSettingImpl* settings = nullptr;  // without their font cache only what recognition saw is taken
  std::FILE* dump = nullptr;                       // for missing names and sizes
};

// With `forcedFont` in place of the run's face. False when it has no font or no size.
bool MeasureRunFont(NupaLTextLine& line, const NupaTextRun& run, const LineMeasuring& measuring,
                    std::u16string_view forcedFont = {});
// Returns the line's height, 0 when no run could be measured. `forcedFont` is measured besides the runs' own fonts;
// without it a line is measured only once.
float MeasureTextLine(NupaLTextLine& line, const LineMeasuring& measuring, std::u16string_view forcedFont = {});
// The font of a bullet counts for the first line.
void MeasureParagraphLines(const NupaLPara& para, const LineMeasuring& measuring);

// The line's box, as high as its fonts are.
struct LineVerticalExtent {
  tagRECT withGap;  // with the fonts' line gap above it
  tagRECT bare;
};

LineVerticalExtent GetTextLineVerticalExtent(NupaLTextLine& line, const LineMeasuring& measuring);
