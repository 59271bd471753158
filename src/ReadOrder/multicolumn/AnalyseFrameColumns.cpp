/*
 * Empties the columns in the frame list whose nodes are stacked, and hands their content to the
 * multi-column run by run. A column is discarded only after its last run has been placed. Columns
 * that are not stacked stay as they are.
 */
#include "ReadOrder/multicolumn/AnalyseFrameColumns.h"

#include "Nupa/layout/SideLists.h"
#include "ReadOrder/multicolumn/BandList.h"

namespace {

constexpr int32_t kMaxGapInRun = 300;  // twips

// Measures each gap from the bottom of the node just before, so the nodes must come from top to
// bottom. After a bottom of 1200, a node at 1500 stays in the run and one at 1501 starts a new
// one.
std::vector<NodeList> CutIntoRuns(const NodeList& stack) {
  std::vector<NodeList> runs;
  int32_t bottom = 0;
  for (const NupaNodePtr& node : stack) {
    if (runs.empty() || (bottom > 0 && node->Box().top - bottom > kMaxGapInRun)) runs.emplace_back();
    runs.back().push_back(node);
    bottom = node->Box().bottom;
  }
  return runs;
}

bool IsRoomTaken(const NupaLMultiColumn& multiColumn, const NupaShape& room) {
  const Ref<NupaLFramed> parent = multiColumn.m_Parent.As<NupaLFramed>();
  return AnyNodeOverlaps(multiColumn.m_frames, room) || (parent && AnyNodeOverlaps(parent->m_frames, room));
}

// Several nodes stay together in a frame as wide as the column, if there is room for it.
void PlaceRun(NupaLMultiColumn& multiColumn, const NodeList& run, const tagRECT& column) {
  const NupaShape room(tagRECT{column.left, run.front()->Box().top, column.right, run.back()->Box().bottom});
  if (run.size() == 1 || IsRoomTaken(multiColumn, room)) {
    multiColumn.AddFrames(run);
    return;
  }
  const Ref<NupaLFramed> frame = MakeNode<NupaLFramed>();
  frame->AddFrames(run);
  frame->m_shape = room;
  multiColumn.AddFrame(frame);
}

}  // namespace

void AnalyseFrameColumns(NupaLMultiColumn& multiColumn) {
  for (const Ref<NupaLColumn>& column : NodesOf<NupaLColumn>(multiColumn.m_frames)) {
    if (!IsStacked(column->m_list)) continue;
    for (const NodeList& run : CutIntoRuns(column->m_list)) PlaceRun(multiColumn, run, column->Box());
    DiscardNode(column);
  }
}
