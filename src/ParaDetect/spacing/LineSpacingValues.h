// Turns font metrics and a paragraph's line spacing into distances, in the unit of the metrics. `horizontal` tells that
// the text runs from left to right; any other lines are centred on their baseline. An unknown spacing type gives 0.
#pragma once

#include "Nupa/logical/NupaLTextLine.h"

struct FontMetrics;

LineMetrics LineSpacingFromMetrics(const FontMetrics& font);

// From one baseline to the next.
float LineSpacingPitch(const LineMetrics& metrics, const _LS_LINESPACING& spacing, bool horizontal);
// The part of the pitch that lies above the baseline.
float LineSpacingShare(const LineMetrics& metrics, const _LS_LINESPACING& spacing, bool horizontal, float pitch);
float LineSpacingAbove(const LineMetrics& metrics, const _LS_LINESPACING& spacing, bool horizontal);
float LineSpacingBelow(const LineMetrics& metrics, const _LS_LINESPACING& spacing, bool horizontal);

// Negative for a line that has not been measured.
inline float FontLineHeight(const LineMetrics& metrics) { return metrics.ascent + metrics.descent + metrics.lineGap; }
