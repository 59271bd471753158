// Lets each heading stand alone. Of a paragraph that was judged in parts, the first stays in it; each later heading
// becomes a new paragraph behind it, and so does the text between and after them.
//
//   some text          some text
//   2 Scope      ->    2 Scope       new
//   3 apples           3 apples      new
#pragma once

class CDocFormatter;
class CHeadingDetector;

// The infos of the new paragraphs get their ids; a heading that could not be copied gets the null id. A failure is
// reported and leaves the remaining paragraphs whole. A stop and the formatter's own codes are thrown on.
void SplitParas(CDocFormatter& formatter, CHeadingDetector& detector);
