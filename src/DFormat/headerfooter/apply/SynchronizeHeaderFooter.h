#pragma once

class HFList;

// Cuts the entries so that each runs over consecutive pages or over every other page, and so that headers and footers
// change on the same pages. An odd and an even entry that alternate are left as they are.
//
//   page     1 2 3 4 5 6        1 2 3 4 5 6
//   header   a a a a a a   ->   a a b b b b
//   footer   . . c c c c        . . c c c c
void SynchronizeHeaderFooter(HFList& list);
