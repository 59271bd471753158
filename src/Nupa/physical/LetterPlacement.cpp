/*
 * Compares the page letters in a node's range with the node's shape and adds a finding for each
 * mismatch.
 */
#include "Nupa/physical/LetterPlacement.h"

#include "Nupa/base/Letters.h"
#include "Nupa/physical/NupaPhysPage.h"

void CheckLetterPlacement(const NupaNode& node, const LetterPlacementFindings& texts, CheckList& findings) {
  const Ref<NupaPhysPage> page = node.FindAncestor<NupaPhysPage>();
  const auto [low, high] = node.m_Range;
  if (!page || low < 0 || low >= high) return;

  bool reportOutside = true;
  for (const _LS_LETTER& letter : page->m_letterArray.Slice(low, high)) {
    // Letters without a box are handled first, so they are never reported as outside.
    if (letter.Rect() == tagRECT{}) {
      if (!IsWhitespaceCode(letter.charCode)) ReportCheckError(findings, "Empty rect of letter", node.Self());
    } else if (reportOutside && !Covers(node.m_shape, letter.Rect())) {
      ReportCheckError(findings, texts.outside, node.Self());
      // With outsideOnce set, the first letter outside silences the later ones; missing boxes are
      // still reported.
      reportOutside = !texts.outsideOnce;
    }
  }
  if (high > page->m_letterArray.Count()) ReportCheckError(findings, texts.beyondPage, node.Self());
}
