// What every road does first with a page's logical page.
#pragma once

#include "Nupa/base/Ref.h"

class CFormatterHintMan;

// The header's logical page, made if need be, with the physical page's size and no margins.
Ref<NupaLogPage> StartLogPage(NupaPageHeader& header);

// Takes margins, paper size and displacement from the most confident hint of the page's document, if there is one.
void ApplyPageSizeHint(CFormatterHintMan& hintMan, NupaPageHeader& header);
