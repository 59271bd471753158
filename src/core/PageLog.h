/*
 * Both log sources share the tag PF and differ in name.
 */
#pragma once

#include "Util/LogSource.h"

inline constexpr LogSource kPageExportLog{"PF", "Formatter"};
inline constexpr LogSource kWorkflowLog{"PF", "PageFormatterMain"};
