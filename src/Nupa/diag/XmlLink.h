#pragma once

#include <string>

#include "Nupa/base/NupaNode.h"
#include "Nupa/diag/DorvuInfoXMLWriter.h"
#include "Nupa/diag/NodeSettings.h"

// A reference to another node as two attributes: namePtr when addresses are wanted, nameId when the node is stored.
inline void WriteLinkAttributes(DorvuInfoXMLWriter& writer, const std::string& name, const NupaNodePtr& node,
                                const NodeDumpSetting& setting) {
  if (!node) return;
  if (setting.pointers) writer.AddPtrAttribute(name + "Ptr", node.get());
  if (node->IsStored()) writer.AddObjIdAttribute(name + "Id", node->m_ownID);
}
