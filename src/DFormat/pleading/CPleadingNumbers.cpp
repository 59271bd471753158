/*
 * Groups the numbered pages into clusters and answers which cluster a page or header belongs to.
 * Compute must run before the lookups, which give no cluster until then.
 */
#include "DFormat/pleading/CPleadingNumbers.h"

#include "DFormat/core/CDocFormatter.h"
#include "DFormat/headerfooter/detect/HFList.h"

void CPleadingNumbers::Compute() {
  // These maps point to elements of the old clusterer or use its cluster indexes, so they are
  // emptied along with it.
  m_pageInfos.clear();
  m_bestPages.clear();
  m_textVariants.clear();
  m_clusterer = std::make_unique<CPleadingNumPgInfoConsClusterer>();

  for (const CPageInfo* page : m_formatter.PagesInOrder()) {
    CPleadingNumPgInfo info;
    info.pageId = page->m_pageheaderId;
    for (const DFParaInfo& para : page->m_tempparas) {
      // The address is kept for the later steps, so the records of `m_tempparas` must stay where
      // they are until those are done.
      if (para.inLineNumbers) info.paras.push_back(&para);
    }
    if (info.paras.empty()) continue;
    info.ScanPage();
    m_clusterer->AddElements(info);
  }
  m_clusterer->Compute();

  for (int32_t index = 0; index < std::ssize(m_clusterer->m_clusters); ++index) {
    for (CPleadingNumPgInfo* member : m_clusterer->m_clusters[index]) {
      member->clusterIndex = index;
      m_pageInfos.try_emplace(member->pageId, member);
    }
  }
}

int32_t CPleadingNumbers::GetPageCluster(LS_OBJID pageId) const {
  const auto info = m_pageInfos.find(pageId);
  return info == m_pageInfos.end() ? CPleadingNumPgInfo::kNoCluster : info->second->clusterIndex;
}

int32_t CPleadingNumbers::GetHeaderCluster(const HFListEntry& entry) const {
  if (!entry.isHeader || entry.pages.empty()) return CPleadingNumPgInfo::kNoCluster;
  // CollectNumberParas splits a header where the cluster changes, which lets the first page speak
  // for the rest.
  return GetPageCluster(entry.pages.begin()->pageId);
}
