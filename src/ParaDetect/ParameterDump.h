// Text dumps of what the workflow was given. An empty path writes nothing, and none of them throws.
#pragma once

#include <string_view>

struct ParaDetectInput;

// Starts the file anew.
void DumpParametersAtStart(std::u16string_view path, const ParaDetectInput& input);
// Appends what the steps have made of them.
void DumpParametersAfterSteps(std::u16string_view path, const ParaDetectInput& input);
