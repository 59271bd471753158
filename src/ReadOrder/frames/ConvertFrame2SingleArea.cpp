#include "ReadOrder/frames/ConvertFrame2SingleArea.h"

#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "Nupa/table/NodeRows.h"
#include "ReadOrder/detector/CROD.h"
#include "ReadOrder/frames/FrameContent.h"
#include "ReadOrder/shared/MergeAreas.h"
#include "ReadOrder/shared/MergeTextLines.h"

namespace {

// In twips.
constexpr int32_t kMaxNarrowWidth = 200;
constexpr int32_t kMinWidthDifference = 200;

bool HoldsText(const Ref<NupaLMultiColumn>& multiColumn) {
  return std::ranges::any_of(CollectNodesOfType(*multiColumn, NodeType::Area), IsTextArea);
}

bool RunsLeftToRight(const NupaLFramed& frame) {
  if (frame.m_txtDirection == L_TD_VERTICAL) return frame.m_orientation == L_ROT_LEFT;
  return frame.m_txtDirection == L_TD_LEFT_TO_RIGHT &&
         (frame.m_orientation == L_ROT_NONE || frame.m_orientation == L_ROT_LEFT);
}

bool HasLooseTextOnly(const NupaLFramed& frame) {
  return std::ranges::none_of(frame.m_multiColumns, HoldsText) &&
         std::ranges::none_of(CollectNodes<NupaLRuleLine>(frame), IsPlumb) &&
         NodesOf<NupaLFramed>(frame.m_frames).empty();
}

// A single line may have a colour of its own.
bool IsPlainText(const NupaNodePtr& area) {
  return IsTextArea(area) && !area->HasDecoration() &&
         (!HasDistinctBackground(*area) || CollectNodesOfType(*area, NodeType::TextLine).size() < 2);
}

// An area merged before keeps copies of the areas it was made of, lines and all, so that each of its lines stands there
// twice. Lines that overlap their copies keep the frame as it is in any case; narrow ones would be joined with them,
// and their letters come twice.
bool HoldsCopiesOfAreas(const NupaNodePtr& area) {
  return area.As<NupaLArea>()->HasMark(LAT_Synthetic) &&
         std::ranges::any_of(area->m_list, [](const NupaNodePtr& child) { return child.Is(NodeType::Area); });
}

// Areas of about one width are the columns or paragraphs of a layout, not the fragments of one block.
bool AreFragments(const NodeList& areas, const NupaLFramed& frame) {
  int32_t smallest = Width(frame.Box());
  int32_t largest = 0;
  for (const NupaNodePtr& area : areas) {
    smallest = std::min(smallest, Width(area->Box()));
    largest = std::max(largest, Width(area->Box()));
  }
  return areas.size() > 1 && (smallest <= kMaxNarrowWidth || largest - smallest >= kMinWidthDifference);
}

// Lines of unknown direction may only come first.
bool ShareDirection(const NodeList& lines) {
  _LE_TEXTDIRECTION direction = L_TD_UNKNOWN;
  for (const NupaNodePtr& line : lines) {
    if (direction == L_TD_UNKNOWN) direction = line->GetTextDirection();
    if (line->GetTextDirection() != direction) return false;
  }
  return true;
}

void MergeIntoOneArea(const CROD& rod, NupaLFramed& frame, const NodeList& areas, NodeList& lines) {
  const NodeList newLines = MergeTextLines(rod, lines);
  const Ref<NupaLArea> merged = MergeAreas(rod, areas, lines);
  if (!merged) {
    ReleaseLines(newLines);
    return;
  }
  merged->m_shape = frame.m_shape;
  if (CollectContent(frame, {NodeType::Area, NodeType::RuleLine}).empty()) {
    for (const NupaNodePtr& emptied : NodesOf(frame.m_list)) frame.RemoveChild(emptied);
  }
  frame.AddFrameGrowShape(merged);
  AppendChildNode(*rod.m_physPage, merged->m_pZone);
}

}  // namespace

void ConvertFrame2SingleArea(CROD& rod, const Ref<NupaLFramed>& frame) {
  if (frame->HasFlag(LFT_FormZone)) return;
  for (const Ref<NupaLFramed>& nested : NestedFrames(*frame)) ConvertFrame2SingleArea(rod, nested);

  if (!HasLooseTextOnly(*frame) || !RunsLeftToRight(*frame)) return;
  const NodeList areas = CollectNodesOfType(*frame, NodeType::Area);
  if (!std::ranges::all_of(areas, IsPlainText) || !AreFragments(areas, *frame)) return;
  if (std::ranges::any_of(areas, HoldsCopiesOfAreas)) return;
  NodeList lines;
  for (const NupaNodePtr& area : areas) CollectNodesOfType(*area, NodeType::TextLine, lines);
  if (ShareDirection(lines) && CanMergeAreas(rod, areas) && ArrangeNodeRows(lines, 0)) {
    MergeIntoOneArea(rod, *frame, areas, lines);
  }
}
