/*
 * Sorts paragraph formats given by id into clusters and tells how each one differs from its
 * cluster's representative. The formats are added first, then Compute clusters and judges them,
 * and the two getters read the result.
 */
#include "DFormat/styles/ParaStyleFinder.h"

namespace {

constexpr DFReporter kReporter(kDFStyleSource);
constexpr DFFailureTexts kFailures{"DocFormatter - ParaStyleFinder : Dorvu Error !!!",
                                   "DocFormatter - ParaStyleFinder : Internal Error !!!",
                                   "DocFormatter - ParaStyleFinder : Generic Error !!!"};

}  // namespace

RECERR ParaStyleFinder::AddParaFormat(int32_t id, const NupaParaFormat& format, uint32_t weight) {
  // Counted per format and not by weight, because JudgeCluster compares this total with the number
  // of members.
  ++m_formatCount;
  return kReporter.Guard(kFailures, [&] { m_clusterer.AddElements(DFStyleFinderParFormat(format, id, weight)); });
}

RECERR ParaStyleFinder::Compute(const KnownParaFormats& knownParaFormats) {
  return kReporter.Guard(kFailures, [&] {
    m_clusterer.Compute();
    m_clusterOfId.clear();
    for (const auto& element : m_clusterer.m_elements) m_elementOfId.try_emplace(element.paraNumber, &element);
    m_turnedDown.assign(m_clusterer.m_clusters.size(), false);
    // Runs from the last cluster to the first, and try_emplace keeps the first entry, so an id in
    // several clusters belongs to the latest that qualifies.
    for (auto index = static_cast<int32_t>(m_turnedDown.size()); index-- > 0;) JudgeCluster(index, knownParaFormats);
  });
}

void ParaStyleFinder::JudgeCluster(int32_t index, const KnownParaFormats& known) {
  auto& cluster = m_clusterer.m_clusters[index];
  if (!cluster.UpdateRepresentative() || cluster.m_repr.set == 0) return;
  if (IsLargeCluster(cluster.size(), m_formatCount) || IsNearKnownFormat(cluster.m_repr, known)) {
    for (const DFStyleFinderParFormat* member : cluster) m_clusterOfId.try_emplace(member->paraNumber, index);
  } else {
    // Without known formats there is nothing to be unlike, so a small cluster is then not turned
    // down, though its ids still get no difference.
    m_turnedDown[index] = !known.empty();
  }
}

std::optional<ParaStyleFinder::ParaDiff> ParaStyleFinder::GetParaDiff(int32_t id) {
  const auto entry = m_clusterOfId.find(id);
  if (entry == m_clusterOfId.end()) return std::nullopt;
  return ParaDiff{entry->second, DiffParaFormat(*m_elementOfId.at(id), GetRepresentative(entry->second).format)};
}

ParaStyleFinder::Representative ParaStyleFinder::GetRepresentative(int32_t index) {
  auto& cluster = m_clusterer.m_clusters.at(index);
  return {cluster.UpdateRepresentative() ? cluster.m_repr : NupaParaFormat(), m_turnedDown.at(index)};
}
