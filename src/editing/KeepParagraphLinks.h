// A paragraph at the foot of a column may go on in one at the top of the next. An edit that takes that one away, with
// the area or zone that held it, would leave the first going on in a paragraph that is no longer on the page: in the
// store it names an object that is not there; an edit that takes the first away leaves the second naming it as the
// paragraph that it goes on from. This points the link where the text went, or takes it away.
#pragma once

#include "editing/CRTPageFormatter.h"

// Once an edit has run: every paragraph of the page that goes on in one no longer on the page goes on in the
// paragraph of a text area that now begins with the same letter, the copy that the edit made of it, or in none, and
// every paragraph that the store says goes on from one that it no longer has goes on from none, undoably. Nothing when
// every link stays on the page.
void KeepParagraphLinks(CRTPageFormatter& editor);
