// The character formats and logical fonts of an area whose text is built anew.
#pragma once

#include "Nupa/physical/NupaPhysPage.h"

class CRTPageFormatter;
class FormatterSettingImpl;

// Font mapping for the area's own letters: the runs become children of the area, and the default run gets the font
// of the first. Gives the logical fonts, which have no parent.
NodeList MapAreaFonts(FormatterSettingImpl& settings, NupaLArea& area, NupaTextRun& defaultRun, const PFontMap& fonts);

// Each logical font of the page takes over the first font of its face that the area has left, for the area's runs; the
// area's other fonts move to the page, for good.
void MergeAreaFonts(CRTPageFormatter& editor, NupaLArea& area, const Ref<NupaTextRun>& defaultRun);
// Every logical font of the area moves to the page as a font of its own, equal ones too.
void MoveAreaFontsToPage(CRTPageFormatter& editor, NupaLArea& area);
