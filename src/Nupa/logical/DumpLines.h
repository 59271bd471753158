// Lines that the text dumps of fonts, styles and document objects share.
#pragma once

#include <cstdio>
#include <string_view>

#include "Util/NodeType.h"
#include "dorvu/Types.h"

void DumpObjIdLine(std::FILE* file, LS_OBJID id);
void DumpParentAndId(std::FILE* file, const NupaNode& node);
// Only the low byte of each character.
void DumpStyleName(std::FILE* file, std::u16string_view name);
