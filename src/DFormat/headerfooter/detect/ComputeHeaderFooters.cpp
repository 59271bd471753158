/*
 * Runs the whole detection under a guard that turns failures into a reported error code. The
 * setting chooses one of the two computations, and both work on the same consolidation and fill
 * the same list.
 */
#include "DFormat/headerfooter/detect/ComputeHeaderFooters.h"

#include "DFormat/headerfooter/detect/Computations.h"
#include "DFormat/headerfooter/detect/HFSettings.h"
#include "DFormat/headerfooter/detect/HFTrace.h"
#include "DFormat/headerfooter/detect/SplitParas.h"
#include "Util/DFTrace.h"

namespace {

constexpr DFReporter kReporter(kHFSource);
constexpr DFFailureTexts kDetectionFailures{"DocFormatter - HeaderFooter : Dorvu Error !!!",
                                            "DocFormatter - HeaderFooter : Internal Error !!!",
                                            "DocFormatter - HeaderFooter : Generic Error !!!"};

}  // namespace

RECERR ComputeHeaderFooters(std::span<const LS_OBJID> pageIds, PageInfoMap& pageMap, HFList& list,
                            HFSplitList& splitList, DFProgress* progress, const std::set<LS_OBJID>& alsoCompared) {
  return kReporter.GuardPass(kDetectionFailures, [&] {
    // Lives inside the guarded call, so its destructor unmasks the candidates before the function
    // returns, even when something is thrown.
    CHeaderFooterConsolidation consolidation(pageIds, pageMap, progress, alsoCompared);
    sts_hfNewComp ? Compute2(consolidation, list) : Compute(consolidation, list);
    if (kHFTrace.IsOn(1)) LogHFListPageIds("HF List - After Compute:", list);
    // The split paragraphs are held by the consolidation and have to be moved out before it is
    // destroyed.
    MoveOutAllSplitParas(consolidation, splitList);
    if (IsHFDumpOn(1)) DumpHeaderFooterPerPage("After Compute", consolidation.m_records);
  });
}
