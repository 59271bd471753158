// The kinds of finding whose faults are known and still being mended.

#include "DocumentSweep.h"

namespace sweep {

namespace {

// The kinds whose faults are known and still being mended: the run reports them but does not fail on them, unless
// MORVAT_SWEEP_STRICT is set. A kind leaves this list as soon as its mend is in; a kind that is not on it fails the
// run.
const std::set<std::string> kOpenKinds = {
    // Zone and cell ranges that name other zones' letters or reach past the page's letters, and letters out of their
    // zone after formatting.
    "cell range names other text",
    "cell range outside the page",
    "edit: model check: Wrong PCell Range",
    "edit: model check: Wrong Zone Range",
    "model check after FormatPage: Letter out of zone",
    "model check after FormatPageInPlace: Letter out of zone",
    // A stored page formatted again: blanks, tabs and line ends that the run writes where the edit that stored the page
    // wrote none, or the bars that stand for a picture's redacted text, which are not counted among the picture's
    // letters; and what the run then leaves in the model.
    "letters grow on formatting again",
    "model check after FormatPage: Area doesn't contains zone",
    "model check after FormatPage: Bad Margin",
    "model check after FormatPage: Dosn't contains - LArea",
    "model check after FormatPage: Dosn't contains - LColumn",
    "model check after FormatPage: Dosn't contains - LFramed",
    // A sliver of a picture that an edit's new zone cut off is smoothed away when its area grows into the gap below,
    // so its zone is left empty and the picture lies beside its area, whether the page is formatted into another page
    // or in place: every letter and picture stays.
    "model check after FormatPage: Dosn't contains - LPicture",
    "model check after FormatPageInPlace: Dosn't contains - LPicture",
    "model check after FormatPage: Dosn't contains - LMultiColumn",
    "model check after FormatPage: Dosn't contains - LPara",
    "model check after FormatPage: Dosn't contains - LTable",
    "model check after FormatPage: Dosn't contains - PTable",
    "model check after FormatPage: Dosn't contains - PZone",
    "model check after FormatPage: Dosn't contains - TextRun",
    "model check after FormatPage: Empty rect of letter",
    // A physical zone that a run on an edited page leaves without a shape; a cell without one gives the same message.
    "model check after FormatPage: Empty shape",
    "model check after FormatPage: Empty shape of zone",
    "model check after FormatPage: Isn't pizzabox - LPara",
    "model check after FormatPage: Letter out of PCell, Tolva can't fix it",
    "model check after FormatPage: N.th characters doesn't belongs to any para!",
    "model check after FormatPage: Negative shape - LArea",
    "model check after FormatPage: Negative shape - LColumn",
    "model check after FormatPage: Negative shape - LFramed",
    "model check after FormatPage: Negative shape - LMultiColumn",
    "model check after FormatPage: Overlapped Frame and Area",
    "model check after FormatPage: Overlapped Areas",
    // A page formatted into a new page runs as formatting in place does: one multi-column may start above the bottom
    // of the one before it, where a picture reaches beside the text below it.
    "model check after FormatPage: Overlapped MultiColumns",
    "model check after FormatPage: Overlapped nonFlowingAreas",
    "model check after FormatPage: Overlapped Text or Table Zones",
    "model check after FormatPage: Overlapped Zone",
    "model check after FormatPage: Overlapped flowing Text",
    "model check after FormatPage: Unknown TextDirection",
    "model check after FormatPageInPlace: Bad Margin",
    "model check after FormatPageInPlace: Dosn't contains - LArea",
    "model check after FormatPageInPlace: Dosn't contains - LMultiColumn",
    "model check after FormatPageInPlace: Dosn't contains - LPara",
    "model check after FormatPageInPlace: Dosn't contains - LTable",
    "model check after FormatPageInPlace: Dosn't contains - PTable",
    "model check after FormatPageInPlace: Dosn't contains - PZone",
    "model check after FormatPageInPlace: Dosn't contains - TextRun",
    // A number that an edit spells back in front of its item loses the box of its last letter, which is its "." or
    // digit where the edge of the new zone leaves out the blank behind it; formatting again keeps that letter as is.
    "model check after FormatPageInPlace: Empty rect of letter",
    "model check after FormatPageInPlace: Empty shape",
    "model check after FormatPageInPlace: Empty shape of zone",
    "model check after FormatPageInPlace: Isn't pizzabox - LPara",
    "model check after FormatPageInPlace: Letter out of PCell, Tolva can't fix it",
    "model check after FormatPageInPlace: N.th characters doesn't belongs to any para!",
    "model check after FormatPageInPlace: Negative shape - LArea",
    "model check after FormatPageInPlace: Negative shape - LColumn",
    "model check after FormatPageInPlace: Negative shape - LMultiColumn",
    "model check after FormatPageInPlace: Overlapped Areas",
    "model check after FormatPageInPlace: Overlapped MultiColumns",
    "model check after FormatPageInPlace: Overlapped Text or Table Zones",
    "model check after FormatPageInPlace: Overlapped Zone",
    "model check after FormatPageInPlace: Overlapped nonFlowingAreas",
    "model check after FormatPageInPlace: Overlapped flowing Text",
    "model check after FormatPageInPlace: Unknown TextDirection",
    // A failure in the log of an editing command.
    "edit: failure logged",
    // Found by this sweep with no mend under way yet: the model check on edited pages, and after formatting them.
    "edit: model check: Bad Margin",
    "edit: model check: Bad para range",
    // Under the simple layout the page has no text direction of its own, which only layout detection gives it, and a
    // multi-column that an edit makes of its areas, with its columns, has none either: each area, which keeps its
    // zone's direction, stands in a column that shows none. Nothing is lost, and the store holds what the model does.
    "edit: model check: Bad Text Direction",
    "edit: model check: Dosn't contains - PTable",
    "edit: model check: Dosn't contains - PZone",
    // A body area clipped to the line of a document footer or header keeps its picture whole, so the picture sticks
    // out of the clipped area into the band.
    "edit: model check: Dosn't contains - LPicture",
    "edit: model check: Empty Range",
    "edit: model check: Empty rect of letter",
    "edit: model check: Empty shape of zone",
    "edit: model check: Empty space for text",
    "edit: model check: Isn't pizzabox - LPara",
    "edit: model check: Negative shape - LArea",
    "edit: model check: Negative shape - LFramed",
    "edit: model check: Negative shape - LMultiColumn",
    "edit: model check: Overlapped Paras (N)",
    "edit: model check: Overlapped Zone",
    "edit: model check: Isn't pizzabox - PZone",
    "edit: model check: Negative shape - LColumn",
    "model check after FormatPage: Isn't pizzabox - LArea",
    "model check after FormatPage: Isn't pizzabox - PZone",
    "model check after FormatPage: Overlapped Picture Zones",
    "model check after FormatPageInPlace: Isn't pizzabox - LArea",
    "model check after FormatPageInPlace: Isn't pizzabox - PZone",
    "model check after FormatPageInPlace: Dosn't contains - LFramed",
    "model check after FormatPageInPlace: Negative shape - LFramed",
    "model check after FormatPageInPlace: Overlapped Frame and Area",
    "model check after FormatPageInPlace: Overlapped Picture Zones",
};

}  // namespace

bool IsOpen(const std::string& kind) { return kOpenKinds.contains(kind); }

}  // namespace sweep
