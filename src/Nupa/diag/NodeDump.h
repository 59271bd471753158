// XML and text dumps of element trees. A dump never disturbs the run that asks for it: none of these throws.
#pragma once

#include <cstdio>
#include <span>
#include <string_view>

#include "Nupa/base/Ref.h"
#include "Nupa/diag/Quietly.h"
#include "Util/NodeSettings.h"
#include "dibrel/Strings.h"
#include "dorvu/Types.h"

class DorvuInfoXMLWriter;

// An empty path writes nothing.
void DumpNodeTreeXml(const NupaNode& node, std::u16string_view path, const NodeDumpSetting& setting);
void DumpNodeTreeXmlDefault(const NupaNode& node, std::u16string_view path);
void DumpNodeXmlRecursive(const NupaNode& node, DorvuInfoXMLWriter& writer, int depth, const NodeDumpSetting& setting);

void DumpTreeToFile(const NupaNode& node, std::string_view path);
inline void DumpNodeToFile(const NupaNode& node, std::u16string_view path) { DumpTreeToFile(node, Utf8Str(path)); }
void DumpTreeListToFile(const NodeList& nodes, std::string_view path);
// In key order.
template <class Map>
void DumpNodeMap(const Map& nodes, std::FILE* file) {
  for (const auto& [key, node] : nodes) Quietly([&, &tree = node] { tree->DumpTree(file, 0, 0); });
}
// One line for each letter, with the words that they form.
void DumpLetterArray(std::span<const _LS_LETTER> letters, std::FILE* file);
// A node's heading and `DumpFields` between their banners, for the classes that have a `DumpTree` of their own.
void DumpNodeBlock(const NupaNode& node, std::FILE* file, int depth, int index);
// The two ends of such a block, for an object that has no node to dump.
void DumpBlockHeading(std::FILE* file, int depth, int index, const char* className, const void* address);
void DumpBlockEnd(std::FILE* file);

// The names that text dumps give to codes; "WHO NOWS?" for any other.
const char* DumpNameOf(_LE_ALIGNMENT alignment);
const char* DumpNameOf(_LE_LEADER leader);
const char* DumpNameOf(_LE_LINESPACINGTYPE type);
const char* DumpNameOf(_LE_BULLETTYPE type);
const char* DumpNameOf(_LE_BULLETSPACE space);
const char* DumpNameOf(_LE_PAGINATION pagination);
const char* DumpNameOf(_LE_DROPCAPTYPE type);
const char* DumpNameOf(_LE_SUBSUPERSCRIPT script);
const char* DumpNameOfColor(uint32_t color);
