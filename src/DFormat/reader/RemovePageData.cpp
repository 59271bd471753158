#include "DFormat/reader/RemovePageData.h"

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/logdoc/CLogDoc.h"
#include "DFormat/reader/PageWithdrawal.h"

namespace {

constexpr char kOperation[] = "CDocFormatter::RemovePageData";

}  // namespace

PageInfoMap::iterator RemovePageData(CDocFormatter& formatter, PageInfoMap::iterator position) {
  const DFTrace trace(kDFFormatterSource, kOperation);
  // A record that is marked for removal no longer knows its id.
  auto& [pageId, page] = *position;
  try {
    // The pages that share headers and footers with this one are marked before it is detached,
    // since the detachment breaks the link between them.
    MarkRelativePages(formatter, pageId);
    DetachFromHdrFooters(trace, formatter, pageId);
    WithdrawUses(*formatter.m_logDoc, page, Withdrawal::AllObjects);
  } catch (RECERR) {
    trace.ReportCaught(kIgnoredPageFailures);
  } catch (const CDFError&) {
    trace.ReportCaught(kIgnoredPageFailures);
  }
  // The record goes even if a step above failed. A caller that loops over the map must go on from
  // the returned position, as the old one is no longer valid.
  return formatter.m_pageMap.erase(position);
}

void RemovePageData(CDocFormatter& formatter, LS_OBJID pageId) {
  DFTrace trace(kDFFormatterSource, kOperation);
  const auto position = formatter.m_pageMap.find(pageId);
  if (position == formatter.m_pageMap.end()) return;
  trace.OmitEnd();
  RemovePageData(formatter, position);
}
