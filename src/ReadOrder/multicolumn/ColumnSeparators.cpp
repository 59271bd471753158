/*
 * Marks the rule lines that stand between columns, then moves the marked ones. Marking has to come
 * first, because the move skips every other line.
 */
#include "ReadOrder/multicolumn/ColumnSeparators.h"

#include "Nupa/layout/NupaLRuleLine.h"
#include "ReadOrder/multicolumn/BandList.h"

void AssignColumnSeparatorRuleLines(NupaLMultiColumn& multiColumn, const NodeList& frameLines) {
  NodeList candidates = frameLines;
  CollectNodesOfType(multiColumn, NodeType::RuleLine, candidates);
  for (const Ref<NupaLRuleLine>& line : NodesOf<NupaLRuleLine>(candidates)) {
    if (multiColumn.FindColumnsBesideLine(line)) multiColumn.AddColumnSeparator(line);
  }
}

void MoveSeparatorsIntoMultiColumns(NupaLFramed& frame) {
  for (const Ref<NupaLRuleLine>& line : NodesOf<NupaLRuleLine>(frame.m_frames)) {
    if (!line->IsColumnSeparator()) continue;
    for (const Ref<NupaLMultiColumn>& band : frame.m_multiColumns) {
      const auto [previous, next] = NeighboursOfBand(frame, *band);
      // Touching is allowed, as only a real overlap with a neighbour rules the multi-column out. A
      // line that suits none stays in the frame.
      if (previous && previous->Box().bottom > line->Box().top) continue;
      if (next && line->Box().bottom > next->Box().top) continue;
      frame.RemoveFrame(line);
      band->AddFrameGrowShape(line);
      break;
    }
  }
}
