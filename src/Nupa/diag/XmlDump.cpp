/*
 * Writes a node tree to an XML file, with a NodeDumpSetting deciding what is included.
 * DumpNodeTreeXml opens the file and the document element, then DumpNodeXmlRecursive walks the
 * tree depth first; a handled node writes its start tag, a NodeData element, its children and the
 * end tag. Start and end are tied to the life of a NodeElement, so elements close in reverse order
 * even when an exception cuts a node short.
 */
#include <chrono>
#include <optional>

#include "Nupa/base/NupaNode.h"
#include "Nupa/diag/DorvuInfoXMLWriter.h"
#include "Nupa/diag/NodeDump.h"
#include "dorvu/Names.h"

namespace {

void WriteShapeIfAny(DorvuInfoXMLWriter& writer, const NupaShape& shape) {
  // A shape equal to a default one carries nothing and is left out.
  if (shape != NupaShape()) writer.WriteShapeXml(shape);
}

void WriteExpansion(DorvuInfoXMLWriter& writer, const NupaNode& node) {
  // All or none: a single zero among the four values suppresses the whole set.
  if (!node.m_expand2up || !node.m_expand2left || !node.m_expand2down || !node.m_expand2right) return;
  writer.AddAttribute("m_expand2up", node.m_expand2up);
  writer.AddAttribute("m_expand2left", node.m_expand2left);
  writer.AddAttribute("m_expand2down", node.m_expand2down);
  writer.AddAttribute("m_expand2right", node.m_expand2right);
}

void WriteAnchor(DorvuInfoXMLWriter& writer, const NupaNode& node, const NodeDumpSetting& setting) {
  if (node.m_anchorType == L_FLOW_NONE) return;
  const XmlElement element(writer, "Anchor");
  writer.AddAttribute("Type", L_GetFlowTypeName(node.m_anchorType));
  if (!node.m_anchor) return;
  if (setting.pointers) writer.AddPtrAttribute("AnchorPtr", node.m_anchor.get());
  if (node.m_anchor->IsInStore()) writer.AddObjIdAttribute("anchorId", node.m_anchor->m_ownID);
}

void WriteText(DorvuInfoXMLWriter& writer, const NupaNode& node, int32_t length) {
  // A length of 0 in the setting turns the text off before any of it is collected.
  if (length == 0) return;
  std::u16string text;
  node.AppendText(text, length);
  if (text.empty()) return;
  const XmlElement element(writer, "Text");
  writer.WriteOcrText(text);
}

// Ends a node's element also when its data could not be written, so that its siblings do not end up inside it.
class NodeElement {
 public:
  NodeElement(const NupaNode& node, DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting)
      : m_node(node), m_writer(writer), m_setting(setting) {
    // If this throws, the object was never constructed, so DumpXmlEnd is not called for it.
    node.DumpXmlBegin(writer, setting);
  }
  NodeElement(const NodeElement&) = delete;
  NodeElement& operator=(const NodeElement&) = delete;
  ~NodeElement() { m_node.DumpXmlEnd(m_writer, m_setting); }

 private:
  const NupaNode& m_node;
  DorvuInfoXMLWriter& m_writer;
  const NodeDumpSetting& m_setting;
};

}  // namespace

void DumpNodeTreeXml(const NupaNode& node, std::u16string_view path, const NodeDumpSetting& setting) {
  if (!setting.enabled || path.empty()) return;
  try {
    DorvuInfoXMLWriter writer(path);
    const XmlElement document(writer, "DumpDocument");
    if (setting.date) writer.AddDateAttribute("DumpDate", std::chrono::system_clock::now());

    const NupaNodePtr page = setting.pagePart ? node.FindAncestorOfType(NodeType::PageHeader) : nullptr;
    // Without a page, or when the node is the page itself, the node goes straight under
    // DumpDocument. Otherwise the page's own data comes first and, of all that lies below the
    // page, only this node's subtree, inside PagePart.
    if (!page || page == &node) return DumpNodeXmlRecursive(node, writer, 0, setting);
    const NodeElement pageElement(*page, writer, setting);
    page->DumpXmlData(writer, setting);
    const XmlElement part(writer, "PagePart");
    DumpNodeXmlRecursive(node, writer, 0, setting);
  } catch (...) {
    // The file keeps what was written so far.
  }
}

void DumpNodeTreeXmlDefault(const NupaNode& node, std::u16string_view path) { DumpNodeTreeXml(node, path, {}); }

void DumpNodeXmlRecursive(const NupaNode& node, DorvuInfoXMLWriter& writer, int depth, const NodeDumpSetting& setting) {
  // With a depthLimit of 2 the start node and its children are written and the grandchildren are
  // not; a limit of 0 writes no node.
  if (!setting.enabled || depth >= setting.depthLimit) return;
  try {
    // Stays empty for a type the setting does not handle; the children may still be visited, and
    // their elements land in the nearest written ancestor. It is declared outside the if, so that
    // the end tag comes after the children.
    std::optional<NodeElement> element;
    if (setting.Handles(node.GetType())) {
      element.emplace(node, writer, setting);
      node.DumpXmlData(writer, setting);
    }
    if (!setting.DescendsInto(node.GetType())) return;
    for (const NupaNodePtr& child : node.m_list) DumpNodeXmlRecursive(*child, writer, depth + 1, setting);
  } catch (...) {
    // The walk goes on with the next sibling.
  }
}

void NupaNode::DumpXmlBegin(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const {
  if (!setting.enabled) return;
  writer.StartBeginNode(GetClassName());
  if (setting.pointers) writer.AddPtrAttribute("this", this);
  if (IsInStore()) writer.AddObjIdAttribute("Id", m_ownID);
  // ParentId depends on the pointers setting too, although it is not an address.
  if (setting.pointers && m_Parent) {
    writer.AddPtrAttribute("ParentPtr", m_Parent.get());
    if (m_Parent->IsInStore()) writer.AddObjIdAttribute("ParentId", m_Parent->m_ownID);
  }
  if (m_Range.low != -1 && m_Range.high != -1) writer.AddPairAttribute("Range", m_Range);
  writer.AddAttribute("NumOfChildren", m_list.size());
  writer.StopBeginNode(GetClassName());
}

void NupaNode::DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const {
  if (!setting.enabled) return;
  const XmlElement data(writer, "NodeData");
  writer.AddAttributeIfNotZero("m_charNumber", m_charNumber);
  writer.AddAttributeIfNotZero("m_sign", m_sign);
  WriteExpansion(writer, *this);
  if (setting.referenceCounts) writer.AddAttribute("m_refCounter", RefCount());

  // Child elements start here, so the attributes of NodeData have to be added above.
  WriteShapeIfAny(writer, m_shape);
  if (setting.pointers) writer.WritePointerListXml("m_list", m_list);
  WriteAnchor(writer, *this, setting);
  if (setting.pointers) writer.WritePointerListXml("m_secondList", m_secondList);
  WriteText(writer, *this, setting.textLength);
  WriteShapeIfAny(writer, m_extShape);
}

void NupaNode::DumpXmlEnd(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const {
  if (setting.enabled) writer.EndNode(GetClassName());
}
