#include "ReadOrder/multicolumn/TryConvert2Table.h"

#include "Nupa/geometry/NodeMeasures.h"
#include "ReadOrder/detector/CROD.h"
#include "ReadOrder/multicolumn/BandList.h"
#include "ReadOrder/multicolumn/ReplaceColumnsByTable.h"
#include "ReadOrder/multicolumn/TableEvidence.h"
#include "ReadOrder/tables/CreateTableFromFrame.h"

namespace {

bool IsPictureLike(const Ref<NupaLColumn>& column) {
  return !column->m_list.empty() && column->HasMark(LCT_HasPictureLikeArea);
}

}  // namespace

bool TryConvert2Table(CROD& rod, NupaLFramed& frame, NupaLMultiColumn& multiColumn) {
  const ColumnList& columns = multiColumn.m_columns;
  // A stored page formatted again under its page settings: each of its zones is an area that the run which stored it
  // kept apart, and a table that it made it stored as a table. Areas that it read one after another, made a table
  // now, would read row by row: a note in the margin before the text beside which it stands.
  if (rod.m_zonesAreStoredAreas) return false;
  if (!rod.m_detectLayoutTable || columns.size() < 2 || std::any_of(columns.begin(), columns.end(), IsPictureLike) ||
      AnyNodeOverlaps(frame.m_frames, multiColumn.m_shape)) {
    return false;
  }

  const TableEvidence evidence = WeighTableEvidence(rod, frame, multiColumn);
  const NupaShape region = ShapeFromNodeList(evidence.content);
  if (!evidence.SpeaksForTable() || AnyNodeOverlaps(frame.m_frames, region)) return false;

  const Ref<NupaLTable> table = CreateTableFromFrame(evidence.content, region, L_C_DefBackground, true);
  if (!table) return false;
  ReplaceColumnsByTable(rod, multiColumn, table);
  return true;
}
