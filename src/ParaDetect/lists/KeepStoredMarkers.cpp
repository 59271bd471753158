#include "ParaDetect/lists/KeepStoredMarkers.h"

#include <optional>

#include "Nupa/base/NodeTree.h"
#include "Nupa/logical/NupaLTextLine.h"
#include "ParaDetect/StoredPage.h"
#include "ParaDetect/TextTree.h"
#include "ParaDetect/lists/FindBullets.h"

namespace {

// The marker that the line showed: the stored page's, or the one that an edit spelled back in front of it.
_LE_BULLETTYPE ShownMarker(const NupaLTextLine& line) {
  return line.stored.marker != L_BULT_NONE ? line.stored.marker : line.m_spelledMarker;
}

bool KeepsItsMarker(const NupaLTextLine& line) {
  return HasValidBullet(line) && line.m_bullets.front().type == ShownMarker(line);
}

// A stored paragraph holds the line, and the page showed no marker at its start: what this run would take for one, a
// number such as "5." or "III." at a paragraph's start, is text that the page showed.
void TakeBackNewMarker(NupaLTextLine& line) {
  if (!StoredPage::HoldsLine(line) || line.m_bullets.empty()) return;
  line.m_bullets.clear();
  line.HasBullet = 0;
  line.WasBulletOrNumbering = false;
}

void KeepStoredMarker(NupaLTextLine& line) {
  const _LE_BULLETTYPE shown = ShownMarker(line);
  if (shown == L_BULT_NONE) {
    TakeBackNewMarker(line);
    return;
  }
  if (KeepsItsMarker(line)) return;
  std::optional<PDBullets> marker = RecogniseMarker(line, shown);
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
