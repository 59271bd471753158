// Judges one way of splitting a frame's children into a header, a body and a footer.
#pragma once

#include "ReadOrder/tables/HeaderFooterScore.h"

class CROD;

// Each from top to bottom.
struct HeaderFooterSplit {
  NodeList top;
  NodeList middle;
  NodeList bottom;
};

// The score and the penalty of an empty side are `kNoGroup`.
struct HeaderFooterVerdicts {
  HeaderFooterVerdict top;
  HeaderFooterVerdict bottom;
};

// Changes nothing but the statistics of the frame's nodes. A hopeless side ends the analysis before anything is scored.
HeaderFooterVerdicts AnalyseHeaderFooterCandidates(const CROD& rod, NupaLFramed& frame, const HeaderFooterSplit& split);
