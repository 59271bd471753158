// Where debug dumps go. Every path is empty when dumping is off or the name is empty, and a name that holds a "/" is a
// path already.
#pragma once

#include <string>
#include <string_view>

struct DebugDumpGroup;

inline constexpr int kNoDumpIndex = -1;

// In the library's dump directory: name_index.extension.
std::u16string MakeDumpPath(std::u16string_view name, std::u16string_view extension, int index = kNoDumpIndex);
std::u16string MakeDumpPathUtf8(std::string_view name, std::string_view extension, int index = kNoDumpIndex);

// In a page formatter's dump directory, behind a running number that keeps the dumps in order: 0007name_page.extension.
std::u16string MakePageDumpPath(const DebugDumpGroup& dump, std::u16string_view name, std::u16string_view extension,
                                int pageNumber = kNoDumpIndex);
std::u16string MakePageDumpPathUtf8(const DebugDumpGroup& dump, std::string_view name, std::string_view extension,
                                    int pageNumber = kNoDumpIndex);

// Creates the directory, or turns dumping off when there can be none. Only a directory with "dump" in its path is
// emptied; with keepLast its files move to the directory of the same name plus "_Old".
void PrepareDumpDirectory(DebugDumpGroup& dump);
