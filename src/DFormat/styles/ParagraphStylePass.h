// The last step of formatting a page: finds its character and paragraph styles, when the first style finder is on.
#pragma once

#include "Nupa/base/Ref.h"

void ParagraphStylePass(NupaPageHeader& page, bool characterStyles, bool paragraphStyles);
