// What table formatting found, as text for those who tune it. Nothing is written without a file.
#pragma once

#include "Util/NodeType.h"
#include "dibrel/Files.h"
#include "varno/Defaults.h"

// The files named in the section "TableFormatter" of "Formatter.ini"; null where none is. They are opened for each
// table, so unless they are appended to they describe only the last.
class TableDumpFiles {
 public:
  UniqueFile OpenHeaderFile() const { return Open("dumpHeader", true); }
  UniqueFile OpenVerticalFile() const { return Open("dumpVertical", Appends()); }
  UniqueFile OpenTableFile() const { return Open("dump", Appends()); }

 private:
  bool Appends() const;
  UniqueFile Open(const char* key, bool append) const;

  DefaultLocation m_ini{"Formatter.ini"};
};

// The room above and below the content, and how much the two may differ in a centred cell.
void DumpCellRoom(std::FILE* file, const NupaLCell& cell, const NupaLArea& area, int32_t above, int32_t below,
                  int32_t tolerance);
void DumpTable(const NupaLTable& table, std::FILE* file);
