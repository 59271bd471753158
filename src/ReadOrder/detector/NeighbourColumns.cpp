#include "ReadOrder/detector/NeighbourColumns.h"

#include "DFormat/core/CPageInfo.h"
#include "DFormat/hints/CFormatterHintMan.h"
#include "Nupa/physical/NupaPageHeader.h"
#include "ReadOrder/detector/CROD.h"

namespace {

constexpr uint32_t kPagesEachWay = 2;

}  // namespace

void CollectNeighbourColumns(CROD& rod) {
  if (!rod.m_hintMan) return;
  const LS_OBJID pageId = rod.m_pageHeader->m_ownID;
  for (const auto& page : rod.m_hintMan->GetNeighbourPageRecords(pageId, kPagesEachWay, false, kPagesEachWay)) {
    for (const MColumnRecord& multiColumn : page->m_mcolumns) {
      // Appended in page order: where several layouts fit, a page takes on the columns of the pages before it.
      ColumnLayout& layout = rod.m_neighbourColumnShapes.emplace_back();
      for (const ColumnRecord& column : multiColumn.columns) layout.emplace_back(column.shapeRect);
    }
  }
}
