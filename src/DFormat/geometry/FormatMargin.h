#pragma once

class CDocFormatter;

// The margin pass: gives each marked page a paper size and margins, lines it up with its neighbours, and has its header
// and footer widened to those margins at the end of the run.
void FormatMargin(CDocFormatter& formatter);
