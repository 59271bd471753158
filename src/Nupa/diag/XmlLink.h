#pragma once

#include <string>

#include "Nupa/base/NupaNode.h"
#include "Nupa/diag/DorvuInfoXMLWriter.h"
#include "Util/NodeSettings.h"

// A reference to another node as two attributes: its address when addresses are wanted, its id when it is stored.
inline void WriteLinkAttributes(DorvuInfoXMLWriter& writer, const std::string& pointerName, const std::string& idName,
                                const NupaNodePtr& node, const NodeDumpSetting& setting) {
  if (!node) return;
  if (setting.pointers) writer.AddPtrAttribute(pointerName, node.get());
  if (node->IsInStore()) writer.AddObjIdAttribute(idName, node->m_ownID);
}

// Under the usual names, namePtr and nameId.
inline void WriteLinkAttributes(DorvuInfoXMLWriter& writer, const std::string& name, const NupaNodePtr& node,
                                const NodeDumpSetting& setting) {
  WriteLinkAttributes(writer, name + "Ptr", name + "Id", node, setting);
}
