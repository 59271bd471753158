#include "ReadOrder/floating/AnalyseNonFlowingFrames.h"

#include <optional>

#include "Nupa/base/NodeSort.h"
#include "Nupa/geometry/NodeMeasures.h"
#include "Nupa/layout/NupaLArea.h"
#include "Nupa/layout/NupaLFramed.h"
#include "ReadOrder/shared/EvaluateFrameContent.h"
#include "ReadOrder/shared/FinishLayoutTable.h"
#include "ReadOrder/shared/ShapeGrowth.h"
#include "ReadOrder/tables/CreateTableFromFrame.h"

namespace {

constexpr int32_t kMaxPenalty = 50;
constexpr int32_t kMinScore = 81;

// The best block found so far in a multi-column. A later one must hold more and score no less.
struct BestBlock {
  NodeList content;
  int32_t score = 0;
};

// Grows the region until no object sticks out of it. Returns the objects in it, then the column's content beside it.
NodeList GrowBlock(tagRECT& region, const NupaLColumn& column, NupaNodeShapeObject& objects) {
  for (;;) {
    NodeList band;
    column.CollectAreasInVerticalBand(NupaShape(region), band);
    if (const NupaShape box = ShapeFromNodeList(band); box.IsSet()) region = Union(region, box.boundingRect);

    NodeList content = CollectOverlappingNodes(objects, NupaShape(region));
    const NupaShape box = ShapeFromNodeList(content);
    if (!box.IsSet() || Contains(region, box.boundingRect)) {
      content.splice(content.end(), band);
      return content;
    }
    region = Union(region, box.boundingRect);
  }
}

// To the left edge first; false when it spans the column already.
bool WidenInColumn(tagRECT& region, const tagRECT& column) {
  if (region.left > column.left) {
    region.left = column.left;
  } else if (region.right < column.right) {
    region.right = column.right;
  } else {
    return false;
  }
  return true;
}

// The list of objects still has those of the earlier blocks, whose text must not go into a second table.
bool WentIntoTable(const NupaNodePtr& node) { return node->m_Parent.Is(NodeType::Table); }

// The region of the new best block, if one forms around the seed.
std::optional<tagRECT> FindBetterBlock(const NupaNode& seed, const NupaLColumn& column, NupaNodeShapeObject& objects,
                                       BestBlock& best) {
  std::optional<tagRECT> bestRegion;
  tagRECT region = seed.Box();
  do {
    const NodeList content = GrowBlock(region, column, objects);
    if (content.size() <= best.content.size()) continue;
    FrameContentScores scores;
    EvaluateFrameContent(content, column, scores);
    if (scores.penalty > kMaxPenalty || std::ranges::any_of(content, WentIntoTable)) break;
    if (scores.secondLayout >= std::max(kMinScore, best.score)) {
      best = {content, scores.secondLayout};
      bestRegion = region;
    }
  } while (WidenInColumn(region, column.Box()));
  return bestRegion;
}

}  // namespace

void AnalyseNonFlowingFrames(CROD& rod, const Ref<NupaLFramed>& frame, MultiColumnList::iterator position) {
  const Ref<NupaLMultiColumn> multiColumn = *position;
  NupaNodeShapeObject objects;
  objects.AddNodes(multiColumn->m_frames);
  objects.AddNodes(frame->m_frames);

  BestBlock best;
  for (const Ref<NupaLArea>& area : NodesOf<NupaLArea>(multiColumn->m_frames)) {
    NodeList columns;
    multiColumn->CollectColumnsOverlappingX(area->m_shape, columns);
    if (columns.size() != 1 || !area->m_shape.IsSet()) continue;
    const Ref<NupaLColumn> column = columns.front().As<NupaLColumn>();
    const std::optional<tagRECT> region = FindBetterBlock(*area, *column, objects, best);
    if (!region) continue;

    const Ref<NupaLTable> table = CreateTableFromFrame(best.content, NupaShape(*region), L_C_DefBackground, true);
    if (!table) return;
    column->AddArea(FinishLayoutTable(rod, table));
    column->RecalcShape();
    SortNodesByKey(column->m_list, NodeKey::Top);
    SortNodesByKey(column->m_areas, NodeKey::Top);
    multiColumn->UpdateShape(false);
  }
}
