// Gives the letters of every paragraph the spacing with which its text, set again in the mapped fonts, breaks into the
// lines that it had on the page. The paragraphs must still hold their text lines.
#pragma once

#include "Nupa/base/Ref.h"

class FormatterSettingImpl;

// Does nothing unless the node is a logical page. Failures are logged.
void CalcCharSpace(const NupaNodePtr& logPage, FormatterSettingImpl* settings);

// Spaces each stretch of the line between two tabs on its own, to the width that it had on the page.
void CalcLineTabSectionSpacing(NupaLTextLine& line);
