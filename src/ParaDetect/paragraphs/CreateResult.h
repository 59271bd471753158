// The end of the workflow: the letters leave the text lines for the owner's array, and the lines go.
#pragma once

#include "Nupa/base/LetterArray.h"
#include "Nupa/base/Ref.h"

class StoredPage;

// Appends the paragraph's text to the pool, with its line breaks and its paragraph mark. The runs of its lines become
// its own children, their word information the owner's. `next` is the paragraph written right behind it, if known.
void BuildResult(NupaLPara& para, NupaNode& owner, LetterArray& pool, const NupaLPara* next = nullptr);
// Does so for all paragraphs, and makes paragraphs for empty cells, empty areas and loose form fields. Nothing happens
// unless the owner is a physical page or an area. Of a stored page formatted again, an empty cell gets an empty
// paragraph only where the page showed one: its table may come back with more cells than the run that stored it
// filled.
void CreateResult(NupaNode& owner, const NodeList& textAreas, const NodeList& tableAreas, const NodeList& formFields,
                  const StoredPage* stored = nullptr);

void ForgetLines(const NodeList& textAreas, const NodeList& tableAreas);
// Gives the zones and the physical cells the ranges of what was made of them.
void UpdateZoneRanges(const NodeList& textAreas, const NodeList& tableAreas);
