#include "DFormat/core/DFProgress.h"

#include <algorithm>

#include "morvat/Formatter.h"

DFProgressShares DFProgressShares::For(uint32_t formatFlags) {
  const bool styles = formatFlags & DFM_StyleConsolidation;
  const bool headers = formatFlags & DFM_HeaderFooter;
  const bool margins = formatFlags & DFM_MarginConsolidation;
  const bool headings = formatFlags & DFM_HeadingConsolidation;

  // Weights first: each stands for the time that its step takes.
  DFProgressShares shares{.start = 10, .reading = 15, .preprocess = 5};
  shares.styles = styles ? 7 : 2;
  shares.headerFooter = headers ? (margins ? 20 : 15) : 5;
  shares.margins = margins ? (headers ? 17 : 12) : 2;
  shares.headings = headings ? 12 : 2;
  shares.postprocess = headers ? 7 : 2;
  int weightSum = styles ? 15 : 5;  // of finishing, which then gets what the others leave

  uint16_t* const scaled[] = {&shares.start,        &shares.reading, &shares.preprocess, &shares.styles,
                              &shares.headerFooter, &shares.margins, &shares.headings,   &shares.postprocess};
  for (const uint16_t* weight : scaled) weightSum += *weight;
  shares.finish = DFProgress::kComplete;
  for (uint16_t* share : scaled) {
    *share = *share * DFProgress::kComplete / weightSum;
    shares.finish -= *share;
  }
  return shares;
}

void DFProgress::OpenRange(uint32_t steps, uint16_t from, uint16_t to) {
  total = steps;
  count = 0;
  stop = false;
  start = from;
  end = to;
  SetPosition(start);
}

void DFProgress::SetPosition(uint32_t position) {
  last = static_cast<int32_t>(position);
  if (callback(last, context) != 0) stop = true;
  if (stop) throw RECERR::Stopped;
}

void ReportProgress(DFProgress& progress, uint32_t steps) {
  // A segment of no steps has nothing to share out, and its position would divide by zero.
  if (progress.total == 0) return;
  progress.count = std::min(progress.count + steps, progress.total);
  const uint32_t position = progress.start + (progress.end - progress.start) * progress.count / progress.total;
  if (static_cast<int32_t>(position) > progress.last && !progress.quiet) progress.SetPosition(position);
}
