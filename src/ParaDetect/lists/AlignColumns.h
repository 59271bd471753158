// The paragraphs of a table column are mostly set alike: on a decimal tab, centred, or flush with one side at one of a
// few indents. These operations find out which from the room that the cells leave beside them. A paragraph of several
// lines that has an alignment already keeps it.
#pragma once

#include <span>

#include "Nupa/base/Ref.h"
#include "dorvu/Codes.h"

// A paragraph of the table's body.
struct CellParaRecord {
  int32_t row = 0;
  int32_t column = 0;
  int32_t leftIndent = 0;  // beyond the least of its column
  int32_t rightIndent = 0;
  Ref<NupaLCell> cell;
  Ref<NupaLPara> paragraph;
};

// The cells must have been scanned. Those of the header rows are aligned one by one.
void AlignColumns(const NupaLTable& table);

// `indentField` is the bit of the left or the right indent, which then is the only indent; with any other bit the
// indents stay.
void SetCellParaAlignment(NupaLPara& para, _LE_ALIGNMENT alignment, uint32_t indentField, int32_t indent);

enum class IndentMatch { Centred = 1, Left = 2, Right = 3 };
// The value does not matter for `IndentMatch::Centred`.
bool MatchesIndent(const CellParaRecord& record, IndentMatch mode, int32_t value);
// Each paragraph of the column by its own place in its cell.
void AlignColumnByPosition(std::span<const CellParaRecord> records, int32_t column);
// Like the cells above and below them, once the content alignment of those is known.
void AlignEmptyCells(const NupaLTable& table);
