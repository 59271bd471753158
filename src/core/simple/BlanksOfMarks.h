// The letters of a page formatted before, as the simple layout reads them.
#pragma once

class NupaPhysPage;

// The run that stored the page made blanks into its marks: a line's last blank into the line break or the paragraph's
// end that the line ended with, a wide gap into a tab. Line analysis makes them blanks again on every run; the simple
// layout takes a zone's letters as they stand and makes no marks of its own, so it would show a line break, a
// paragraph's end or a tab that it never made. Each becomes the blank that it was. A mark that the run put behind a
// letter, or behind a line's end, stands for no blank and stays as it is: a blank there would part the letter's word
// from the next line's first. The letters of a form zone are the form's own, as its file or its conversion gives
// them: a fill text of many cells is a tab with a box, which no run made of a blank, and they stay as they are.
void GiveBackTheBlanksOfMarks(NupaPhysPage& page);
