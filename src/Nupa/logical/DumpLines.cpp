#include "Nupa/logical/DumpLines.h"

#include "Nupa/base/NupaNode.h"
#include "dibrel/Files.h"

void DumpObjIdLine(std::FILE* file, LS_OBJID id) {
  FilePrint(file, "  Obj Id: (%d, %d, %d)\n", id.sectionId, id.pageId, id.localId);
}

void DumpParentAndId(std::FILE* file, const NupaNode& node) {
  FilePrint(file, " Parent: 0x%p\n", node.m_Parent.get());
  DumpObjIdLine(file, node.m_ownID);
}

void DumpStyleName(std::FILE* file, std::u16string_view name) {
  FilePrint(file, "  styleName: %s\n", std::string(name.begin(), name.end()));
}
