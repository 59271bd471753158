#pragma once

class CDocFormatter;

// One page cannot tell whether its rule line really separates footnotes. When few of the pages with footnote references
// have such a separator, this takes the mark off every rule line of the document.
void FormatFootnotes(CDocFormatter& formatter);
