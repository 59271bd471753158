/*
 * Steps through the store's iterators over one paragraph, each started by an init call and then
 * advanced until the store reports the end. Field codes, cross-references and word records are
 * gathered into a vector by one shared loop, while the two visiting walks hand over each entry
 * between steps. The store is given only the paragraph id, so the init call has to come before the
 * first step.
 */
#include "Nupa/store/ParaContents.h"

#include "dorvu/Paragraph.h"

namespace {

// A null id ends the walk and is not stored: with two entries `next` runs three times and two are
// returned. A failed step throws, so the caller gets no partial list.
template <class Next>
std::vector<RangedObjId> Collect(const DFReporter& reporter, const char* nextText, Next next) {
  std::vector<RangedObjId> found;
  for (RangedObjId entry;; found.push_back(entry)) {
    reporter.Check(next(entry), nextText);
    if (!entry.id) return found;
  }
}

}  // namespace

std::vector<RangedObjId> CheckedFieldCodes(const DFReporter& reporter, LS_OBJID paraId, const char* initText,
                                           const char* nextText) {
  reporter.Check(L_LPInitLFieldCodeIterator(paraId), initText);
  return Collect(reporter, nextText,
                 [&](RangedObjId& next) { return L_LPNextLFieldCode(paraId, &next.range, &next.id); });
}

std::vector<RangedObjId> CheckedCrossRefs(const DFReporter& reporter, LS_OBJID paraId, const char* initText,
                                          const char* nextText) {
  reporter.Check(L_LPInitLCrossRefIterator(paraId), initText);
  return Collect(reporter, nextText,
                 [&](RangedObjId& next) { return L_LPNextLCrossRefId(paraId, &next.range, &next.id); });
}

void ForEachCheckedCrossRef(const DFReporter& reporter, LS_OBJID paraId, const char* initText, const char* nextText,
                            const std::function<void(const RangedObjId&)>& visit) {
  reporter.Check(L_LPInitLCrossRefIterator(paraId), initText);
  // The visit sits in the loop's increment, so it runs after the null check and before the next
  // step.
  for (RangedObjId entry;; visit(entry)) {
    reporter.Check(L_LPNextLCrossRefId(paraId, &entry.range, &entry.id), nextText);
    if (!entry.id) return;
  }
}

std::vector<RangedObjId> CheckedWordInfos(const DFReporter& reporter, LS_OBJID paraId, const char* initText,
                                          const char* nextText) {
  reporter.Check(L_LPInitPWordInfoIterator(paraId), initText);
  // This call takes the id before the range, the reverse of the other two.
  return Collect(reporter, nextText,
                 [&](RangedObjId& next) { return L_LPNextPWordInfoId(paraId, &next.id, &next.range); });
}

void ForEachFormatRun(const DFReporter& reporter, LS_OBJID paraId, const char* initText, const char* setEndText,
                      const char* nextText, const std::function<void(_LS_COUNTRANGE)>& visit) {
  reporter.Check(L_LPInitTextRunIterator(paraId), initText);
  reporter.Check(L_LPSetEndOfTextRun(paraId, 0, L_FALSE), setEndText);
  for (_LS_COUNTRANGE run;; visit(run)) {
    // A run has no id, so this flag ends the walk instead.
    bool isRun = false;
    reporter.Check(L_LPNextTextRun(paraId, &run, &isRun), nextText);
    if (!isRun) return;
  }
}
