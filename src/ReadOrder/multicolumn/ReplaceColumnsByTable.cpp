/*
 * Finishes the table first, then clears the old columns and separators, adds the area in a column
 * of its own and updates the shape last.
 */
#include "ReadOrder/multicolumn/ReplaceColumnsByTable.h"

#include "Nupa/layout/NupaLMultiColumn.h"
#include "ReadOrder/shared/FinishLayoutTable.h"
#include "ReadOrder/shared/OwnColumn.h"

void ReplaceColumnsByTable(CROD& rod, NupaLMultiColumn& multiColumn, const Ref<NupaLTable>& table) {
  const Ref<NupaLArea> area = FinishLayoutTable(rod, table);
  multiColumn.DeleteAllColumns();
  multiColumn.ClearColumnSeparators();
  AddOwnColumn(multiColumn, area);
  multiColumn.UpdateShape(false);
}
