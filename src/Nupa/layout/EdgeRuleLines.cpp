// Turns the rule lines that run along a frame's edges into its border.
#include "Nupa/base/NodeSort.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/NupaLRuleLine.h"

namespace {

constexpr int32_t kMaxEdgeDistance = 100;  // twips from the frame's edge to the line's inner edge
constexpr double kMinLengthShare = 0.9;
constexpr size_t kMaxLinesPerEdge = 2;

struct Edge {
  // How far a box's far side lies inside this edge of `outer`.
  int32_t Depth(const NupaNode& outer, const NupaNode& inner) const {
    const int32_t depth = GetNodeMeasure(inner, farSide) - GetNodeMeasure(outer, side);
    return inwards == SortOrder::Ascending ? depth : -depth;
  }

  _LS_LINEATTR _LS_BORDER::*border;
  NodeKey side;
  NodeKey farSide;
  NodeKey length;
  SortOrder inwards;
};

constexpr Edge kTop{&_LS_BORDER::top, NodeKey::Top, NodeKey::Bottom, NodeKey::Width, SortOrder::Ascending};
constexpr Edge kBottom{&_LS_BORDER::bottom, NodeKey::Bottom, NodeKey::Top, NodeKey::Width, SortOrder::Descending};
constexpr Edge kLeft{&_LS_BORDER::left, NodeKey::Left, NodeKey::Right, NodeKey::Height, SortOrder::Ascending};
constexpr Edge kRight{&_LS_BORDER::right, NodeKey::Right, NodeKey::Left, NodeKey::Height, SortOrder::Descending};

// The other children take part too: one that lies further out than a line keeps it from becoming the border.
NodeList Candidates(const NupaLFramed& frame, bool horizontal) {
  NodeList candidates = frame.m_list;
  candidates.remove_if([horizontal](const NupaNodePtr& child) {
    const NupaLRuleLine* line = child->As<NupaLRuleLine>();
    return line && line->IsHorizontal() != horizontal;
  });
  return candidates;
}

bool RunsAlong(const NupaNode& node, const NupaLFramed& frame, const Edge& edge) {
  return node.Is<NupaLRuleLine>() && edge.Depth(frame, node) <= kMaxEdgeDistance &&
         GetNodeMeasure(node, edge.length) >= kMinLengthShare * GetNodeMeasure(frame, edge.length);
}

void AbsorbAlong(NupaLFramed& frame, const Edge& edge, NodeList& candidates) {
  SortNodesByKey(candidates, edge.side, edge.inwards);
  std::vector<Ref<NupaLRuleLine>> lines;
  while (lines.size() < kMaxLinesPerEdge && !candidates.empty() && RunsAlong(*candidates.front(), frame, edge)) {
    lines.push_back(candidates.front().As<NupaLRuleLine>());
    candidates.pop_front();
    EraseNode(frame.m_list, lines.back());
    EraseNode(frame.m_frames, lines.back());
  }

  if (lines.size() == 1) {
    frame.m_border.*edge.border = lines.front()->m_lineAttr;
  } else if (!lines.empty()) {
    frame.m_border.*
        edge.border = {L_LINE_DOUBLE, edge.Depth(*lines.front(), *lines.back()), lines.back()->m_lineAttr.color};
  }
}

void AbsorbAlongBoth(NupaLFramed& frame, const Edge& first, const Edge& second, NodeList candidates) {
  if (candidates.size() < 2) return;
  AbsorbAlong(frame, first, candidates);
  AbsorbAlong(frame, second, candidates);
}

}  // namespace

void NupaLFramed::AbsorbEdgeRuleLines() {
  AbsorbAlongBoth(*this, kTop, kBottom, Candidates(*this, true));
  AbsorbAlongBoth(*this, kLeft, kRight, Candidates(*this, false));
}
