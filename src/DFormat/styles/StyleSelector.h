// Collects the formats of a document's paragraphs and runs, page by page, into one clusterer for each kind of style.
// Paragraphs that continue each other wait until their whole chain is known, and are then treated as one text.
#pragma once

#include <array>
#include <map>
#include <vector>

#include "DFormat/styles/DFStyleType.h"
#include "DFormat/styles/RankedClusterer.h"

class CLogDoc;
class CPageInfo;

struct LinkedParaInfo {
  LS_OBJID prevId;
  LS_OBJID nextId;
  LS_OBJID headId;  // the first paragraph of its chain, once that is known
  LS_OBJID pageId;  // its own logical page
  DFParaInfo* paraInfo = nullptr;
  DFStyleType styleType = DST_None;
  bool visited = false;
  DFStyleFinderParFormat2* element = nullptr;  // once its chain is complete

  // What the style assignment has chosen for it.
  ParaRepr* style = nullptr;
  CharRepr* styleData = nullptr;
};

using LinkedParaMap = std::map<LS_OBJID, LinkedParaInfo>;

class StyleSelector {
 public:
  // The mode is made of DFM_ flags.
  StyleSelector(CLogDoc& document, uint32_t mode) : m_logdoc(document), m_mode(mode) {}

  void SelectPageStyles(CPageInfo& page);
  // Collects the chains that have become complete.
  void ProcessLinkedParas();

  // By `DFStyleType`.
  std::array<RankedParaClusterer, kStyleTypeCount> m_paraClusterers;
  std::array<RankedCharClusterer, kStyleTypeCount> m_charClusterers;
  LinkedParaMap m_linkedParas;

 private:
  using Chain = std::vector<LinkedParaInfo*>;

  bool UsesCrossRefs() const;
  DFStyleType ParaStyleType(const CPageInfo& page, const DFParaInfo& para) const;

  // Body-text runs go to `local`, all others to the clusterer of their type.
  void CollectRunFormats(DFCharFindClusterer2& local, LS_OBJID paraId, DFStyleType paraType);
  // Collects the runs of a paragraph or chain. Only body text has a dominant format; otherwise the result is null.
  DFStyleFinderCharFormat2* AddDominantCharFormat(const std::vector<LS_OBJID>& paraIds, DFStyleType type);
  DFStyleFinderParFormat2* AddParaElement(LS_OBJID pageId, DFStyleFinderCharFormat2* dominant, DFStyleType type,
                                          DFParaInfo& para);

  // Null, and empty, while a member is missing.
  LinkedParaInfo* FindHead(LinkedParaInfo& member);
  Chain WalkChain(LinkedParaInfo& head);
  void AddLinkedParaElements(const Chain& chain);

  CLogDoc& m_logdoc;
  uint32_t m_mode;
};

// Takes out of the clustering what says more about the text around a paragraph than about its style.
void ApplyIgnoreRules(DFStyleFinderParFormat2& element);
