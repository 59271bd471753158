// Gives an area new text. It is built in the area's own letter array, numbered from 0, and then joins the page's.
#pragma once

#include "Nupa/physical/NupaPhysPage.h"
#include "editing/CRTPageFormatter.h"

// Finds the paragraphs of a text or table area in its letters, and fills the default run. Their logical fonts are left
// in the area, for `MergeAreaFonts`.
void RunAreaFormatter(const Ref<NupaLArea>& area, const Ref<NupaTextRun>& defaultRun, const PFontMap& fonts);

// Copies each font that the letters use into the loaded page and makes them name the copy; 0 for an unknown font. The
// fonts stay when the edit is undone, because the letters do.
void ImportLetterFonts(CRTPageFormatter& editor, std::span<_LS_LETTER> letters, const NupaPhysPage& sourcePage);

// Appends the letters to the page, in the default run's format (if any), shifts the area's ranges onto them and hands
// its word information to the page. With a source page the fonts are imported first. The caller writes the area.
void AddAreaLettersToPage(CRTPageFormatter& editor, const Ref<NupaLArea>& area, const Ref<NupaTextRun>& textRun,
                          const NupaPhysPage* sourcePage = nullptr);

// Throughout the subtree; unset ranges stay.
void ShiftNodeRanges(NupaNode& node, int32_t delta);
