#pragma once

#include <set>

#include "dorvu/Types.h"

class CPageInfo;
class DFReporter;
struct HFPageEntry;

// Lays a page-number field over the first detected number in each of the entry's paragraphs, unless a field is there
// already. A page that is not new joins `numberedPages` with its first field, also when a later one fails. A failure
// of the store is thrown.
void ApplyPageNumberFieldCodes(const DFReporter& reporter, const HFPageEntry& entry, const CPageInfo& page,
                               std::set<LS_OBJID>& numberedPages);
