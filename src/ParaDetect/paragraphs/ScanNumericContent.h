#pragma once

#include "Util/NodeType.h"

// Finds out whether the paragraph holds one number, and where its decimal separator stands. Which character that is
// follows from the language of the area around its table cell.
void ScanNumericContent(NupaLPara& para);
