/*
 * Writes a table's cells and measurements as readable text. TableDumpFiles turns a settings key
 * into an open file or null, and the public dump functions return at once on null. DumpCellRoom
 * reports one cell while its vertical alignment is worked out, whereas DumpTable goes through all
 * cells of a table that have an area. Both begin a cell with the same heading.
 */
#include "ParaDetect/lists/TableDump.h"

#include "Nupa/base/NodeTree.h"
#include "Nupa/table/NupaLPicture.h"
#include "Nupa/table/NupaLTable.h"
#include "ParaDetect/TextTree.h"
#include "ParaDetect/lists/TableFormatter.h"

namespace {

constexpr const char* kSection = "TableFormatter";
// Shorter values, an empty one included, count as no file.
constexpr size_t kMinPathLength = 2;

// The code is the index into the names, so the lists below have to follow the values of the
// enumerators. A negative code or one past the end gives the unknown text.
const char* NameOf(int32_t code, std::initializer_list<const char*> names, const char* unknown) {
  return code >= 0 && code < std::ssize(names) ? names.begin()[code] : unknown;
}

const char* NameOf(_LE_ALIGNMENT alignment) {
  return NameOf(alignment, {"NOSET", "LEFT", "CENTERED", "RIGHT", "JUSTIFIED", "DECIMAL"}, "??????");
}
const char* NameOf(_LE_VERTALIGNMENT alignment) { return NameOf(alignment, {"TOP", "MIDDLE", "BOTTOM"}, "?????"); }
const char* NameOf(_LE_CELLTYPE type) {
  // Codes 2 and 3 print the same word, so the dump does not tell them apart.
  return NameOf(type, {"TEXT", "DATE", "NUMBER", "NUMBER", "CURRENCY"}, "UNKNOWN - ???");
}

// The box is a parameter because DumpCell reports the area's and DumpCellRoom the cell's. The
// number printed as paraNum counts all children of the area, pictures included.
void DumpHeading(std::FILE* file, const NupaLCell& cell, const tagRECT& box, const NupaLArea& area) {
  FilePrint(file, "\nNew cell\n  row: %d\n  col: %d\n  rowRange: %d-%d\n  colRange: %d-%d\n", cell.m_row, cell.m_col,
            cell.m_rowRange.low, cell.m_rowRange.high, cell.m_colRange.low, cell.m_colRange.high);
  FilePrint(file, "  rect: (l,t,r,b)%d %d %d %d\n", box.left, box.top, box.right, box.bottom);
  FilePrint(file, "  paraNum: %d\n", area.m_list.size());
}

void DumpPicture(std::FILE* file, const NupaLPicture& picture) {
  FilePrint(file, "  Cell contains a picture!\n");
  FilePrint(file, "  picture properties:   spaceB, spaceA, leftI, rightI: %d, %d, %d, %d\n", picture.m_spaceBefore,
            picture.m_spaceAfter, picture.m_leftIndent, picture.m_rightIndent);
  FilePrint(file, "  Picture horizontal: %s\n", NameOf(picture.m_alignment));
}

void DumpDistances(std::FILE* file, const NupaLArea& area) {
  // Each side keeps its own minimum, and these may come from different paragraphs. If no paragraph
  // has content, all four stay at kMaxCoordinate and both differences are 0.
  tagRECT least{kMaxCoordinate, kMaxCoordinate, kMaxCoordinate, kMaxCoordinate};
  for (const Ref<NupaLPara>& para : ParasOf(area)) {
    if (para->m_list.empty()) continue;
    for (const auto side : {&tagRECT::left, &tagRECT::top, &tagRECT::right, &tagRECT::bottom}) {
      least.*side = std::min(least.*side, std::abs(area.Box().*side - para->Box().*side));
    }
  }
  FilePrint(file, "\n  Distances\n   left: %d\n   right: %d\n   top: %d\n   bottom: %d\n", least.left, least.right,
            least.top, least.bottom);
  // Content 100 from the left edge and 140 from the right one gives a horizontal difference of 40;
  // values near 0 point to centred content.
  FilePrint(file, "  Differences\n   horizontal: %d\n   vertical: %d\n", std::abs(least.left - least.right),
            std::abs(least.top - least.bottom));
}

void DumpCell(std::FILE* file, const NupaLCell& cell, const NupaLArea& area) {
  DumpHeading(file, cell, area.Box(), area);
  if (const auto picture = FindChildOfType(area, NodeType::Picture).As<NupaLPicture>()) DumpPicture(file, *picture);
  FilePrint(file, "  Horizontal: %s", NameOf(cell.m_alignment));
  FilePrint(file, "\n  Vertical: %s", NameOf(cell.m_vertalignment));
  FilePrint(file, "\n  Content: %s", NameOf(cell.m_contentAlignment));
  DumpDistances(file, area);
  FilePrint(file, "  paraTypes: ");
  for (const NupaNodePtr& child : area.m_list) {
    const Ref<NupaLPara> para = child.As<NupaLPara>();
    // A child that is no paragraph, or an empty one, still writes its slash, so the slashes show
    // how many children there are.
    FilePrint(file, "%s/", para && !para->m_list.empty() ? NameOf(para->m_contentType) : "");
  }
  FilePrint(file, "\n  Cell type: %s\n", NameOf(cell.m_cellType));
}

}  // namespace

bool TableDumpFiles::Appends() const {
  // The beginning of the value is enough, in upper or lower case. Without the setting the file is
  // rewritten.
  return StartsWithIgnoreCase(GetDefaultValue(kSection, "dumpMode", "", m_ini), "append");
}

UniqueFile TableDumpFiles::Open(const char* key, bool append) const {
  const std::string path = GetDefaultValue(kSection, key, "", m_ini);
  return path.size() < kMinPathLength ? nullptr : OpenFile(path, append ? "at" : "wt");
}

void DumpCellRoom(std::FILE* file, const NupaLCell& cell, const NupaLArea& area, int32_t above, int32_t below,
                  int32_t tolerance) {
  if (!file) return;
  DumpHeading(file, cell, cell.Box(), area);
  FilePrint(file, "  spaceBefore: %d\n", above);
  FilePrint(file, "  spaceAfter: %d\n", below);
  FilePrint(file, "  verticalDiff: %d\n", std::abs(below - above));
  FilePrint(file, "  movingLimit: %d\n\n\n", tolerance);
  // Flushed for each cell, so the figures are already handed over if formatting breaks off later.
  std::fflush(file);
}

void DumpTable(const NupaLTable& table, std::FILE* file) {
  if (!file) return;
  FilePrint(file, "Table body start: %d\n", table.m_bodyStart);
  FilePrint(file, "  leftIndent, rightIndent, spaceBefore, spaceAfter: %d, %d, %d, %d\n", table.m_leftIndent,
            table.m_rightIndent, table.m_spaceBefore, table.m_spaceAfter);
  for (const Ref<NupaLCell>& cell : NodesOf<NupaLCell>(table.m_list)) {
    std::fflush(file);
    if (const Ref<NupaLArea> area = CellAreaOf(*cell)) DumpCell(file, *cell, *area);
  }
}
