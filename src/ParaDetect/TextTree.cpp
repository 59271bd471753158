/*
 * Gathers table cells from direct children only, table by table in list order, and tests areas by
 * their language and their zone.
 */
#include "ParaDetect/TextTree.h"

#include "Nupa/physical/NupaPZone.h"
#include "Nupa/table/NupaLTable.h"

namespace {

// The last language that counts as alphabetic: 118 fails the test in `HasEastAsianText`, 119
// passes it.
constexpr int32_t kLastAlphabeticLanguage = 118;

}  // namespace

std::vector<Ref<NupaLCell>> TableCellsOf(const NupaNode& area) {
  std::vector<Ref<NupaLCell>> cells;
  for (const Ref<NupaLTable>& table : NodesOf<NupaLTable>(area.m_list)) {
    std::ranges::copy(NodesOf<NupaLCell>(table->m_list), std::back_inserter(cells));
  }
  return cells;
}

std::vector<Ref<NupaLCell>> TableCellsIn(const NodeList& areas) {
  std::vector<Ref<NupaLCell>> cells;
  for (const Ref<NupaLArea>& area : AreasIn(areas)) std::ranges::copy(TableCellsOf(*area), std::back_inserter(cells));
  return cells;
}

bool HasEastAsianText(const NupaLArea& area) { return area.m_language > kLastAlphabeticLanguage; }

// An area without a zone counts as not filled.
bool IsFilledArea(const NupaLArea& area) { return area.m_pZone && IsSymbolFilling(area.m_pZone->m_fillingMethod); }
