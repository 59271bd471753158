// What several of the frame steps ask about the content of a container.
#pragma once

#include <vector>

#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/NupaLRuleLine.h"
#include "Nupa/layout/SideLists.h"

class CROD;

// The nearest frames below the container.
inline std::vector<Ref<NupaLFramed>> NestedFrames(const NupaNode& container) {
  return NodesOf<NupaLFramed>(CollectContent(container, {NodeType::Frame}));
}

// Exactly vertical: a slanted line is not.
inline bool IsPlumb(const Ref<NupaLRuleLine>& line) { return line->m_startPosition.x == line->m_endPosition.x; }

// The page allows tables to be detected, also with such pictures as the container holds.
bool MayBecomeTable(const CROD& rod, const NupaNode& container);

// The end of the run of nodes that each start above the lowest edge so far; `first` itself if that has no height.
NodePosition EndOfBand(NodePosition first, NodePosition end);
