// The line numbers in the margin of pleading paper, for one header/footer pass. They leave the body for the header; the
// pages that are numbered alike are shifted until their numbers line up, and share those of the best page among them.
//
// The calls come in the order of their declarations.
#pragma once

#include <map>
#include <memory>

#include "DFormat/core/CPageInfo.h"
#include "DFormat/pleading/CPleadingNumPgInfo.h"
#include "DFormat/pleading/NumberMatching.h"

class CDocFormatter;
class HFList;
struct HFListEntry;

class CPleadingNumbers {
 public:
  explicit CPleadingNumbers(CDocFormatter& formatter) : m_formatter(formatter) {}

  // Clusters the pages that have line numbers. A failure of the store is thrown.
  void Compute();
  // Makes the numbers paragraphs of their page's header. Afterwards each header of the list has one kind of numbering.
  void CollectNumberParas(HFList& list);
  // A failure is reported, and costs only the rest of its cluster.
  void SetDisplacements();
  // Copies the best numbers of the header's cluster onto the page, and adds their records to `copies`. False when there
  // are none, or after a failure, which is reported.
  bool CopyClusterDocHeader(const HFListEntry& entry, LS_OBJID physPageId, LS_OBJID logPageId, DFParaInfoMap& copies);

  // Both give `CPleadingNumPgInfo::kNoCluster` when there is none. That of a header is that of its first page.
  int32_t GetPageCluster(LS_OBJID pageId) const;
  int32_t GetHeaderCluster(const HFListEntry& entry) const;

 private:
  using Cluster = CCluster<CPleadingNumPgInfo>;

  bool SetDisplacement(int32_t clusterIndex);
  void DisplacePages(const Cluster& cluster, const CPleadingNumPgInfo& best);
  TextVariants FindTextVariants(const Cluster& cluster, const CPleadingNumPgInfo& best) const;
  // The paragraph that has the text which most pages show in place of this one's; else the paragraph itself.
  LS_OBJID FindReplacement(int32_t clusterIndex, const DFParaInfo& para) const;

  CDocFormatter& m_formatter;
  std::unique_ptr<CPleadingNumPgInfoConsClusterer> m_clusterer;
  std::map<LS_OBJID, const CPleadingNumPgInfo*> m_pageInfos;
  // By cluster.
  std::map<int32_t, const CPleadingNumPgInfo*> m_bestPages;
  std::map<int32_t, TextVariants> m_textVariants;
};
