/*
 * Builds the grid and the cells of a physical table from the splitters and cell rectangles of a
 * recognised table zone. One `GridAxis` for the rows and one for the columns hold the slot edges
 * in pixels; they give the sizes in twips and also turn a cell's rectangle into ranges of slots.
 * The grid is sized first, because placed cells are then written into its slots. Letters are dealt
 * out in one forward pass, which needs them grouped by zone and ordered by cell; for right-to-left
 * tables `SortRightToLeftTables` has to bring that about beforehand.
 */
#include "input/ConvertTable.h"

#include <ranges>

#include "Nupa/base/Letters.h"
#include "Nupa/base/NodeTree.h"
#include "Nupa/physical/NupaPCell.h"
#include "Nupa/physical/NupaPImage.h"
#include "Nupa/physical/NupaPTable.h"
#include "Nupa/table/NupaLPicture.h"
#include "input/CPage2NupaContext.h"
#include "input/KernelStyles.h"
#include "zontak/CPage.h"
#include "zontak/Languages.h"

namespace {

// The lines inside a merged cell.
constexpr _LS_LINEATTR kCoveredLine{{}, 0, 0};

// The rows or the columns of a table, in pixels from the zone's corner.
class GridAxis {
 public:
  // A slot is known by the edge it ends at, in reading order. With splitters 100 and 200 and an
  // extent of 300, the ends are 100, 200, 300 from a start of 0; reversed they are 200, 100, 0
  // from a start of 300. There is at least one slot, even without splitters.
  GridAxis(std::span<const int32_t> splitters, int32_t extent, bool reversed)
      : m_start(reversed ? extent : 0), m_ends(splitters.begin(), splitters.end()), m_reversed(reversed) {
    if (reversed) std::ranges::reverse(m_ends);
    m_ends.push_back(reversed ? 0 : extent);
  }

  // In twips: each edge is converted from its distance to the zone's corner, and the size is the difference of two
  // converted edges. The last one is then fitted to the table's box (`FitLastSize`).
  std::vector<int32_t> Sizes(int32_t dpi) const {
    std::vector<int32_t> sizes;
    int32_t from = PixelsToTwips(m_start, dpi);
    for (int32_t end : m_ends) {
      const int32_t to = PixelsToTwips(end, dpi);
      sizes.push_back(m_reversed ? from - to : to - from);
      from = to;
    }
    return sizes;
  }

  // The slots between two edges; none unless both lie on the grid.
  std::optional<_LS_COUNTRANGE> SlotsBetween(int32_t lowEdge, int32_t highEdge) const {
    // On a reversed axis a slot begins at its higher edge. With splitters 100 and 200 in an extent
    // of 300, the edges 100 and 300 give slots 1 to 2, or 0 to 1 when reversed.
    const int32_t from = m_reversed ? highEdge : lowEdge;
    const int32_t before = from == m_start ? -1 : SlotEndingAt(from);
    const int32_t last = SlotEndingAt(m_reversed ? lowEdge : highEdge);
    // `SlotEndingAt` answers with the number of slots when no slot ends at exactly that pixel.
    if (before == std::ssize(m_ends) || last == std::ssize(m_ends)) return std::nullopt;
    return _LS_COUNTRANGE{before + 1, last};
  }

 private:
  int32_t SlotEndingAt(int32_t edge) const {
    return static_cast<int32_t>(std::ranges::find(m_ends, edge) - m_ends.begin());
  }

  int32_t m_start;
  std::vector<int32_t> m_ends;  // of each slot
  bool m_reversed;
};

// The last size takes up what rounding leaves over.
void FitLastSize(std::vector<int32_t>& sizes, int32_t total) {
  // Sizes of 333, 333 and 333 for a total of 1000 become 333, 333 and 334. The list must not be
  // empty.
  sizes.back() = total - std::accumulate(sizes.begin(), sizes.end() - 1, 0);
}

// A cell without a colour takes the zone's, if the zone has one. Otherwise white and all values
// above it turn into the default background.
uint32_t CellColor(uint32_t cellColor, uint32_t zoneColor) {
  if (IsKernelColor(zoneColor)) return KernelColorOr(cellColor, zoneColor);
  return cellColor < L_C_White ? cellColor : L_C_DefBackground;
}

// Both ranges include their last slot. The cell's own row and column are the first of each range.
void PlaceCell(CellGrid& grid, NupaPCell& cell, _LS_COUNTRANGE rows, _LS_COUNTRANGE columns, const _LS_BORDER& outer) {
  cell.m_rowRange = rows;
  cell.m_colRange = columns;
  cell.m_row = rows.low;
  cell.m_col = columns.low;
  grid.FillSlots(columns, rows, &cell);
  grid.SetRangeBorders(columns, rows, {outer, kCoveredLine, kCoveredLine});
}

void AddPicture(NupaPCell& cell, const LETTER& objectLetter, const Ref<NupaPImage>& image) {
  const Ref<NupaLPicture> picture = CreateChildNode<NupaLPicture>(cell);
  picture->m_image = image;
  picture->m_dpi = image->dpi;
  picture->m_pixelDepth = image->pixelDepth;
  picture->m_isPalette = image->m_palette;
  picture->m_picType = L_PIC_NONE;
  picture->m_appPageId = 0;

  // The letter's box is in pixels of the image, so the image's own resolution converts it.
  const PixelScale scale{image->dpi, image->dpi};
  const tagPOINT corner = scale.ToTwips(tagPOINT{objectLetter.x, objectLetter.y});
  picture->m_shape.AddRect(corner.x, corner.y, scale.X(objectLetter.width), scale.Y(objectLetter.height));
  // Measured from the cell's box, which must be set by now. A picture that starts 40 twips to the
  // left of the cell gets an indent of 0, not -40.
  picture->m_leftIndent = std::max(corner.x - cell.Box().left, 0);
  picture->m_spaceBefore = std::max(corner.y - cell.Box().top, 0);
}

class TableConverter {
 public:
  TableConverter(CPage2NupaContext& context, int zoneIndex, NupaPTable& table)
      : m_context(context),
        m_zoneIndex(zoneIndex),
        m_zone(*context.page.OCRZone(zoneIndex)),
        m_table(table),
        m_rightToLeft(kernel_language::IsRightToLeft(m_zone.language)),
        m_rows(m_zone.table->GetHSplitters(), Height(m_zone.rect), /*reversed=*/false),
        m_columns(m_zone.table->GetVSplitters(), Width(m_zone.rect), m_rightToLeft),
        m_letters(context.page.Letters().GetText()) {}

  void ConvertGrid() {
    CellGrid& grid = m_table.m_grid;
    grid.Resize(m_zone.table->GetNumRows(), m_zone.table->GetNumColumns());
    grid.rowHeights = m_rows.Sizes(m_context.resolution.dpiY);
    FitLastSize(grid.rowHeights, Height(m_table.Box()));
    grid.columnWidths = m_columns.Sizes(m_context.resolution.dpiX);
    if (m_rightToLeft) return;
    // Splitters may come in decreasing order; the first width is measured from the zone's edge and kept as it is.
    for (int32_t& width : grid.columnWidths | std::views::drop(1)) width = std::abs(width);
    // Comes after the signs are removed, because the fit subtracts the sum of the other widths
    // from the total.
    FitLastSize(grid.columnWidths, Width(m_table.Box()));
  }

  void ConvertCells() {
    // For a zone without letters this is the end of the list, and its cells all get empty spans.
    auto next = std::ranges::find(m_letters, m_zoneIndex, &LETTER::zone);
    for (int index = 0; index < m_zone.table->GetCellNumber(); ++index) {
      // Letters with the cell numbers 0, 0, 2 give cell 0 two letters, cell 1 an empty span and
      // cell 2 one letter.
      const auto first = next;
      while (next != m_letters.end() && next->zone == m_zoneIndex && next->cell <= index) ++next;
      ConvertCell(*m_zone.table->GetCellInfo(index), {first, next});
    }
  }

 private:
  void ConvertCell(const CELL_INFO& source, std::span<const LETTER> letters) {
    const std::optional<_LS_COUNTRANGE> rows = m_rows.SlotsBetween(source.rect.top, source.rect.bottom);
    // A cell whose top or bottom is off the grid is left out of the table altogether.
    if (!rows) return;
    // One whose sides are off the grid stays in the table, without a place.
    const Ref<NupaPCell> cell = CreateChildNode<NupaPCell>(m_table);
    const std::optional<_LS_COUNTRANGE> columns = m_columns.SlotsBetween(source.rect.left, source.rect.right);
    if (!columns || (!m_rightToLeft && (rows->high < rows->low || columns->high < columns->low))) return;

    // Positions count in the physical page, where the letters of this conversion start at
    // `letterBase`. With a base of 40, five letters at offset 12 give 52 to 57; unlike a range of
    // slots, this one excludes its end.
    const int32_t firstLetter = m_context.letterBase + static_cast<int32_t>(letters.data() - m_letters.data());
    cell->m_Range = {firstLetter, firstLetter + static_cast<int32_t>(letters.size())};
    // Cell rectangles are relative to the zone's corner and are moved onto the page before they
    // are converted.
    cell->m_shape = NupaShape(m_context.resolution.ToTwips(Translated(source.rect, m_zone.rect.left, m_zone.rect.top)));
    cell->m_txtDirection = DirectionOfZoneType(source.type, DirectionOfLanguage(m_zone.language));
    cell->m_backgroundColor = CellColor(source.color, m_zone.backgroundColor);
    // The border colours depend on the background set just above.
    PlaceCell(m_table.m_grid, *cell, *rows, *columns, CellBorders(source, cell->m_backgroundColor));

    // The search runs from the back, so the last of several object letters places the picture.
    const auto objectLetter = std::ranges::find(letters.rbegin(), letters.rend(), kObjectLetter, &LETTER::code);
    if (objectLetter != letters.rend()) AddPicture(*cell, *objectLetter, m_context.imageNode);
  }

  _LS_BORDER CellBorders(const CELL_INFO& source, uint32_t background) const {
    _LS_BORDER borders = BordersFromKernel(source.borders, m_context.resolution);
    // The kernel's line colours are replaced, so that lines on a black background are white.
    for (_LS_LINEATTR* side : {&borders.top, &borders.bottom, &borders.left, &borders.right}) {
      side->color = background == L_C_Black ? L_C_White : L_C_DefForeground;
    }
    return borders;
  }

  CPage2NupaContext& m_context;
  const int m_zoneIndex;
  const CZone& m_zone;
  NupaPTable& m_table;
  // Stands before `m_columns`, whose initialiser reads it: members are initialised in the order of
  // their declaration.
  const bool m_rightToLeft;
  const GridAxis m_rows;
  const GridAxis m_columns;
  const std::span<const LETTER> m_letters;  // of the whole page
};

}  // namespace

void SortRightToLeftTables(CPage& page) {
  bool sorted = false;
  for (CZone& zone : page.OCRZones()) {
    if (zone.type != ZONETYPE::Table || !zone.table || !kernel_language::IsRightToLeft(zone.language)) continue;
    zone.table->SortRTL();
    sorted = true;
  }
  // One pass after the last table is enough, and a page without right-to-left tables keeps its
  // letter order.
  if (sorted) SortLettersByCells(page);
}

void ConvertTable(CPage2NupaContext& context, int zoneIndex, NupaPTable& table) {
  TableConverter converter(context, zoneIndex, table);
  converter.ConvertGrid();
  converter.ConvertCells();
}
