#pragma once

class CPageInfo;
class DFReporter;
struct HFPageEntry;

// Lays a page-number field over the first detected number in each of the entry's paragraphs, unless a field is there
// already. True when one was added. A failure of the store is thrown.
bool ApplyPageNumberFieldCodes(const DFReporter& reporter, const HFPageEntry& entry, const CPageInfo& page);
