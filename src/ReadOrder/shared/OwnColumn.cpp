/*
 * Wraps a node in a new column: one way fits the column afterwards, the other lets both shapes
 * grow.
 */
#include "ReadOrder/shared/OwnColumn.h"

#include "Nupa/layout/NupaLMultiColumn.h"

Ref<NupaLColumn> AddOwnColumn(NupaLMultiColumn& multiColumn, NupaNodePtr node) {
  const Ref<NupaLColumn> column = MakeNode<NupaLColumn>();
  column->AddArea(node);
  multiColumn.AddColumn(column);
  column->RecalcShape();
  return column;
}

Ref<NupaLColumn> PromoteToColumn(NupaLMultiColumn& multiColumn, NupaNodePtr node) {
  const Ref<NupaLColumn> column = MakeNode<NupaLColumn>();
  // Taken off the frame list first, so that it is not held in two places.
  multiColumn.RemoveFrame(node);
  column->AddAreaGrowShape(node);
  multiColumn.AddColumnGrowShape(column);
  return column;
}
