// The road of one page through the stages:
//
//   no zones           an empty logical page
//   simple formatting  one area and one paragraph for each zone
//   otherwise          font mapping, page building, layout, paragraphs, reading order, styles
#pragma once

#include "Nupa/base/Ref.h"

class PageFormatterImpl;

// Gives the page a new logical page; nothing is written to the store. A step that fails is logged, and the formatter's
// `m_pageIsWhole` tells whether the result is fit to be stored. Throws for a page without physical page.
void PageFormatterMain(PageFormatterImpl& formatter, const Ref<NupaPageHeader>& header);

// Whether a zone of the page asks for the new font mapper, which font mapping then uses whatever the settings say.
bool NeedsNewFontMapper(const NupaPageHeader& header);
