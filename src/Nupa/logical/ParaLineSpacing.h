// What the line-spacing stage makes of a paragraph's measured lines. The bodies live with that stage.
#pragma once

#include "Util/NodeType.h"
#include "dorvu/Types.h"

// Summed over the paragraph's lines.
float ParaLineDistance(const NupaLPara& para, const _LS_LINESPACING& spacing);
// 0 without lines, and the paragraph's height for a single one.
float ParaLineSpacing(const NupaLPara& para, const _LS_LINESPACING& spacing);
