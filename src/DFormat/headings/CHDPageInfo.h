// Heading detection's record of one page.
#pragma once

#include <map>

#include "DFormat/headings/CHDParaInfo.h"
#include "DFormat/headings/HeadingCandidates.h"

// The font sizes of the paragraphs outside tables, weighted by the lengths of their texts.
struct CHDStats {
  void AddSizes(double sizeSum, uint64_t length);
  // Once the average is final.
  void AddDeviation(const CHDParaInfo& para);
  void Dump(int pageNumber) const;

  double sum = 0;
  uint64_t num = 0;
  double avg = 0;
  double vsum = 0;
  uint64_t vnum = 0;
  double var = 0;
  double stddev = 0;
};

struct CHDPageInfo {
  void Clear();
  // Evaluates the objects, in place of those that it has.
  void AddObjectInfos(const HDObjRefList& list, HDBulletCounter& bullets);
  // Rejects the lines of a table of contents, and a lone paragraph that goes on from the page before.
  void FilterTOC();

  HeadingList Paragraphs() const;
  bool AreNeighbours(const CHDObjInfo& first, const CHDObjInfo& second) const;

  CHDStats m_stats;
  std::vector<std::unique_ptr<CHDObjInfo>> m_objects;  // in reading order
  int32_t m_medianFontSize = 0;                        // of its body text
  _LE_ALIGNMENT m_alignment = L_ALIGN_NOSET;           // the dominant one
  uint32_t m_pageNumber = 0;                           // its position in the document, from 1
};

// By the page field of the ids.
using HDPageMap = std::map<uint16_t, CHDPageInfo>;
