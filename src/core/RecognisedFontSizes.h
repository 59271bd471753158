// The font sizes of a stored page that is formatted again.
#pragma once

class NupaPageHeader;

// Whether recognition measured a font's size is known only while its page is read from the recognised page: the store
// does not keep it. Font mapping takes a measured size as it is and estimates the others from the letters, so a page
// read back from the store would get estimates where its first run took recognition's sizes, and the headings and
// styles that follow the sizes would change. A font of a formatted page whose letters mostly still hold the size that
// recognition's measure gives is taken as measured again; where the first run had estimated that very size, taking
// the measure gives the same.
void TrustFontSizesTheLettersKeep(NupaPageHeader& page);

// Letters that formatting makes (the blank where two lines are joined, which may become a tab, a line break) have no
// font. Font mapping gives such a letter to the run after it, while the run that formatting made it in had held it in
// the run before it, in that run's size. A stored page keeps those runs: a letter of no known font takes the font of
// the letter of its run before it, or of the first one when none before it has a known font, so that it stays in the
// run and in the size it was stored in.
void GiveLettersTheFontOfTheirRun(NupaPageHeader& page);
