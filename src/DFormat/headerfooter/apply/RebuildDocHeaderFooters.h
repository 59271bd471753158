#pragma once

class CDocFormatter;
class HFList;
struct DocHeaderFooterContext;

// Gives the pages of each entry their document header or footer. A page that is not marked for this work takes part
// only when it has none, or when its own holds exactly the paragraphs that were found.
void RebuildDocHeaderFooters(CDocFormatter& formatter, const HFList& list, const DocHeaderFooterContext& context);
