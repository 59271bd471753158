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
