/*
 * Moves the common part of a form element between memory and the document store: box, field name,
 * decoration and tab link. The order of steps is fixed here, while the store functions come from
 * the table that the derived class returns from StoreCalls, and virtual hooks add decoration,
 * further attributes and children. The tab link is read apart from the attributes, because it
 * points at another node that has to be found by its id.
 */
#include "Nupa/form/NupaFormElement.h"

#include "Nupa/base/StoreNodes.h"
#include "Nupa/diag/DorvuInfoXMLWriter.h"
#include "Nupa/diag/XmlLink.h"
#include "Nupa/form/FormStoreCalls.h"
#include "Nupa/geometry/Orientation.h"
#include "Nupa/logical/TabLink.h"
#include "dibrel/Strings.h"

namespace {

const FormCreationCalls& CallsUnder(const NupaNodePtr& parent, const FormElementCalls& calls) {
  if (parent.Is(NodeType::FormGroup)) return calls.inGroup;
  if (parent.Is(NodeType::Para)) return calls.inParagraph;
  // Only a form group or a paragraph can hold a form element; for another parent this throws
  // before the store is touched.
  throw RECERR::InvalidObject;
}

}  // namespace

void NupaFormElement::ReleaseReferences() {
  m_nextTab.reset();
  NupaNode::ReleaseReferences();
}

void NupaFormElement::ClearLinks() {
  m_nextTab.reset();
  NupaNode::ClearLinks();
}

void NupaFormElement::CopyAttributes(const NupaNodePtr& source) {
  NupaNode::CopyAttributes(source);
  // A source of another class gives only what NupaNode copies. The tab link is not copied here in
  // either case.
  if (!source.Is(GetType())) return;
  const auto element = source.As<NupaFormElement>();
  m_fieldName = element->m_fieldName;
  CopyDecoration(*element);
}

void NupaFormElement::Load(const NupaLoadFilter& /*filter*/) {
  const FormElementCalls& calls = StoreCalls();
  calls.open(m_ownID);
  if (!IsInStore()) return;
  const OpenedObject opened(m_ownID, calls.close.call, calls.close.site);
  RegisterInStorage();
  LoadAttributes();
  LoadLinksLater(*this);
}

void NupaFormElement::LoadAttributes() {
  StoreCalls().getBoundingRect(m_ownID, &m_shape.boundingRect);
  LoadDecoration();
  const char16_t* fieldName = nullptr;
  StoreCalls().getFieldName(m_ownID, &fieldName);
  m_fieldName = TextOrEmpty(fieldName);
}

void NupaFormElement::LoadLinks() {
  LS_OBJID nextTab;
  StoreCalls().getNextTab(m_ownID, &nextTab);
  if (nextTab) m_nextTab = FindNodeInStorage(*this, nextTab);
}

void NupaFormElement::WriteTree(LS_OBJID parentId, NodeType parentType) {
  const FormElementCalls& calls = StoreCalls();
  const FormCreationCalls& creation = parentType == NodeType::FormGroup ? calls.inGroup : calls.inParagraph;
  // An element with an id is opened and keeps that id; a new one takes the id that the add call
  // returns. Both ways join at the guard below, and attributes are written before children.
  if (IsInStore()) {
    calls.open(m_ownID);
    RegisterInStorage();
  } else if (!AdoptStoreObject(*this, creation.add(parentId))) {
    throw LogStoreResult(RECERR::InvalidObject, creation.addSite);
  }
  const OpenedObject opened(m_ownID, calls.close.call, calls.close.site);
  WriteAttributes();
  WriteChildren();
}

void NupaFormElement::WriteAttributes() {
  if (!IsInStore()) return;
  StoreCalls().setBoundingRect(m_ownID, Box());
  StoreCalls().setFieldName(m_ownID, m_fieldName.c_str());
  WriteDecoration();
  WriteTabLink(*this, m_nextTab);
}

void NupaFormElement::SaveLinks() { SaveTabLink(*this, m_nextTab); }

RECERR NupaFormElement::DeleteInStore() { return StoreCalls().remove(m_ownID); }

void NupaFormElement::AddToStore(const NupaNodePtr& parent) {
  const FormCreationCalls& creation = CallsUnder(parent, StoreCalls());
  AdoptStoreObject(*this, creation.add(parent->m_ownID));
  // Nothing more is written to the element here, so it is closed at once. The plain function is
  // called, so its result is not logged.
  StoreCalls().close.call(m_ownID);
}

void NupaFormElement::InsertInStore(const NupaNodePtr& parent, const NupaNodePtr& sibling) {
  const FormCreationCalls& creation = CallsUnder(parent, StoreCalls());
  AdoptStoreObject(*this, creation.insert(parent->m_ownID, IdOrNull(sibling)));
  StoreCalls().close.call(m_ownID);
}

void NupaFormElement::ChangeOrientation(_LE_ROTATION turn, _LS_SIZE pageSize) {
  // m_orientation is read before the base class handles the turn, so AppliedTurn sees the
  // orientation from before it.
  RotateDecoration(AppliedTurn(turn, m_orientation));
  NupaNode::ChangeOrientation(turn, pageSize);
}

void NupaFormElement::DumpXmlData(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const {
  if (!setting.enabled) return;
  NupaNode::DumpXmlData(writer, setting);
  writer.StartBeginNode("DorvuData");
  if (m_shadow.side != 0) writer.AddHexPairAttribute("Shadow", m_shadow.side, m_shadow.size);
  if (m_pattern.kind != _LS_PATTERN::kPlain) writer.AddHex8PairAttribute("Pattern", m_pattern.kind, m_pattern.color);
  if (m_roundCorner.corners != 0) writer.AddHex4PairAttribute("RoundCorner", m_roundCorner.corners, m_roundCorner.size);
  writer.AddHexAttribute("Background", m_backgroundColor);
  WriteLinkAttributes(writer, "nextTab", "nextTabObjId", m_nextTab, setting);
  // Runs inside the start tag, so an override may add attributes but no child elements; the
  // borders follow once the tag is closed.
  DumpXmlAttributes(writer, setting);
  writer.StopBeginNode("DorvuData");
  writer.WriteBordersXml(m_border);
  writer.EndNode("DorvuData");
}
