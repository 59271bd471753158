// Tables drawn as text: a string for each row, a letter for each slot. Equal letters are one cell, '.' is none.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Nupa/base/NodeTree.h"
#include "Nupa/table/GridLines.h"
#include "Nupa/table/NupaLCell.h"
#include "Nupa/table/NupaLTable.h"

inline constexpr _LS_LINEATTR kThinLine{L_LINE_SINGLE, 10, L_C_Black};

// A cell with a capital letter holds a paragraph. The letter is kept in the cell's format text.
inline Ref<NupaLTable> SketchTable(const std::vector<std::string>& rows, std::vector<int32_t> widths,
                                   std::vector<int32_t> heights, tagPOINT origin = {100, 200}) {
  const auto table = MakeNode<NupaLTable>();
  CellGrid& grid = table->m_grid;
  grid.Resize(static_cast<int32_t>(heights.size()), static_cast<int32_t>(widths.size()));
  grid.rowHeights = std::move(heights);
  grid.columnWidths = std::move(widths);
  grid.EnsureBorders();
  const GridLines lines(grid, {origin.x, origin.y});
  table->m_shape = NupaShape(lines.BoxOf({0, grid.rows}, {0, grid.columns}));

  std::map<char, tagRECT> blocks;
  for (int32_t row = 0; row < grid.rows; ++row) {
    for (int32_t column = 0; column < grid.columns; ++column) {
      const tagRECT slot{column, row, column, row};
      tagRECT& block = blocks.emplace(rows[row][column], slot).first->second;
      block = Union(block, slot);
    }
  }
  blocks.erase('.');
  for (const auto& [name, block] : blocks) {
    const auto cell = CreateChildNode<NupaLCell>(*table);
    cell->m_format = std::u16string(1, name);
    cell->SetGridRanges({block.top, block.bottom}, {block.left, block.right});
    cell->m_shape = NupaShape(lines.BoxOf(cell->m_rowRange, cell->m_colRange));
    grid.FillCellMap(cell);
    if (name < 'a') CreateChildNode(*cell, NodeType::Para)->m_shape = cell->m_shape;
  }
  return table;
}

// The rows joined by '/'. A cell without a letter shows as '#'.
inline std::string Sketch(const NupaLTable& table) {
  std::string text;
  for (int32_t row = 0; row < table.m_grid.rows; ++row) {
    if (row > 0) text += '/';
    for (int32_t column = 0; column < table.m_grid.columns; ++column) {
      const auto cell = table.m_grid.CellAt(column, row).As<NupaLCell>();
      text += !cell ? '.' : cell->m_format.empty() ? '#' : static_cast<char>(cell->m_format[0]);
    }
  }
  return text;
}

inline Ref<NupaLCell> CellAt(const NupaLTable& table, int32_t column, int32_t row) {
  return table.m_grid.CellAt(column, row).As<NupaLCell>();
}

inline _LS_BORDER BordersAt(const NupaLTable& table, int32_t column, int32_t row) {
  _LS_BORDER borders;
  table.m_grid.GetCellBorders(borders, column, row);
  return borders;
}
