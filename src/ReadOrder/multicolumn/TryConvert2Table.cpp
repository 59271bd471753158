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
