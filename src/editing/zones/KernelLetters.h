// The way back from the page's letters to the kernel's.
#pragma once

#include "Nupa/physical/NupaPhysPage.h"
#include "input/PixelScale.h"

class CLetterCont;

// Replaces the container's letters. Tabs become spaces, and those without a box are left out.
void AttachKernelLetters(const LetterArray& letters, const PFontMap& fonts, PixelScale resolution, CLetterCont& target);
