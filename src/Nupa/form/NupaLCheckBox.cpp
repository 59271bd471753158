/*
 * Binds the check box to its store functions and adds its two links to the text dump.
 */
#include "Nupa/form/NupaLCheckBox.h"

#include "Nupa/form/FormStoreCalls.h"
#include "dibrel/Files.h"

const LetterFieldCalls& NupaLCheckBox::FieldCalls() const {
  // The macro pastes names together: L_LCB, Open and LCheckBox give L_LCBOpenLCheckBox.
  static constexpr LetterFieldCalls kCalls = LETTER_FIELD_CALLS(L_LCB, LCheckBox);
  return kCalls;
}

void NupaLCheckBox::LoadDecoration() { LOAD_FRAME_DECORATION(L_LCB); }

void NupaLCheckBox::WriteDecoration() { WRITE_FRAME_DECORATION(L_LCB); }

void NupaLCheckBox::DumpFields(std::FILE* file) const {
  NupaNode::DumpFields(file);
  FilePrint(file, " next: 0x%p\n", m_next.get());
  FilePrint(file, " nextTab: 0x%p\n", m_nextTab.get());
}
