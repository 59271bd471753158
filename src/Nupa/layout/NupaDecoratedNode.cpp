/*
 * Turns a node's border, shadow, corner marks and distances from text along with its box, and
 * decides where growth of a side goes. The distances in `m_distfromtext` are the shared state:
 * `OuterBox` and `ShapeWithDistances` add them to the node's geometry, `LimitDistancesTo` cuts
 * them back, and `ExtendOwnSide` grows them in place of a visible edge.
 */
#include "Nupa/layout/NupaDecoratedNode.h"

#include "Nupa/diag/NodeCheck.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/geometry/Orientation.h"
#include "Nupa/layout/SideEdge.h"
#include "Nupa/layout/StoreAnchor.h"

namespace {

constexpr int32_t kMaxVisibleEdgeMove = 150;  // twips

}  // namespace

void NupaDecoratedNode::LoadLinks() { ResolveAnchor(*this); }

void NupaDecoratedNode::UnsupportedStoreOp() { throw RECERR::NeverSupported; }

// The applied turn is worked out before the base class runs, so that it is measured from the
// orientation the node had on entry.
void NupaDecoratedNode::ChangeOrientation(_LE_ROTATION turn, _LS_SIZE pageSize) {
  const _LE_ROTATION applied = AppliedTurn(turn, m_orientation);
  NupaNode::ChangeOrientation(turn, pageSize);
  RotateBorderSet(m_border, applied);
  RotateSideFlag(m_shadow.side, applied);
  RotateSideMask(m_roundCorner.corners, applied);
  RotateMargins(m_distfromtext, applied);
}

tagRECT NupaDecoratedNode::OuterBox() const {
  return {Box().left - m_distfromtext.left, Box().top - m_distfromtext.top, Box().right + m_distfromtext.right,
          Box().bottom + m_distfromtext.bottom};
}

// Distances only shrink here. With the box's left at 100, the bounds' left at 80 and a distance of
// 50, the distance becomes 20; one of 15 stays.
void NupaDecoratedNode::LimitDistancesTo(const tagRECT& bounds) {
  m_distfromtext.top = std::min(m_distfromtext.top, Box().top - bounds.top);
  m_distfromtext.bottom = std::min(m_distfromtext.bottom, bounds.bottom - Box().bottom);
  m_distfromtext.right = std::min(m_distfromtext.right, bounds.right - Box().right);
  m_distfromtext.left = std::min(m_distfromtext.left, Box().left - bounds.left);
}

bool NupaDecoratedNode::HasDecoration() const {
  return m_border.top.type != L_LINE_NONE || m_border.bottom.type != L_LINE_NONE || m_border.left.type != L_LINE_NONE ||
         m_border.right.type != L_LINE_NONE;
}

bool NupaDecoratedNode::GrowsByDistance(int32_t delta) const { return delta > kMaxVisibleEdgeMove && StandsOut(*this); }

// A growth of 200 on a visible side with a distance of 100 makes the distance 300 and returns 0,
// so the caller knows that the edge stayed. A step of 150 or less, or a shrinking one, moves the
// edge itself.
int32_t NupaDecoratedNode::ExtendOwnSide(SideEdge side, int32_t delta) {
  if (GrowsByDistance(delta)) {
    int32_t& distance = side.Of(m_distfromtext);
    const int32_t sum = distance + delta;
    distance = std::max(sum, 0);
    delta = std::min(sum, 0);
  }
  side.Extend(m_shape, delta);
  return delta;
}

NupaShape NupaDecoratedNode::ShapeWithDistances() const {
  NupaShape shape = m_shape;
  shape.ExtendLeft(m_distfromtext.left);
  shape.ExtendRight(m_distfromtext.right);
  shape.ExtendTop(m_distfromtext.top);
  shape.ExtendBottom(m_distfromtext.bottom);
  return shape;
}

void NupaDecoratedNode::CheckDistanceFromText(CheckList& findings) {
  if (std::min({m_distfromtext.top, m_distfromtext.bottom, m_distfromtext.right, m_distfromtext.left}) < 0) {
    ReportCheckError(findings, "Wrong Distance From Text", this);
  }
}
