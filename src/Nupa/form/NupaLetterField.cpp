/*
 * Moves a letter field's range and chain link between memory and the store, through the call table
 * that the subclass returns from FieldCalls. Loading turns the stored id of the next field into a
 * node. Writing stores the link in both directions, at once or, when the next field is not in the
 * store yet, later through SaveLinks.
 */
#include "Nupa/form/NupaLetterField.h"

#include "Nupa/base/StoreNodes.h"
#include "Nupa/diag/XmlLink.h"
#include "Nupa/form/FormStoreCalls.h"
#include "Nupa/geometry/Orientation.h"

const FormElementCalls& NupaLetterField::StoreCalls() const { return FieldCalls().element; }

void NupaLetterField::ReleaseReferences() {
  m_next.reset();
  NupaFormElement::ReleaseReferences();
}

void NupaLetterField::ClearLinks() {
  m_next.reset();
  NupaFormElement::ClearLinks();
}

void NupaLetterField::CopyAttributes(const NupaNodePtr& source) {
  NupaFormElement::CopyAttributes(source);
  // The base attributes are copied even from another class. Copying a field onto itself stops
  // here, since appending would double its letters.
  if (!source.Is(GetType()) || source == this) return;
  const auto field = source.As<NupaLetterField>();
  SetNext(field->m_next);
  m_nextTab = field->m_nextTab;
  m_letters.Append(field->m_letters);
}

void NupaLetterField::LoadAttributes() {
  FieldCalls().getRange(m_ownID, &m_Range);
  NupaFormElement::LoadAttributes();
}

void NupaLetterField::LoadLinks() {
  NupaFormElement::LoadLinks();
  LS_OBJID next;
  FieldCalls().getNext(m_ownID, &next);
  // A zero id leaves m_next as it was.
  if (next) SetNext(FindNodeInStorage(*this, next));
}

void NupaLetterField::WriteAttributes() {
  if (!IsInStore()) return;
  FieldCalls().setRange(m_ownID, m_Range);
  NupaFormElement::WriteAttributes();
  if (m_next && !m_next->IsInStore()) SaveLinksLater(*this);
  SaveChainLink();
}

void NupaLetterField::SaveLinks() {
  NupaFormElement::SaveLinks();
  SaveChainLink();
}

void NupaLetterField::SaveChainLink() {
  if (!IdOrNull(m_next)) return;
  FieldCalls().setNext(m_ownID, m_next->m_ownID);
  // The back link goes into the next field's record; LoadLinks reads only the forward one.
  FieldCalls().setPrev(m_next->m_ownID, m_ownID);
}

void NupaLetterField::ChangeOrientation(_LE_ROTATION turn, _LS_SIZE pageSize) {
  // Uses m_orientation before the base class handles the turn.
  RotateLetterArray(m_letters, AppliedTurn(turn, m_orientation), pageSize, /*horizontal=*/true);
  NupaFormElement::ChangeOrientation(turn, pageSize);
}

void NupaLetterField::DumpXmlAttributes(DorvuInfoXMLWriter& writer, const NodeDumpSetting& setting) const {
  WriteLinkAttributes(writer, "next", "nextObjId", m_next, setting);
}
