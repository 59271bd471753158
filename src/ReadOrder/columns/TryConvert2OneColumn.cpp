/*
 * Tests whether the columns of a multi-column are fragments of the same text lines, and if so
 * replaces them by one merged area. Refusals that need no merging come first: rule lines, real
 * text columns, areas that are not plain. MergeAcrossColumns then joins the lines on trial and
 * releases the new ones if the attempt fails. Only after a successful merge does ReplaceContent
 * delete the old columns.
 */
#include "ReadOrder/columns/TryConvert2OneColumn.h"

#include "Nupa/base/NodeSort.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/SideLists.h"
#include "Nupa/physical/NupaPZone.h"
#include "Nupa/physical/NupaPhysPage.h"
#include "Nupa/table/NodeRows.h"
#include "ReadOrder/detector/CROD.h"
#include "ReadOrder/shared/MergeAreas.h"
#include "ReadOrder/shared/MergeTextLines.h"

namespace {

// All in twips.
constexpr int32_t kMaxWordGap = 100;
constexpr int32_t kTextColumnWidth = 2000;
constexpr int32_t kTextColumnGap = 1000;
constexpr int32_t kTextColumnSpread = 200;

bool HoldsRuleLine(const NupaNodePtr& node) {
  return static_cast<bool>(FindFirstNodeOfType(*node, NodeType::RuleLine));
}

bool HasRuleLinesAround(const Ref<NupaLMultiColumn>& multiColumn) {
  const Ref<NupaLFramed> frame = multiColumn->m_Parent.As<NupaLFramed>();
  return HoldsRuleLine(multiColumn) ||
         (frame && std::any_of(frame->m_frames.begin(), frame->m_frames.end(), HoldsRuleLine));
}

// Wide, even and close together.
bool HasTextColumns(const NupaLMultiColumn& multiColumn) {
  // Columns 2100 and 2250 wide with a gap of 900 pass; 2100 and 2300 do not, as the spread must
  // stay below 200.
  const NupaLMultiColumn::Range widths = multiColumn.GetColumnWidthRange();
  return widths.smallest > kTextColumnWidth && widths.largest - widths.smallest < kTextColumnSpread &&
         multiColumn.GetColumnGapRange().smallest < kTextColumnGap;
}

bool IsPlainArea(const NupaLArea& area) {
  if (area.IsPicture() || area.m_areaType != 0 || !area.m_pZone || area.m_pZone->m_Origin == L_ZO_USER) return false;
  return IsTransparent(area) && (!area.m_Parent.Is(NodeType::Frame) || IsTransparent(*area.m_Parent));
}

// Null, with nothing changed, unless some lines join up and no more than the limit are left.
Ref<NupaLArea> MergeAcrossColumns(const CROD& rod, const NodeList& areas, NodeList lines, size_t lineLimit) {
  if (!CanMergeAreas(rod, areas) || !ArrangeNodeRows(lines, 0)) return nullptr;

  // Noted now, because the areas may no longer lead to these frames once they are merged.
  NodeList holders;
  for (const NupaNodePtr& area : areas) {
    if (area->m_Parent.Is(NodeType::Frame)) holders.push_back(area->m_Parent);
  }

  // MergeTextLines shortens the list itself, so the count is taken before. Six pieces that become
  // three lines pass with a limit of three; six that stay six fail under any limit.
  const size_t pieceCount = lines.size();
  const NodeList newLines = MergeTextLines(rod, lines);
  const bool joinsUp = lines.size() < pieceCount && lines.size() <= lineLimit;
  const Ref<NupaLArea> merged = joinsUp ? MergeAreas(rod, areas, lines) : nullptr;
  if (!merged) {
    ReleaseLines(newLines);
    return nullptr;
  }
  for (const NupaNodePtr& frame : holders) {
    // A frame that still holds something else is kept.
    if (frame->m_list.empty()) DiscardNode(frame);
  }
  return merged;
}

// Of the old content only the extra frames stay.
void ReplaceContent(NupaLMultiColumn& multiColumn, const Ref<NupaLArea>& area) {
  multiColumn.DeleteAllColumns();
  for (const NupaNodePtr& node : NodesOf(multiColumn.m_frames)) {
    const NupaLFramed* frame = node->As<NupaLFramed>();
    if (frame && frame->m_extraFrame) {
      // The frame outlives the areas around it and is tied to the merged one.
      node->m_anchor = area;
    } else {
      DiscardNode(node);
    }
  }

  OptimizeShape(area->m_shape);
  const Ref<NupaLColumn> column = MakeNode<NupaLColumn>();
  column->AddArea(area);
  multiColumn.AddColumn(column);
  multiColumn.m_shape = column->m_shape = NupaShape(area->Box());
}

}  // namespace

bool TryConvert2OneColumn(CROD& rod, const Ref<NupaLMultiColumn>& multiColumn, int32_t maxLines) {
  SortNodesByKey(multiColumn->m_columns, NodeKey::Left);
  const NodeList areas = CollectNodesOfType(*multiColumn, NodeType::Area);
  if (areas.size() < 2 || HasRuleLinesAround(multiColumn)) return false;

  const bool hasWideGap = multiColumn->GetColumnGapRange().largest > kMaxWordGap;
  if (hasWideGap && HasTextColumns(*multiColumn)) return false;
  // Up to a gap of 100 any number of lines will do. Beyond it maxLines counts: with two allowed,
  // three lines refuse the merge, while kAnyLineCount lifts the limit.
  const size_t lineLimit = hasWideGap && maxLines != kAnyLineCount ? static_cast<size_t>(maxLines) : SIZE_MAX;

  NodeList lines;
  for (const Ref<NupaLArea>& area : NodesOf<NupaLArea>(areas)) {
    NodeList areaLines = CollectNodesOfType(*area, NodeType::TextLine);
    // A single area over the limit ends the attempt before any line is merged.
    if (!IsPlainArea(*area) || areaLines.size() > lineLimit) return false;
    lines.splice(lines.end(), areaLines);
  }

  const Ref<NupaLArea> merged = MergeAcrossColumns(rod, areas, std::move(lines), lineLimit);
  if (!merged) return false;
  AppendChildNode(*rod.m_physPage, merged->m_pZone);
  ReplaceContent(*multiColumn, merged);
  return true;
}
