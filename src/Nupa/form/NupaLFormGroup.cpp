/*
 * Adds to the common form element what a group needs: a form type and children. Loading runs the
 * base class first and then reads the children through a store iterator. Writing goes through
 * WriteTree of the base class, which calls back into WriteAttributes and then WriteChildren here.
 */
#include "Nupa/form/NupaLFormGroup.h"

#include "Nupa/base/StoreNodes.h"
#include "Nupa/diag/DorvuInfoXMLWriter.h"
#include "Nupa/form/FormStoreCalls.h"
#include "Nupa/layout/StorePlace.h"
#include "dibrel/Files.h"

namespace {

// A child of a type not listed is not written with the group. FormGroup is listed, so groups can
// nest.
constexpr NodeTypeMask kWrittenMembers{NodeType::RuleLine,    NodeType::TextLine,   NodeType::FormGroup,
                                       NodeType::CheckBox,    NodeType::CircleText, NodeType::InputLine,
                                       NodeType::FillGraphics};

}  // namespace

const FormElementCalls& NupaLFormGroup::StoreCalls() const {
  static constexpr FormElementCalls kCalls = FORM_ELEMENT_CALLS(L_LFG, LFormGroup);
  return kCalls;
}

void NupaLFormGroup::LoadDecoration() { LOAD_FRAME_DECORATION(L_LFG); }

void NupaLFormGroup::WriteDecoration() { WRITE_FRAME_DECORATION(L_LFG); }

void NupaLFormGroup::CopyAttributes(const NupaNodePtr& source) {
  NupaFormElement::CopyAttributes(source);
  // A source that is no form group leaves m_formType as it was.
  if (const auto group = source.As<NupaLFormGroup>()) m_formType = group->m_formType;
}

void NupaLFormGroup::Load(const NupaLoadFilter& filter) {
  NupaFormElement::Load(filter);
  // The base class returns without a word when the element is not stored, so the id is tested
  // again before children are read.
  if (!IsInStore() || !FilterAccepts(filter, L_OT_LFORMGROUP)) return;
  LoadAcceptedChildren(*this, NUPA_STORE_CHILDREN(L_LFGInitTextElementIterator, L_LFGNextTextElement, m_ownID), filter);
}

void NupaLFormGroup::LoadAttributes() {
  NupaFormElement::LoadAttributes();
  NUPA_STORE_CALL(L_LFGGetFormType(m_ownID, &m_formType));
}

void NupaLFormGroup::WriteAttributes() {
  if (!IsInStore()) return;
  NupaFormElement::WriteAttributes();
  NUPA_STORE_CALL(L_LFGSetFormType(m_ownID, m_formType));
}

void NupaLFormGroup::WriteChildren() { WriteChildrenOfTypes(*this, kWrittenMembers); }

void NupaLFormGroup::DumpFields(std::FILE* file) const {
  NupaNode::DumpFields(file);
  FilePrint(file, " NupaLFormGroup\n");
  switch (m_formType) {
    case L_FORM_COMB:
      return FilePrint(file, "  Group type: COMB\n");
    case L_FORM_MULTILINE:
      return FilePrint(file, "  Group type: MULTILINE\n");
    // Any other value, not just L_FORM_NONE, is printed as NONE.
    default:
      return FilePrint(file, "  Group type: NONE\n");
  }
}

void NupaLFormGroup::DumpXmlAttributes(DorvuInfoXMLWriter& writer, const NodeDumpSetting& /*setting*/) const {
  writer.AddHexAttribute("FormType", m_formType);
}
