// A paragraph at the foot of a column may go on in one at the top of the next. An edit that takes that one away, with
// the area or zone that held it, would leave the first going on in a paragraph that is no longer on the page: in the
// store it names an object that is not there; an edit that takes the first away leaves the second naming it as the
// paragraph that it goes on from. This points the link where the text went, or takes it away. An edit that makes the
// first paragraph's area anew formats its text alone, where no column beside it links it on: the text that ended the
// paragraph goes on where it went on before.
#pragma once

#include <vector>

#include "Nupa/layout/NupaLArea.h"
#include "editing/CRTPageFormatter.h"

class LetterArray;
class NupaLogPage;

// Each paragraph of the page that goes on in another, by the last letter that it shows.
std::vector<NupaLArea::GoesOn> ShownParagraphLinks(const NupaLogPage& logPage, const LetterArray& pageLetters);
// Before an edit formats a text area that it made anew from copies of the page's letters: where one of them is the last
// that a paragraph going on in another showed before the edit, the area notes where it went on.
void NoteWhereTextGoesOn(const CRTPageFormatter& editor, NupaLArea& area);

// Once an edit has run: every paragraph of the page that goes on in one no longer on the page goes on in the
// paragraph of a text area that now begins with the same letter, the copy that the edit made of it, or in none, and
// every paragraph that the store says goes on from one that it no longer has goes on from none, undoably. Nothing when
// every link stays on the page.
void KeepParagraphLinks(CRTPageFormatter& editor);
