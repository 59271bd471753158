#include "DFormat/styles/DFStyleConsolidation.h"

#include "DFormat/styles/KnownFormats.h"
#include "Nupa/logical/NupaDCharStyle.h"

namespace {

constexpr DFReporter kReporter("DFormat/DFStyleConsolidation");

}  // namespace

const DFStyleConsCharFormat* DFStyleConsolidation::CharElementOf(const Ref<NupaDCharStyle>& charStyle) {
  if (!charStyle) return nullptr;
  const DFStyleConsCharFormat* element = &m_charElements.try_emplace(charStyle, *charStyle).first->second;
  m_charStyles.try_emplace(element, charStyle);
  return element;
}

RECERR DFStyleConsolidation::AddParaFormat(LS_OBJID styleId, const NupaParaFormat& format, uint32_t weight,
                                           const Ref<NupaDCharStyle>& charStyle) {
  return kReporter.Guard(kStyleFinderFailures, [&] {
    DFStyleConsParFormat element(format);
    element.weight = weight;
    element.styleId = styleId;
    element.consCharStyle = CharElementOf(charStyle);
    m_clusterer.AddElements(element);
  });
}

RECERR DFStyleConsolidation::Compute() {
  return kReporter.Guard(kStyleFinderFailures, [&] {
    m_clusterer.Compute();
    m_styleClusters.clear();
    for (int32_t number = 0; number < std::ssize(m_clusterer.m_clusters); ++number) {
      for (const DFStyleConsParFormat* member : m_clusterer.m_clusters[number])
        m_styleClusters[member->styleId] = number;
    }
  });
}

std::optional<int32_t> DFStyleConsolidation::GetPageCluster(LS_OBJID styleId) const {
  const auto entry = m_styleClusters.find(styleId);
  return entry == m_styleClusters.end() ? std::nullopt : std::optional(entry->second);
}

ParagraphStyle DFStyleConsolidation::GetConsolidatedFormat(int32_t number) {
  auto& cluster = m_clusterer.m_clusters.at(number);
  if (!cluster.UpdateRepresentative()) return {};
  const DFStyleConsCharFormat* charElement = cluster.m_repr.consCharStyle;
  return {cluster.m_repr, charElement != nullptr ? m_charStyles.at(charElement) : nullptr};
}
