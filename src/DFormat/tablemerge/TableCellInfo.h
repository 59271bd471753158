// A cell of a table's first rows, as it is compared with the same cell of another table.
#pragma once

#include <string>
#include <string_view>

#include "dorvu/Types.h"

struct TableCellInfo {
  // From here on two cells are not the same.
  static constexpr int32_t kMaxCellDistance = 5;

  // `lev` receives the share of the texts.
  int32_t Distance(const TableCellInfo& other, int32_t& lev) const;
  void Dump(int level, const char* label) const;

  LS_OBJID cellId;
  int32_t row = 0;
  int32_t col = 0;
  _LE_TEXTDIRECTION dir = L_TD_NOSET;
  uint32_t cellColor = L_C_DefBackground;
  std::u16string text;
};

// Without blanks at the end, and with one space for each run of them; line feeds stay.
std::u16string NormalizeCellText(std::u16string_view text);
std::u16string EscapeForLog(std::u16string_view text);

// The edit distance when it is below the bound; else some value from the bound on.
int32_t Levenshtein(std::u16string_view a, std::u16string_view b, int32_t bound);
