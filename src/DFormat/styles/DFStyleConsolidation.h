// Merges paragraph styles across pages: add them all, compute, then ask for each one's cluster and that cluster's
// style.
#pragma once

#include <map>
#include <optional>

#include "DFormat/logdoc/DocStyleKeys.h"
#include "DFormat/styles/DFStyleFinderParFormat.h"

class DFStyleConsolidation {
 public:
  // Both report their own failures. The character style may be null.
  RECERR AddParaFormat(LS_OBJID styleId, const NupaParaFormat& format, uint32_t weight,
                       const Ref<NupaDCharStyle>& charStyle);
  RECERR Compute();

  // Nothing for an id that was not added; the highest cluster for one that was added more than once.
  std::optional<int32_t> GetPageCluster(LS_OBJID styleId) const;
  ParagraphStyle GetConsolidatedFormat(int32_t cluster);

 private:
  const DFStyleConsCharFormat* CharElementOf(const Ref<NupaDCharStyle>& charStyle);

  std::map<Ref<NupaDCharStyle>, DFStyleConsCharFormat> m_charElements;
  std::map<const DFStyleConsCharFormat*, Ref<NupaDCharStyle>> m_charStyles;
  DFConsClusterer m_clusterer;
  std::map<LS_OBJID, int32_t> m_styleClusters;
};
