// The debug checkpoints of a page that is in the middle of growing, when not all shapes fit together yet.
#pragma once

#include <string_view>

#include "Util/NodeSettings.h"
#include "Util/ShapeKind.h"

class CROD;

NodeCheckSetting& GrowthCheckOptions(const CROD& rod);

// Draws the nodes' shapes of that kind.
void CheckpointShowing(const CROD& rod, std::string_view name, ShapeKind kind);
// Also draws the page's margins.
void ColumnCheckpoint(const CROD& rod, std::string_view name);
// The same, while columns may stick out of their multi-columns.
void LooseColumnCheckpoint(const CROD& rod, std::string_view name);
