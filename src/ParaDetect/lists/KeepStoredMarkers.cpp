#include "ParaDetect/lists/KeepStoredMarkers.h"

#include <optional>

#include "Nupa/base/NodeTree.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "ParaDetect/TextTree.h"
#include "ParaDetect/lists/FindBullets.h"

namespace {

bool KeepsItsMarker(const NupaLTextLine& line) {
  return HasValidBullet(line) && line.m_bullets.front().type == line.stored.marker;
}

void KeepStoredMarker(NupaLTextLine& line) {
  if (line.stored.marker == L_BULT_NONE || KeepsItsMarker(line)) return;
  std::optional<PDBullets> marker = RecogniseMarker(line, line.stored.marker);
  if (!marker) return;
  line.m_bullets = {std::move(*marker)};
  line.HasBullet = line.m_bullets.front().origRect.right;
  line.WasBulletOrNumbering = true;
}

}  // namespace

void KeepStoredMarkers(const NodeList& nodes) {
  for (const NupaNodePtr& node : nodes) {
    if (!node) continue;
    for (const Ref<NupaLTextLine>& line : CollectNodes<NupaLTextLine>(*node)) KeepStoredMarker(*line);
  }
}
