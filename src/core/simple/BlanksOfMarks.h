// The letters of a page formatted before, as the simple layout reads them.
#pragma once

class NupaPhysPage;

// The run that stored the page made blanks into its marks: a line's last blank into the line break or the paragraph's
// end that the line ended with, a wide gap into a tab. Line analysis makes them blanks again on every run; the simple
// layout takes a zone's letters as they stand and makes no marks of its own, so it would show a line break, a
// paragraph's end or a tab that it never made. Each becomes the blank that it was. A line break that the run put
// behind a letter with no blank behind it, "stell-" at a line's end, stands for no blank: it goes, and the letter ends
// its line again as line analysis gives it back, a hyphen there soft, so that the word reads on into the next line as
// a first run shows it. The page's ranges keep the letters that they held. A paragraph's end put behind a letter, and
// a mark behind a line's end, stay as they are. The letters of a form zone are the form's own, as its file or its
// conversion gives them: a fill text of many cells is a tab with a box, which no run made of a blank, and they stay as
// they are.
void GiveBackTheBlanksOfMarks(NupaPhysPage& page);
