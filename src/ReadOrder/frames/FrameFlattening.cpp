#include "ReadOrder/frames/FrameFlattening.h"

#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "Nupa/layout/SideLists.h"
#include "Nupa/logical/NupaLogPage.h"
#include "ReadOrder/detector/CROD.h"

namespace {

constexpr int kStrayLineDivisor = 3;  // more than a third of the lines

bool IsStray(const NupaLArea& area, const NodeList& lines) {
  const auto sticksOut = [&area](const NupaNodePtr& line) {
    return std::ranges::any_of(line->m_shape.rects, [&](const tagRECT& rect) { return !Covers(area.m_shape, rect); });
  };
  return std::ranges::count_if(lines, sticksOut) > std::ssize(lines) / kStrayLineDivisor;
}

Ref<NupaLFramed> FindLoneFrame(const NupaLMultiColumn& multiColumn) {
  const bool isOneColumn = multiColumn.m_columns.size() == 1 && multiColumn.m_frames.empty();
  if (!isOneColumn && !multiColumn.m_columns.empty()) return nullptr;
  const NodeList& content = isOneColumn ? multiColumn.m_columns.front()->m_areas : multiColumn.m_frames;
  return content.size() == 1 ? content.front().As<NupaLFramed>() : nullptr;
}

void MoveToPage(const NupaNodePtr& node, NupaLogPage& page) {
  RemoveFromParent(node);
  MoveNodeToParent(node, page);
}

// Gives the multi-column that has become the page's last child, if one has.
Ref<NupaLMultiColumn> OpenFrame(const Ref<NupaLFramed>& frame, NupaLogPage& page) {
  if (frame->m_list.size() != 1) {
    frame->MoveChildrenTo(page, page.m_list.end());
    return nullptr;
  }
  const Ref<NupaLMultiColumn> inner = frame->m_list.front().As<NupaLMultiColumn>();
  if (inner) {
    MoveToPage(inner, page);
    DiscardNode(frame);
  }
  return inner;
}

}  // namespace

void MarkStrayTextAreasAndFlatten(NupaLFramed& frame) {
  bool keepsText = false;
  for (const Ref<NupaLMultiColumn>& multiColumn : frame.m_multiColumns) {
    for (const Ref<NupaLColumn>& column : multiColumn->m_columns) {
      for (const Ref<NupaLArea>& area : NodesOf<NupaLArea>(column->m_list)) {
        if (!area->IsText()) continue;
        const NodeList lines = CollectNodesOfType(*area, NodeType::TextLine);
        if (IsStray(*area, lines)) {
          area->m_areaType = LAT_StrayText;
        } else if (!lines.empty()) {
          keepsText = true;
        }
      }
    }
  }
  if (!keepsText) frame.FlattenNestedFrames();
}

void DissolveSingleFrameMultiColumns(const CROD& rod) {
  NupaLogPage& page = *rod.m_logPage;
  std::vector<Ref<NupaLMultiColumn>> pending = NodesOf<NupaLMultiColumn>(page.m_list);
  for (size_t index = 0; index < pending.size(); ++index) {
    const Ref<NupaLMultiColumn> multiColumn = pending[index];
    if (const Ref<NupaLFramed> frame = FindLoneFrame(*multiColumn)) {
      if (const Ref<NupaLMultiColumn> inner = OpenFrame(frame, page)) pending.push_back(inner);
    }
    // Each column dissolves its frames at its own end: a place in the page's list is no place in a column's.
    multiColumn->ReplaceSingleAreaFrames();
    for (const NupaNodePtr& placed : NodesOf(multiColumn->m_frames)) MoveToPage(placed, page);

    if (FindFirstNodeOfType(*multiColumn, NodeType::Area)) {
      multiColumn->UpdateShape(false);
    } else {
      DiscardNode(multiColumn);
    }
  }
}
