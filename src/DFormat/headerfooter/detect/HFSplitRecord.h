// A paragraph that detection has taken line by line, with the lines that are header or footer text and the others.
#pragma once

#include <list>
#include <vector>

#include "DFormat/core/DFParaInfo.h"

class CPageInfo;

struct HFSplitRecord {
  // The lines of each kind, merged. The id is the paragraph's, or null when there is no such line.
  DFParaInfo hfPara;
  DFParaInfo newPara;
  // For each line of `hfPara`: its last text line in the store, its range and its logical rectangle.
  std::vector<LS_OBJID> hfIds;
  std::vector<_LS_COUNTRANGE> hfRanges;
  std::vector<tagRECT> hfRects;
  // The same for `newPara`.
  std::vector<LS_OBJID> newIds;
  std::vector<_LS_COUNTRANGE> newRanges;
  std::vector<tagRECT> newRects;
  CPageInfo* pageInfo = nullptr;
  bool isHeader = false;
};

using HFSplitList = std::list<HFSplitRecord>;
