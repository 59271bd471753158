// Checked walks over what a stored paragraph holds. Every range counts from the paragraph's first letter. A failure is
// reported with the given text of the call, and thrown.
#pragma once

#include <functional>
#include <vector>

#include "Util/DFTrace.h"

struct RangedObjId {
  LS_OBJID id;
  _LS_COUNTRANGE range;
};

// Copies: the loop over them may change the store.
std::vector<RangedObjId> CheckedFieldCodes(const DFReporter& reporter, LS_OBJID paraId, const char* initText,
                                           const char* nextText);
std::vector<RangedObjId> CheckedCrossRefs(const DFReporter& reporter, LS_OBJID paraId, const char* initText,
                                          const char* nextText);
std::vector<RangedObjId> CheckedWordInfos(const DFReporter& reporter, LS_OBJID paraId, const char* initText,
                                          const char* nextText);

// Visits each cross-reference as the walk reaches it, so that those before a failed step were visited. The visit
// may change a cross-reference but not the paragraph's list of them.
void ForEachCheckedCrossRef(const DFReporter& reporter, LS_OBJID paraId, const char* initText, const char* nextText,
                            const std::function<void(const RangedObjId&)>& visit);

// The runs end only where the format changes. During a visit the store's run getters speak of that run.
void ForEachFormatRun(const DFReporter& reporter, LS_OBJID paraId, const char* initText, const char* setEndText,
                      const char* nextText, const std::function<void(_LS_COUNTRANGE)>& visit);
