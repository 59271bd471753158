// What layout detection asks a frame about its content.
#include "Nupa/base/NodeSort.h"
#include "Nupa/geometry/BoxGrowth.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/SideLists.h"

namespace {

// Answers what layout detection asks a frame: which columns, frames and areas it holds, how many
// text lines, and how its frames fall into bands and columns. The answers come mainly from the
// side lists m_frames and m_multiColumns, so these must agree with the tree before a query is
// made. CollectFrameBands and CountAreaColumns sort m_frames in place, one by top and one by left
// edge, so each sorts again for itself and leaves its own order behind. The collecting methods
// append to the caller's list and don't clear it.
bool FormsBand(const NupaNode& node, bool onlyRegularGraphics, float maxRatio) {
  if (node.Is(NodeType::RuleLine)) return false;
  const NupaLArea* area = node.As<NupaLArea>();
  if (!area || area->m_zoneType != L_ZONE_GRAPHIC) return true;

  // A side of no length makes the ratio infinite, and a box of no size gives no ratio at all: that one takes part.
  const auto [shorter, longer] = std::minmax({Width(node.Box()), Height(node.Box())});
  const bool noSize = shorter == 0 && longer == 0;
  // With a maxRatio of 10, a graphic of 40 by 400 reaches the limit and is left out, while 50 by
  // 400 gives 8 and stays.
  if (!noSize && (shorter == 0 || static_cast<float>(longer) / static_cast<float>(shorter) >= maxRatio)) return false;
  return !onlyRegularGraphics || node.m_shape.IsRegular();
}

}  // namespace

void NupaLFramed::CollectColumns(NodeList& columns) const {
  for (const Ref<NupaLMultiColumn>& multiColumn : m_multiColumns) {
    columns.insert(columns.end(), multiColumn->m_columns.begin(), multiColumn->m_columns.end());
  }
}

void NupaLFramed::CollectFrames(NodeList& frames) const {
  frames.insert(frames.end(), m_frames.begin(), m_frames.end());
  for (const Ref<NupaLMultiColumn>& multiColumn : m_multiColumns) {
    frames.insert(frames.end(), multiColumn->m_frames.begin(), multiColumn->m_frames.end());
  }
}

void NupaLFramed::CollectAreasOverlapping(const NupaShape& shape, NodeList& found) const {
  if (!Overlaps(m_shape, shape)) return;
  for (const Ref<NupaLMultiColumn>& multiColumn : m_multiColumns) multiColumn->CollectAreasOverlapping(shape, found);
}

// A line-numbered frame passes the question to the frame around it, so asking the inner or the
// outer frame gives the same pair. An empty result means that the content isn't exactly one area
// of line numbers beside one line-numbered frame.
NupaLFramed::LineNumberedParts NupaLFramed::CollectLineNumberedAreas() const {
  if (!m_Parent) return {};
  if (HasFlag(LFT_LineNumbered)) {
    if (const Ref<NupaLFramed> outer = m_Parent->FindAncestor<NupaLFramed>()) return outer->CollectLineNumberedAreas();
  }

  const NodeList content = CollectContent(*this, {NodeType::Area, NodeType::Frame});
  const auto areas = NodesOf<NupaLArea>(content);
  const auto frames = NodesOf<NupaLFramed>(content);
  if (areas.size() != 1 || frames.size() != 1) return {};
  if (!areas.front()->HasMark(LAT_LineNumbers) || !frames.front()->HasFlag(LFT_LineNumbered)) return {};
  return {areas.front(), frames.front()};
}

// Takes the lines of m_frames and of the first band's columns; without a band the result is 0,
// whatever m_frames holds.
uint32_t NupaLFramed::CountTextLines() const {
  if (m_multiColumns.empty()) return 0;
  NodeList lines;
  for (const NupaNodePtr& node : m_frames) CollectNodesOfType(*node, NodeType::TextLine, lines);
  for (const Ref<NupaLColumn>& column : m_multiColumns.front()->m_columns) {
    for (const NupaNodePtr& node : column->m_areas) CollectNodesOfType(*node, NodeType::TextLine, lines);
  }
  return lines.size();
}

int NupaLFramed::CollectFrameBands(std::vector<NupaShape>& bands, bool onlyRegularGraphics, float maxRatio) {
  SortNodesByKey(m_frames, NodeKey::Top);
  std::optional<tagRECT> band;
  for (const NupaNodePtr& node : m_frames) {
    if (!FormsBand(*node, onlyRegularGraphics, maxRatio)) continue;
    // A node that begins exactly at the band's bottom opens a new band. Nodes at 0-100, 50-180 and
    // 180-250 give two bands, 0-180 and 180-250. This relies on the sort by top.
    if (band && node->Box().top >= band->bottom) bands.emplace_back(*std::exchange(band, std::nullopt));
    band = UnionFromZero(band.value_or(tagRECT{}), node->Box());
  }
  // Closes the last band. When m_frames has nodes but none of them takes part, one rectangle of
  // zeros is added instead.
  if (!m_frames.empty()) bands.emplace_back(band.value_or(tagRECT{}));
  return bands.size();
}

// Only widens the range passed in, so the caller must set both values first; without frames they
// stay as they were.
void NupaLFramed::GetFramesVerticalExtent(int32_t& top, int32_t& bottom) const {
  for (const NupaNodePtr& node : m_frames) {
    top = std::min(top, node->Box().top);
    bottom = std::max(bottom, node->Box().bottom);
  }
}

// Starts from 1, so a frame without any areas still counts as one column.
int NupaLFramed::CountAreaColumns() {
  SortNodesByKey(m_frames, NodeKey::Left);
  int count = 1;
  NupaNodePtr previous;
  for (const NupaNodePtr& node : m_frames) {
    if (IsPictureArea(node)) continue;
    // The gap must be real: after a neighbour ending at 1000, an area starting at 1000 adds
    // nothing, one starting at 1001 does. A frame opens no column itself but serves as the left
    // neighbour of the next area.
    if (node.Is<NupaLArea>() && previous && previous->Box().right < node->Box().left) ++count;
    previous = node;
  }
  return count;
}
