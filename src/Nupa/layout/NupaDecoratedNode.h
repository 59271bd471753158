// What areas and frames have in common: they can be seen (border, colour, shadow), keep text at a distance, and may be
// anchored. `node.As<NupaDecoratedNode>()` on a `Ref` matches both.
#pragma once

#include "Nupa/base/NupaNode.h"

class SideEdge;

class NupaDecoratedNode : public NupaNode {
 public:
  void LoadLinks() override;
  void UnsupportedStoreOp() override;

  void ChangeOrientation(_LE_ROTATION turn, _LS_SIZE pageSize) override;
  _LE_TEXTDIRECTION GetTextDirection() const override { return m_txtDirection; }
  // The box grown by the distances from text.
  tagRECT OuterBox() const;
  // Cuts the distances from text back so that the outer box stays within the bounds.
  void LimitDistancesTo(const tagRECT& bounds);

  // Some side has a border line.
  bool HasDecoration() const override;
  _LS_BORDER GetBorders() const override { return m_border; }
  uint32_t GetBackgroundColor() const override { return m_backgroundColor; }
  void SetBackgroundColor(uint32_t color) override { m_backgroundColor = color; }

  _LS_BORDER m_border;
  uint32_t m_backgroundColor = L_C_DefBackground;
  _LS_SHADOW m_shadow;
  _LS_PATTERN m_pattern;
  _LS_ROUNDCORNER m_roundCorner;
  _LS_MARGIN m_distfromtext;
  _LE_TEXTDIRECTION m_txtDirection = L_TD_NOSET;

 protected:
  // Moving a visible edge far would change the page's looks, so such growth goes into the distance from text.
  bool GrowsByDistance(int32_t delta) const;
  // Moves the node's own edge, or adds the growth to the distance from text. Returns how far the edge moved.
  int32_t ExtendOwnSide(SideEdge side, int32_t delta);
  NupaShape ShapeWithDistances() const;
  void CheckDistanceFromText(CheckList& findings);
};
